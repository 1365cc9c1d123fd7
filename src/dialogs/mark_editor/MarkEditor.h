// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the edit command asks of the mark editor: its outer size and place, and one edit run modally.
#pragma once

#include <QSizeF>

#include <functional>

class QString;

class MarkEditor {
public:
    // The editor's outer size, with the window manager's frame as far as it is known yet, twips.
    virtual QSizeF outerSizeTwips() const = 0;
    // Moves the editor's outer top-left corner to `left`, `top` on the desktop, twips.
    virtual void placeTwips(float left, float top) = 0;
    // Before showing: mark m's text in the box, all of it selected, and the mark's number in the caption.
    // Until the edit ends, `placeBeside` places the editor beside its mark again whenever its outer size
    // changes, as when the window manager adds its frame at the first showing.
    virtual void beginEdit(int m, const QString &text, std::function<void()> placeBeside) = 0;
    // Shows the editor modally; returns once it is closed, its mark set from its text.
    virtual void runEdit() = 0;

protected:
    ~MarkEditor() = default;
};
