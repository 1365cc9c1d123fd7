// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TwipGeometry.h"

#include "state/DevicePixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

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
    if (asked)
        m_window->resize(px.x, px.y);
    if (onResize)
        onResize();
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
    if (m_window->pos() != target)
        m_window->move(target);
    else if (asked)
        handle->setPosition(target);
}

void TwipGeometry::positionReported(QPoint px, PositionReport kind)
{
    const rules::Pixels reported{px.x(), px.y()};
    const bool moved =
        kind == PositionReport::Answer ? m_position.answer(reported, grid()) : m_position.sighting(reported, grid());
    if (moved && onMove)
        onMove();
}

bool TwipGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Resize: {
        // Our own changes arrive here with the size we asked for; the window manager's with its own, whose
        // pixels are adopted for the side that changed. A minimised window's sizes are not the ruler's, nor is
        // our own size as the window manager's steps of device pixels give it: the twips stand, and the window
        // is painted for the device pixels it has.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        const rules::Pixels px{size.width(), size.height()};
        if (!m_window->isMinimized() && !m_screenChanging &&
            !rules::withinDeviceStep(px, m_size.pixels(grid()), m_window->devicePixelRatioF()) &&
            m_size.answer(px, grid()) && onResize)
            onResize();
        break;
    }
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

bool TwipGeometry::event(QEvent *event)
{
    if (event->type() != kAskSize)
        return QObject::event(event);
    askSizeOnScreen();
    return true;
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
    if (widgetOff)
        m_window->resize(px);
    else
        handle->resize(px);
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
