// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus handed back to a window when one of its boxes closes, the startup id this process was
// started with, and the time of the user's latest input to it.
#pragma once

#include "platform/ActivationTime.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class QWidget;

namespace platform {

class Desktop;

// Before the application object is built: the startup-notification id this process was started with
// (DESKTOP_STARTUP_ID on X11), which Qt's X11 plugin takes out of the environment as it connects and uses
// only to end the notification. Given to the desktop when it is made (makeDesktop()).
QByteArray startupId();

// While box is shown, its closing hands the focus back to owner, as closing an owned window does on other
// desktops: when box hides while it is the active window and owner is shown, owner is activated
// (Desktop::activateWindow()). A box hidden while another window had the focus leaves the focus where it is.
// The desktop outlives the box.
void returnFocusOnClose(Desktop &desktop, QWidget *box, QWidget *owner);

// Follows the time of the user's latest press or release of a key or a mouse button, and of a turn of the
// wheel, in any window of this process, from the moment it is made: the events' timestamps, which on X11
// are the X server's, the clock the window manager compares. A pointer merely moving over a window is no
// action of the user's on this program and does not count; nor does an event that carries no time.
class LatestInput final : public QObject {
public:
    // Watches every event of the application, which must exist; lives as long as `parent`.
    explicit LatestInput(QObject *parent);

    std::optional<ServerTime> time() const { return m_time; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<ServerTime> m_time;
};

} // namespace platform
