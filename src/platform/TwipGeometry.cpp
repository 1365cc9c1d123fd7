#include "platform/TwipGeometry.h"

#include "platform/Screen.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
int toPixels(float twips, float twipsPerPixel)
{
    const double px = std::nearbyint(static_cast<double>(twips) / twipsPerPixel);
    return static_cast<int>(std::clamp(px, -kFarPixels, kFarPixels));
}

// Twips for a whole number of pixels, as the window system reports them.
float toTwips(int pixels, float twipsPerPixel)
{
    return static_cast<float>(pixels * static_cast<double>(twipsPerPixel));
}
} // namespace

int pixelsX(float twips)
{
    return toPixels(twips, screen().twipsPerPixelX);
}
int pixelsY(float twips)
{
    return toPixels(twips, screen().twipsPerPixelY);
}

TwipGeometry::TwipGeometry(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    watchPosition(this, window, [this](QPoint pixels, PositionReport kind) { positionReported(pixels, kind); });
}

QSize TwipGeometry::pixelSize() const
{
    return {std::max(1, pixelsX(m_width)), std::max(1, pixelsY(m_height))};
}

QPoint TwipGeometry::pixelPosition() const
{
    return {pixelsX(m_left), pixelsY(m_top)};
}

void TwipGeometry::setWidth(float twips)
{
    if (twips == m_width)
        return;
    m_width = twips;
    applySize();
    if (onResize)
        onResize();
}

void TwipGeometry::setHeight(float twips)
{
    if (twips == m_height)
        return;
    m_height = twips;
    applySize();
    if (onResize)
        onResize();
}

void TwipGeometry::moveTo(float left, float top)
{
    m_left = left;
    m_top = top;
    applyPosition();
}

namespace {
constexpr std::size_t kMaxPendingSizes = 16;
// Moves come in bursts (a held arrow key, a drag) faster than their answers: every one of them is kept,
// or the answer to a forgotten one would pass for the window manager's own placement.
constexpr std::size_t kMaxPendingPositions = 4096;

template <typename T> void remember(std::deque<T> &pending, T value, std::size_t most)
{
    pending.push_back(value);
    if (pending.size() > most)
        pending.pop_front();
}

// True when the report answers a request: that request and every older one are settled.
template <typename T> bool settle(std::deque<T> &pending, T reported)
{
    const auto it = std::find(pending.begin(), pending.end(), reported);
    if (it == pending.end())
        return false;
    pending.erase(pending.begin(), it + 1);
    return true;
}
} // namespace

void TwipGeometry::applySize()
{
    if (m_window->size() == pixelSize())
        return;
    // A hidden window's resize event comes once, at its showing, with the last size asked for: the sizes
    // asked before are never reported, and kept they would pass every later outside resize for a stale one.
    if (!m_window->isVisible())
        m_pendingSizes.clear();
    remember(m_pendingSizes, pixelSize(), kMaxPendingSizes);
    m_window->resize(pixelSize());
}

void TwipGeometry::applyPosition()
{
    const QPoint px = pixelPosition();
    QWindow *handle = m_window->windowHandle();
    // A move reaches the window system, and is answered, only while the window is shown and not already
    // there. The widget may still think itself at a place the window manager refused.
    const bool asked = m_window->isVisible() && handle && handle->position() != px;
    if (asked)
        remember(m_pendingPositions, PositionRequest{px, m_left, m_top}, kMaxPendingPositions);
    else if (!m_pendingPositions.empty() && m_pendingPositions.back().pixels == px)
        m_pendingPositions.back() = PositionRequest{px, m_left, m_top}; // moved within the pixel on its way
    if (m_window->pos() != px)
        m_window->move(px);
    else if (asked)
        handle->setPosition(px);
}

// The answers come in the order of the requests. An answer that grants the latest request leaves the
// twips as they were set; one that matches no request is the window manager's own placement and becomes
// the position, in whole pixels, on the side where it differs.
void TwipGeometry::positionReported(QPoint px, PositionReport kind)
{
    if (kind == PositionReport::Answer) {
        const auto it = std::find_if(m_pendingPositions.begin(), m_pendingPositions.end(),
                                     [px](const PositionRequest &r) { return r.pixels == px; });
        if (it != m_pendingPositions.end()) {
            const PositionRequest granted = *it;
            m_pendingPositions.erase(m_pendingPositions.begin(), it + 1);
            // The window stands where it was last asked to, after a placement adopted meanwhile.
            if (m_pendingPositions.empty() && (granted.left != m_left || granted.top != m_top)) {
                m_left = granted.left;
                m_top = granted.top;
                if (onMove)
                    onMove();
            }
            return;
        }
    }
    const QPoint expected = pixelPosition();
    if (px == expected)
        return;
    // A sighting while a move is on its way says nothing of where that move will end.
    if (kind == PositionReport::Sighting && !m_pendingPositions.empty())
        return;
    if (!m_pendingPositions.empty())
        m_pendingPositions.pop_front();
    const ScreenMetrics m = screen();
    if (px.x() != expected.x())
        m_left = toTwips(px.x(), m.twipsPerPixelX);
    if (px.y() != expected.y())
        m_top = toTwips(px.y(), m.twipsPerPixelY);
    if (onMove)
        onMove();
}

bool TwipGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Resize: {
        // Our own changes arrive here with the size we asked for; anything else came from the window
        // manager, and the new pixel size is adopted for the side that changed.
        const QSize px = static_cast<QResizeEvent *>(event)->size();
        const QSize expected = pixelSize();
        if (settle(m_pendingSizes, px) || !m_pendingSizes.empty() || px == expected || m_window->isMinimized())
            break;
        const ScreenMetrics m = screen();
        if (px.width() != expected.width())
            m_width = toTwips(px.width(), m.twipsPerPixelX);
        if (px.height() != expected.height())
            m_height = toTwips(px.height(), m.twipsPerPixelY);
        if (onResize)
            onResize();
        break;
    }
    case QEvent::WindowStateChange:
        if (onResize)
            onResize();
        break;
    default:
        break;
    }
    return false;
}

QRect twipRect(float left, float top, float width, float height)
{
    return {pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height)};
}

void moveWindowTwips(QWidget *window, float left, float top)
{
    window->move(pixelsX(left), pixelsY(top));
}

float outerWidthTwips(const QWidget *window)
{
    return static_cast<float>(window->frameGeometry().width() * static_cast<double>(screen().twipsPerPixelX));
}

float outerHeightTwips(const QWidget *window)
{
    return static_cast<float>(window->frameGeometry().height() * static_cast<double>(screen().twipsPerPixelY));
}

} // namespace platform
