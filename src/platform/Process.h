// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own executable and starting another copy of it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The running executable's path as the system reports it.
QString ownExecutable();

// True when path names an existing regular file.
bool isRegularFile(const QString &path);

// Starts program detached with the given arguments, never through a shell, so blanks and shell
// characters in its path are taken literally, as a launch by the user's latest input here: the program
// gets a startup-notification id (DESKTOP_STARTUP_ID) with that input's time, which lets the window
// manager give its first window the focus. Nothing of the new process is kept. Returns false when the
// program could not be started (the launch is then ended here); true once it runs.
bool startDetached(const QString &program, const QStringList &arguments);

using ProcessStarter = std::function<void(const QString &program, const QStringList &arguments)>;

// Tests stand in for starting a process: startDetached() hands its program and arguments to starter while
// the guard lives, and goes back to what it did before once the guard is gone.
class ProcessStarterOverride final {
public:
    explicit ProcessStarterOverride(ProcessStarter starter);
    ~ProcessStarterOverride();
    ProcessStarterOverride(const ProcessStarterOverride &) = delete;
    ProcessStarterOverride &operator=(const ProcessStarterOverride &) = delete;

private:
    ProcessStarter m_previous;
};

} // namespace platform
