// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TwipGeometry.h"

#include "state/DevicePixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

int pixelsX(const Desktop &desktop, float twips)
{
    return rules::toPixels(twips, desktop.screen().twipsPerPixelX);
}
int pixelsY(const Desktop &desktop, float twips)
{
    return rules::toPixels(twips, desktop.screen().twipsPerPixelY);
}

TwipGeometry::TwipGeometry(Desktop &desktop, QWidget *window) : QObject(window), m_desktop(desktop), m_window(window)
{
    window->installEventFilter(this);
    watchHandle();
    desktop.watchPosition(this, window, [this](QPoint pixels, PositionReport kind) { positionReported(pixels, kind); });
}

rules::PixelGrid TwipGeometry::grid() const
{
    const ScreenMetrics m = m_desktop.screen();
    return {m.twipsPerPixelX, m.twipsPerPixelY};
}

QSize TwipGeometry::pixelSize() const
{
    const rules::Pixels px = m_size.pixels(grid());
    return {px.x, px.y};
}

QPoint TwipGeometry::pixelPosition() const
{
    const rules::Pixels px = m_position.pixels(grid());
    return {px.x, px.y};
}

void TwipGeometry::setWidth(float twips)
{
    if (twips != width())
        resizeTo({twips, height()});
}

void TwipGeometry::setHeight(float twips)
{
    if (twips != height())
        resizeTo({width(), twips});
}

void TwipGeometry::resizeTo(rules::Twips size)
{
    const rules::PixelGrid g = grid();
    const rules::Pixels px = m_size.pixelsOf(size, g);
    const bool asked = m_window->size() != QSize(px.x, px.y);
    // A hidden window's resize event comes once, at its showing, with the last size asked for: the sizes
    // asked before are never answered.
    if (asked && !m_window->isVisible())
        m_size.forget();
    m_size.set(size, g, asked);
    if (asked) {
        m_released.reset();
        resizeHeld(QSize(px.x, px.y), false);
        // A window manager that takes a resize for a new window to centre is asked for the place again.
        if (m_window->isVisible() && m_desktop.askPlace(m_window, pixelPosition()))
            m_position.set(m_position.value(), g, true);
    }
    if (onResize)
        onResize();
}

void TwipGeometry::resizeHeld(QSize to, bool toolkitWindowOnly)
{
    if (m_holding) {
        // Widened first: the widget keeps to them too, and the window manager reads them before the request.
        const QSize from = m_window->size();
        setHints(from.boundedTo(to), from.expandedTo(to));
    }
    QWindow *handle = m_window->windowHandle();
    if (toolkitWindowOnly && handle)
        handle->resize(to);
    else
        m_window->resize(to);
    applyHints();
}

void TwipGeometry::setHints(QSize least, QSize most)
{
    // The base size is the least one too: at a ratio such as 1.5 the toolkit gives the window manager steps of
    // 2 device pixels counted from the base size, and from its default of -2 they would miss an odd number of
    // device pixels, which a window manager then rounds the held size away from (Mutter: 576 for 573).
    m_window->setBaseSize(least);
    m_window->setMinimumSize(least);
    m_window->setMaximumSize(most);
}

void TwipGeometry::moveTo(float left, float top)
{
    const rules::PixelGrid g = grid();
    const rules::Pixels px = m_position.pixelsOf({left, top}, g);
    const QPoint target(px.x, px.y);
    QWindow *handle = m_window->windowHandle();
    // A move reaches the window system, and is answered, only while the window is shown and not already
    // there. The widget may still think itself at a place the window manager refused.
    const bool asked = m_window->isVisible() && handle && handle->position() != target;
    m_position.set({left, top}, g, asked);
    if (asked && m_desktop.askPlace(m_window, target))
        return;
    if (m_window->pos() != target)
        m_window->move(target);
    else if (asked)
        handle->setPosition(target);
}

void TwipGeometry::positionReported(QPoint px, PositionReport kind)
{
    const rules::Pixels reported{px.x(), px.y()};
    const rules::Twips asked = m_position.value();
    const bool moved =
        kind == PositionReport::Answer ? m_position.answer(reported, grid()) : m_position.sighting(reported, grid());
    if (kind == PositionReport::Answer && m_mapping) {
        m_mapping = false;
        // Framing the window as it maps it, a window manager may leave it off the place it was shown at (i3
        // keeps a frameless window where it would have stood under a title bar): that place is asked for once
        // more, and what the window manager answers then is adopted. Asked once the toolkit has handled the
        // report, which it may not have yet: until then it takes the window for standing there already.
        if (moved) {
            m_askAgain = asked;
            QCoreApplication::postEvent(this, new QEvent(kAskAgain));
            return;
        }
    }
    if (moved && onMove)
        onMove();
}

void TwipGeometry::watchHandle()
{
    QWindow *handle = m_window->windowHandle();
    if (!handle || handle == m_handle)
        return;
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    handle->installEventFilter(this);
}

bool TwipGeometry::event(QEvent *event)
{
    if (event->type() == kAskAgain) {
        moveTo(m_askAgain.x, m_askAgain.y);
        return true;
    }
    if (event->type() == kAskSize) {
        askSizeOnScreen();
        return true;
    }
    return QObject::event(event);
}

void TwipGeometry::holdSize()
{
    m_holding = true;
    m_released.reset();
    applyHints();
}

void TwipGeometry::releaseLength(Qt::Orientation along, float leastTwips)
{
    const rules::PixelGrid g = grid();
    m_released = along;
    m_leastReleased = along == Qt::Horizontal ? rules::toPixels(leastTwips, g.x) : rules::toPixels(leastTwips, g.y);
    applyHints();
}

void TwipGeometry::applyHints()
{
    if (!m_holding)
        return;
    // Only ever the size the widget has, which therefore never changes it.
    const QSize size = m_window->size();
    QSize least = size;
    QSize most = size;
    if (m_released == Qt::Horizontal) {
        least.setWidth(std::min(size.width(), m_leastReleased));
        most.setWidth(QWIDGETSIZE_MAX);
    } else if (m_released == Qt::Vertical) {
        least.setHeight(std::min(size.height(), m_leastReleased));
        most.setHeight(QWIDGETSIZE_MAX);
    }
    setHints(least, most);
}

bool TwipGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        // The window system's answers: the toolkit's window receives each change of the size it reports, in
        // the order they come. It tells the widget where the widget's size differs from the window's latest
        // (a later answer may already be in). A minimised window's sizes are not the ruler's.
        // Nor are the sizes reported while the toolkit moves the window onto a screen of another ratio (the old
        // device pixels counted at the new ratio), nor our own size as the window manager's steps of device
        // pixels give it: the twips stand, and the window is painted for the device pixels it has.
        if (event->type() == QEvent::Resize && event->spontaneous() && !m_window->isMinimized() && !m_screenChanging) {
            const QSize size = static_cast<QResizeEvent *>(event)->size();
            const rules::Pixels px{size.width(), size.height()};
            // A report the toolkit's window no longer has was overtaken (by a later one, or by a size asked of
            // it since, as a maximise taken back is): it may settle a request, but is no one's last word.
            const bool handedOn = m_window->size() != m_handle->size() || m_handle->size() != size;
            if (!rules::withinDeviceStep(px, m_size.pixels(grid()), m_window->devicePixelRatioF()) &&
                m_size.report(px, grid(), handedOn) && onResize)
                onResize();
        }
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::WinIdChange:
        watchHandle();
        break;
    case QEvent::Resize: {
        // The toolkit tells the widget of our own changes at once, with the size we asked for: no answer.
        // The window system's answers come passed on from the toolkit's window; one of the window manager's
        // own is adopted here, for the side that changed.
        const QSize px = static_cast<QResizeEvent *>(event)->size();
        const bool adopted = event->spontaneous() && !m_window->isMinimized() && !m_screenChanging &&
                             m_size.take({px.width(), px.height()}, grid());
        // The hints follow whatever size the window now has; the resize handling may then ask for another.
        applyHints();
        if (adopted && onResize)
            onResize();
        break;
    }
    case QEvent::Show:
        watchHandle();
        m_mapping = true;
        // Mapped again, the window is judged afresh by the window manager: by its whole size.
        if (m_released) {
            m_released.reset();
            applyHints();
        }
        break;
    case QEvent::ScreenChangeInternal:
        // Handled once the toolkit has done with the change, which scales the window's size by itself.
        if (!m_screenChanging)
            QCoreApplication::postEvent(this, new QEvent(kAskSize));
        m_screenChanging = true;
        break;
    case QEvent::WindowStateChange:
        if (onResize)
            onResize();
        break;
    default:
        break;
    }
    return false;
}

void TwipGeometry::askSizeOnScreen()
{
    m_screenChanging = false;
    QWindow *handle = m_window->windowHandle();
    const QSize px = pixelSize();
    if (!handle || !m_window->isVisible() || m_window->isMinimized() ||
        (handle->size() == px && m_window->size() == px))
        return;
    // Where only the toolkit's window is off, the widget keeps its size and gets no resize event to answer it.
    const bool widgetOff = m_window->size() != px;
    m_size.set(m_size.value(), grid(), widgetOff);
    resizeHeld(px, !widgetOff);
}

QRect twipRect(const Desktop &desktop, float left, float top, float width, float height)
{
    return {pixelsX(desktop, left), pixelsY(desktop, top), pixelsX(desktop, width), pixelsY(desktop, height)};
}

void moveWindowTwips(const Desktop &desktop, QWidget *window, float left, float top)
{
    window->move(pixelsX(desktop, left), pixelsY(desktop, top));
}

float outerWidthTwips(const Desktop &desktop, const QWidget *window)
{
    return static_cast<float>(window->frameGeometry().width() * static_cast<double>(desktop.screen().twipsPerPixelX));
}

float outerHeightTwips(const Desktop &desktop, const QWidget *window)
{
    return static_cast<float>(window->frameGeometry().height() * static_cast<double>(desktop.screen().twipsPerPixelY));
}

} // namespace platform
