#include "platform/TwipGeometry.h"

#include "platform/Screen.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
int toPixels(float twips, float twipsPerPixel)
{
    const double px = std::nearbyint(static_cast<double>(twips) / twipsPerPixel);
    // A window can't be larger or further away than this on any screen; clamping keeps the conversion defined.
    constexpr double limit = 1 << 24;
    return static_cast<int>(std::clamp(px, -limit, limit));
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
constexpr std::size_t kMaxPending = 16;

template <typename T> void remember(std::deque<T> &pending, T value)
{
    pending.push_back(value);
    if (pending.size() > kMaxPending)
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
    remember(m_pendingSizes, pixelSize());
    m_window->resize(pixelSize());
}

void TwipGeometry::applyPosition()
{
    if (m_window->pos() == pixelPosition())
        return;
    remember(m_pendingPositions, pixelPosition());
    m_window->move(pixelPosition());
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
            m_width = static_cast<float>(px.width() * static_cast<double>(m.twipsPerPixelX));
        if (px.height() != expected.height())
            m_height = static_cast<float>(px.height() * static_cast<double>(m.twipsPerPixelY));
        if (onResize)
            onResize();
        break;
    }
    case QEvent::Move: {
        const QPoint px = static_cast<QMoveEvent *>(event)->pos();
        const QPoint expected = pixelPosition();
        if (settle(m_pendingPositions, px) || !m_pendingPositions.empty() || px == expected)
            break;
        const ScreenMetrics m = screen();
        if (px.x() != expected.x())
            m_left = static_cast<float>(px.x() * static_cast<double>(m.twipsPerPixelX));
        if (px.y() != expected.y())
            m_top = static_cast<float>(px.y() * static_cast<double>(m.twipsPerPixelY));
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
