// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TwipGeometry.h"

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

bool TwipGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        // The window system's answers: the toolkit's window receives each change of the size it reports, in
        // the order they come. It tells the widget where the widget's size differs from the window's latest
        // (a later answer may already be in). A minimised window's sizes are not the ruler's.
        if (event->type() == QEvent::Resize && event->spontaneous() && !m_window->isMinimized()) {
            const QSize px = static_cast<QResizeEvent *>(event)->size();
            const bool handedOn = m_window->size() != m_handle->size();
            if (m_size.report({px.width(), px.height()}, grid(), handedOn) && onResize)
                onResize();
        }
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
        watchHandle();
        break;
    case QEvent::Resize: {
        // The toolkit tells the widget of our own changes at once, with the size we asked for: no answer.
        // The window system's answers come passed on from the toolkit's window; one of the window manager's
        // own is adopted here, for the side that changed.
        const QSize px = static_cast<QResizeEvent *>(event)->size();
        if (event->spontaneous() && !m_window->isMinimized() && m_size.take({px.width(), px.height()}, grid()) &&
            onResize)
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
