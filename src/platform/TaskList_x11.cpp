// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Hints for X11 window managers: off the taskbar (EWMH _NET_WM_STATE), and what the frame carries
// (_MOTIF_WM_HINTS).
#include "platform/TrayIcon.h"
#include "platform/WindowState.h"
#include "platform/X11.h"

#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Interns the names in one round trip: every request goes out before the first reply is awaited.
template <std::size_t N> std::array<xcb_atom_t, N> atoms(xcb_connection_t *c, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        result[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return result;
}

// The X connection, for a window that has its native window; null off X11.
xcb_connection_t *connectionOf(QWidget *window)
{
    return window->windowHandle() ? x11Connection() : nullptr;
}

// Adds the two skip hints to the state of a window about to be mapped; Qt keeps the atoms it finds there
// when it sets its own (stays-on-top) state at the map.
void addSkipHints(QWidget *window)
{
    xcb_connection_t *c = connectionOf(window);
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto [state, skipTaskbar, skipPager] =
        atoms<3>(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (state == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> states;
    if (xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t hint : {skipTaskbar, skipPager}) {
        if (hint != XCB_ATOM_NONE && std::find(states.begin(), states.end(), hint) == states.end())
            states.push_back(hint);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

// Motif hints for a caption bar and nothing else. Qt writes its own when it creates the window, and for a
// title without buttons it sets only the functions, leaving the decorations to the window manager: those
// that choose the buttons by the decorations then draw all of theirs.
void setTitleOnlyHints(QWidget *window)
{
    xcb_connection_t *c = connectionOf(window);
    if (!c)
        return;
    constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2; // which of the two fields count
    constexpr std::uint32_t kMayMove = 4;                           // functions: move, nothing else
    constexpr std::uint32_t kBorder = 2, kTitle = 8;                // decorations: no menu, no buttons
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, kMayMove, kBorder | kTitle, 0, 0};
    const xcb_atom_t type = atoms<1>(c, {"_MOTIF_WM_HINTS"})[0];
    if (type == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), type, type, 32, 5, hints);
    xcb_flush(c);
}

// Motif hints for a frameless window that may be moved, resized, minimised and closed, but not maximised.
// Qt offers every function to a window without the customising flag.
void setNoMaximiseHints(QWidget *window)
{
    xcb_connection_t *c = connectionOf(window);
    if (!c)
        return;
    constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
    constexpr std::uint32_t kMayResize = 2, kMayMove = 4, kMayMinimise = 8, kMayClose = 32;
    const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, kMayResize | kMayMove | kMayMinimise | kMayClose,
                                    0, 0, 0};
    const xcb_atom_t type = atoms<1>(c, {"_MOTIF_WM_HINTS"})[0];
    if (type == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), type, type, 32, 5, hints);
    xcb_flush(c);
}

// Runs apply on the window each time it is about to be mapped: the show event comes before the map.
class BeforeMap final : public QObject {
public:
    BeforeMap(QWidget *window, void (*apply)(QWidget *)) : QObject(window), m_apply(apply)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void (*m_apply)(QWidget *);
};

} // namespace

void keepOffTaskbar(QWidget *window)
{
    new BeforeMap(window, addSkipHints);
}

void askTitleOnly(QWidget *window)
{
    new BeforeMap(window, setTitleOnlyHints);
}

void askNoMaximise(QWidget *window)
{
    new BeforeMap(window, setNoMaximiseHints);
}

} // namespace platform
