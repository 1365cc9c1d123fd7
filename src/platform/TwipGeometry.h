// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window's position and size in twips, kept exactly as set and quantised to pixels only on screen.
#pragma once

#include "platform/Desktop.h"
#include "state/PendingRequests.h"

#include <QEvent>
#include <QObject>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace platform {

class TwipGeometry final : public QObject {
public:
    // The desktop outlives the window.
    TwipGeometry(Desktop &desktop, QWidget *window);

    float left() const { return m_position.value().x; }
    float top() const { return m_position.value().y; }
    float width() const { return m_size.value().x; }
    float height() const { return m_size.value().y; }
    QSizeF size() const { return {width(), height()}; }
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

    // From here on the window's least and greatest sizes, which the window manager reads as its size hints,
    // are the size the window has: a window of fixed size, which no window manager resizes by itself and
    // tiling ones float rather than tile. Each change of size asked here gets through them: they are widened
    // to both the old and the new size for its request, and then held at the new one. Ends a releaseLength.
    void holdSize();
    // Until the next change of size asked here or the next showing, the hints leave the length along `along`
    // free from `leastTwips` up, and hold only the other side: for a compositor that stretches the window
    // itself, keeping to them.
    void releaseLength(Qt::Orientation along, float leastTwips);

    // Run inside every real change of size, ours or the window manager's, and on a change of the
    // window's minimised state.
    std::function<void()> onResize;
    // Run once the window manager's own placement of the window has been adopted as its position.
    std::function<void()> onMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    static constexpr auto kAskSize = static_cast<QEvent::Type>(QEvent::User + 1);

    void resizeTo(rules::Twips size);
    // Resizes the widget (or only the toolkit's window), the size hints widened to let it and then held at the
    // new size.
    void resizeHeld(QSize to, bool toolkitWindowOnly);
    void setHints(QSize least, QSize most);
    void watchHandle();
    void positionReported(QPoint pixels, PositionReport kind);
    // On a screen of another ratio, the window system is asked again for the size the twips call for: the
    // toolkit scales the window's own size, which keeps a device pixel that the window manager took away on a
    // screen before (at 1.5, 567 device pixels are given as 566, 377 logical pixels, and were 377 back at 1).
    void askSizeOnScreen();
    QSize pixelSize() const;
    rules::PixelGrid grid() const;
    // Sets the hints for the window's size now, as holdSize and releaseLength say.
    void applyHints();

    Desktop &m_desktop;
    QWidget *m_window;
    // The toolkit's window of m_window, whose resize events are the window system's answers.
    QPointer<QWindow> m_handle;
    // Both answered by the window system in the order asked, by one rule (see PendingRequests).
    rules::PendingRequests m_size{1};
    rules::PendingRequests m_position;
    bool m_holding = false;
    // Shown, and the window system has not yet said where the window stands.
    bool m_mapping = false;
    // The place asked for again once the toolkit has handled the report that the window stood elsewhere.
    static constexpr QEvent::Type kAskAgain = QEvent::User;
    rules::Twips m_askAgain;
    // The side left free by releaseLength, and the least pixels along it.
    std::optional<Qt::Orientation> m_released;
    int m_leastReleased = 0;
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
