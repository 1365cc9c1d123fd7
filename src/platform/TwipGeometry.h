// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window's position and size in twips, kept exactly as set and quantised to pixels only on screen.
#pragma once

#include "platform/Desktop.h"
#include "state/PendingRequests.h"

#include <QEvent>
#include <QObject>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace platform {

class TwipGeometry final : public QObject {
public:
    // The desktop outlives the window.
    TwipGeometry(Desktop &desktop, QWidget *window);

    float left() const { return m_position.value().x; }
    float top() const { return m_position.value().y; }
    float width() const { return m_size.value().x; }
    float height() const { return m_size.value().y; }
    // Where the window stands on screen in pixels: as last asked for, or where the window manager put it.
    QPoint pixelPosition() const;

    // Each size setter runs the resize handler before it returns when the size really changes, whether
    // the window is shown or hidden (Qt would defer a hidden window's resize event until it is shown).
    void setWidth(float twips);
    void setHeight(float twips);
    // Moves in one operation. The twips read back exactly as set while the window stands where it was
    // asked to; where the window manager places it otherwise, that place is adopted (see onMove).
    void moveTo(float left, float top);
    void setLeft(float twips) { moveTo(twips, top()); }
    void setTop(float twips) { moveTo(left(), twips); }

    // Run inside every real change of size, ours or the window manager's, and on a change of the
    // window's minimised state.
    std::function<void()> onResize;
    // Run once the window manager's own placement of the window has been adopted as its position.
    std::function<void()> onMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    static constexpr QEvent::Type kAskSize = QEvent::User;

    void resizeTo(rules::Twips size);
    void positionReported(QPoint pixels, PositionReport kind);
    // On a screen of another ratio, the window system is asked again for the size the twips call for: the
    // toolkit scales the window's own size, which keeps a device pixel that the window manager took away on a
    // screen before (at 1.5, 567 device pixels are given as 566, 377 logical pixels, and were 377 back at 1).
    void askSizeOnScreen();
    QSize pixelSize() const;
    rules::PixelGrid grid() const;

    Desktop &m_desktop;
    QWidget *m_window;
    // Both answered by the window system in the order asked, by one rule (see PendingRequests).
    rules::PendingRequests m_size{1};
    rules::PendingRequests m_position;
    // The window has gone onto another screen, and the toolkit has yet to finish with it: the sizes it reports
    // meanwhile are the old device pixels counted at the new ratio, no one's answer.
    bool m_screenChanging = false;
};

// Pixels no window reaches on any screen: a place in pixels is held within plus or minus this, so that a
// place in twips far beyond every screen still converts to a defined int.
inline constexpr double kFarPixels = 1 << 24;

// Pixels for a length in twips along X or Y on the desktop's screens (rounded to the nearest pixel, within
// kFarPixels).
int pixelsX(const Desktop &desktop, float twips);
int pixelsY(const Desktop &desktop, float twips);

// A control's rectangle, given in twips as the windows were designed, in pixels.
QRect twipRect(const Desktop &desktop, float left, float top, float width, float height);

// Places a framed top-level window's outer top-left corner, in twips.
void moveWindowTwips(const Desktop &desktop, QWidget *window, float left, float top);
// A framed window's outer size in twips.
float outerWidthTwips(const Desktop &desktop, const QWidget *window);
float outerHeightTwips(const Desktop &desktop, const QWidget *window);

} // namespace platform
