// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One run's windows: made, wired to each other and to the commands, loaded as the program starts them,
// and destroyed the last loaded first. The program and the window tests start and end a run through it.
#pragma once

#include "shell/Forms.h"

namespace app {

class Session final {
public:
    // Loads the ruler (which has the dialogs loaded) and shows it. What the ruler's first frame does not
    // need follows once that frame is painted (finishStart).
    // The desktop outlives the session.
    Session(platform::Desktop &desktop, rules::Orientation orientation);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The rest of the start, once: the window icon, the notification icon and the dialog's controls. The
    // program runs it when the ruler's first paint has been handled; the window tests right after the start.
    void finishStart();

    Forms forms;

private:
    void addTrayIcon();
    void loadDialogs();
    void wireRuler();
    void wireDialog();
    void wireEditor();

    bool m_started = false;
    bool m_trayIconRequested = false;
};

} // namespace app
