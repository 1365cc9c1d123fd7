// A top-level window's position and size in twips, kept exactly as set and quantised to pixels only on screen.
#pragma once

#include "platform/PositionReports.h"

#include <QObject>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <deque>
#include <functional>

class QWidget;

namespace platform {

class TwipGeometry final : public QObject {
public:
    explicit TwipGeometry(QWidget *window);

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    // Where the window stands on screen in pixels: as last asked for, or where the window manager put it.
    QPoint pixelPosition() const;

    // Each size setter runs the resize handler before it returns when the size really changes, whether
    // the window is shown or hidden (Qt would defer a hidden window's resize event until it is shown).
    void setWidth(float twips);
    void setHeight(float twips);
    // Moves in one operation. The twips read back exactly as set while the window stands where it was
    // asked to; where the window manager places it otherwise, that place is adopted (see onMove).
    void moveTo(float left, float top);
    void setLeft(float twips) { moveTo(twips, m_top); }
    void setTop(float twips) { moveTo(m_left, twips); }

    // Run inside every real change of size, ours or the window manager's, and on a change of the
    // window's minimised state.
    std::function<void()> onResize;
    // Run once the window manager's own placement of the window has been adopted as its position.
    std::function<void()> onMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySize();
    void applyPosition();
    void positionReported(QPoint pixels, PositionReport kind);
    QSize pixelSize() const;

    // A move asked of the window system and not yet answered, with the twips it was asked in.
    struct PositionRequest {
        QPoint pixels;
        float left = 0.0f;
        float top = 0.0f;
    };

    QWidget *m_window;
    // Pixel sizes asked of the window system and not yet reported back. A report that matches none of
    // these while some are outstanding is an intermediate or stale one and is not adopted; once none are
    // outstanding, a differing report is the window manager's own change.
    std::deque<QSize> m_pendingSizes;
    // Moves in the order they were asked; the window system answers them in that order.
    std::deque<PositionRequest> m_pendingPositions;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

// Pixels no window reaches on any screen: a place in pixels is held within plus or minus this, so that a
// place in twips far beyond every screen still converts to a defined int.
inline constexpr double kFarPixels = 1 << 24;

// Pixels for a length in twips along X or Y on the screen (rounded to the nearest pixel, within kFarPixels).
int pixelsX(float twips);
int pixelsY(float twips);

// A control's rectangle, given in twips as the windows were designed, in pixels.
QRect twipRect(float left, float top, float width, float height);

// Places a framed top-level window's outer top-left corner, in twips.
void moveWindowTwips(QWidget *window, float left, float top);
// A framed window's outer size in twips.
float outerWidthTwips(const QWidget *window);
float outerHeightTwips(const QWidget *window);

} // namespace platform
