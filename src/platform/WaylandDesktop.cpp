// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaylandDesktop.h"

#include <QWidget>
#include <QWindow>

namespace platform {

namespace {
// Passes moves and resizes of a shown window to Qt's system move and resize, which the compositor
// then carries out. Both calls go through this lookup, which gives null for a hidden window even
// if its native window still exists.
QWindow *shownWindow(QWidget *window)
{
    return window->isVisible() ? window->windowHandle() : nullptr;
}
} // namespace

bool WaylandDesktop::startSystemMove(QWidget *window)
{
    QWindow *handle = shownWindow(window);
    return handle && handle->startSystemMove();
}

bool WaylandDesktop::startSystemResize(QWidget *window, Qt::Edges edges)
{
    QWindow *handle = shownWindow(window);
    // False means that the window is not shown or that Qt could not start the resize.
    return handle && handle->startSystemResize(edges);
}

QString WaylandDesktop::limits() const
{
    // In English, as the program's other console lines.
    return QStringLiteral("tesmar: this Wayland session does not let a window place itself or stay on top: the "
                          "compositor puts the ruler where it likes, may cover it, and ignores the positions typed "
                          "in the parameters dialog; drag and stretch it with the mouse, or run it through XWayland "
                          "(DISPLAY set)");
}

} // namespace platform
