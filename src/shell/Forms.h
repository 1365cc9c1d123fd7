// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of one run, the state they share, and the commands: what the commands and the application
// layer reach the windows through. No window includes it.
#pragma once

#include "platform/TrayIcon.h"
#include "state/Module1.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class Form2;
class Form3;
class Form4;
class Commands;
namespace platform {
class Desktop;
}

struct Forms {
    platform::Desktop *desktop = nullptr; // the run's, given to every window
    Module1 state;
    Form3 *form3 = nullptr;
    Form2 *form2 = nullptr;
    Form4 *form4 = nullptr;
    Commands *commands = nullptr; // a child of the parameters dialog
    // Every loaded window in the order it was loaded; the exit unloads them from the last one back.
    std::vector<QPointer<QWidget>> loaded;
    QPointer<platform::TrayIcon> tray; // a child of the ruler window
};
