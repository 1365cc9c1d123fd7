// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowState.h"

#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/TwipGeometry.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace widgets {

using platform::Desktop;
using platform::pixelsX;
using platform::pixelsY;
using platform::ScreenMetrics;
using platform::TwipGeometry;
using platform::TwipRect;
using platform::twipsOf;

namespace {

class MinimiseRefusal final : public QObject {
public:
    explicit MinimiseRefusal(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isVisible() && window->isMinimized())
            showWindow(window);
        return false;
    }
};

// Installed after the geometry's own filter, it sees each change of the window before the geometry could
// adopt it, and keeps the ones that maximise the window from it.
class OwnSize final : public QObject {
public:
    OwnSize(const Desktop &desktop, QWidget *window, TwipGeometry &geometry)
        : QObject(window), m_desktop(desktop), m_geometry(geometry)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            m_left = m_geometry.left();
            m_top = m_geometry.top();
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            // The state may come after the geometry that goes with it: a window of ours that fills the screen
            // was maximised all the same.
            if (!(window->windowState() & kTaken) && !fillsScreen(window)) {
                m_left = m_geometry.left();
                m_top = m_geometry.top();
                return false;
            }
            takeBack(window);
            return true;
        case QEvent::WindowStateChange:
            if (window->windowState() & kTaken)
                takeBack(window);
            return false;
        default:
            return false;
        }
    }

private:
    static constexpr Qt::WindowStates kTaken = Qt::WindowMaximized | Qt::WindowFullScreen;

    static bool fillsScreen(const QWidget *window)
    {
        const QScreen *screen = window->screen();
        if (!screen)
            return false;
        const QRect available = screen->availableGeometry();
        return window->width() >= available.width() && window->height() >= available.height();
    }

    // The size in twips was never changed: the window is asked for it again, and its answer then matches it.
    // The position reports reach the geometry before Qt moves the widget, so the place is the one the last
    // ordinary change left.
    void takeBack(QWidget *window)
    {
        if (window->windowState() & kTaken)
            window->setWindowState(window->windowState() & ~kTaken);
        const QSize size(std::max(1, pixelsX(m_desktop, m_geometry.width())),
                         std::max(1, pixelsY(m_desktop, m_geometry.height())));
        if (window->size() != size)
            window->resize(size);
        m_geometry.moveTo(m_left, m_top);
    }

    const Desktop &m_desktop;
    TwipGeometry &m_geometry;
    float m_left = 0.0f;
    float m_top = 0.0f;
};

} // namespace

void showWindow(QWidget *window)
{
    // Shown first, then restored: Qt maps the window again as soon as its minimised state is cleared,
    // and a window mapped that way, before its show event, would miss the hints that event sets (the
    // taskbar ones). Shown while still minimised it is mapped as an icon, which the window manager then
    // restores.
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

void bringForward(Desktop &desktop, QWidget *window)
{
    showWindow(window);
    window->raise();
    desktop.activateWindow(window);
}

void refuseMinimise(QWidget *window)
{
    new MinimiseRefusal(window);
}

void keepOwnSize(Desktop &desktop, QWidget *window, TwipGeometry &geometry)
{
    desktop.askNoMaximise(window);
    geometry.holdSize();
    new OwnSize(desktop, window, geometry);
}

void bringOntoScreens(const Desktop &desktop, QWidget *window)
{
    // Its position is its holder's to give, and counted from the holder's origin: the notification icon's
    // window (which Qt makes so) stands in the tray host's slot, and a move meant for the screen would take it
    // out of the slot's sight.
    if (window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
        return;
    const ScreenMetrics m = desktop.screen();
    const QRect frame = window->frameGeometry();
    const TwipRect r = desktop.screens().broughtOnto(twipsOf(frame, m));
    const QPoint to(static_cast<int>(std::lround(r.left / m.twipsPerPixelX)),
                    static_cast<int>(std::lround(r.top / m.twipsPerPixelY)));
    if (to != frame.topLeft())
        window->move(to);
}

void bringShownWindowsOntoScreens(const Desktop &desktop, const QWidget *except)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != except && window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            bringOntoScreens(desktop, window);
    }
}

} // namespace widgets
