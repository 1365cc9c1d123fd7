// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Compositor.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace platform {

namespace {

// The match is exact: under any other platform name, such as xcb or offscreen, the functions below
// do nothing.
bool compositorPlaces()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// Null for a hidden window, and for a widget that has no native window of its own; the callers
// turn either into false.
QWindow *shownWindow(QWidget *window)
{
    return window->isVisible() ? window->windowHandle() : nullptr;
}

} // namespace

void reportSessionLimits()
{
    if (!compositorPlaces())
        return;
    // In English, as the program's other console lines.
    std::fputs("tesmar: this Wayland session does not let a window place itself or stay on top: the compositor "
               "puts the ruler where it likes, may cover it, and ignores the positions typed in the parameters "
               "dialog; drag and stretch it with the mouse, or run it through XWayland (DISPLAY set)\n",
               stderr);
    std::fflush(stderr);
}

bool startSystemMove(QWidget *window)
{
    if (!compositorPlaces())
        return false;
    QWindow *handle = shownWindow(window);
    // Qt's own refusal comes back as false too, so on Wayland false means only that no move began.
    return handle && handle->startSystemMove();
}

bool startSystemResize(QWidget *window, Qt::Edges edges)
{
    if (!compositorPlaces())
        return false;
    QWindow *handle = shownWindow(window);
    // Qt expects one edge or two adjoining ones: left with top stretches from that corner.
    return handle && handle->startSystemResize(edges);
}

} // namespace platform
