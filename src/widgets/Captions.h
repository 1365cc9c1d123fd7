// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions kept inside the controls they label, whatever font the desktop gives the windows.
#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

namespace widgets {

// What the control shows as its caption: a label's text, a button's, a frame's title; empty for other controls.
QString captionOf(const QWidget *control);

// The layout in twips was drawn for a narrower font than most desktops have. When a caption does not fit its
// room, shrinks the font of all the controls given (one row or column of alike controls, so that they keep one
// size) by quarter points, to the largest size at which every caption fits, but not below 6 points. Nothing
// changes where every caption fits already; otherwise the size is found by halving, in at most five layouts
// of the captions from 8.25 points. Fonts sized in points only; call it once the controls have
// their geometry and captions.
void fitCaptions(std::initializer_list<QWidget *> controls);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace widgets
