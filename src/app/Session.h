// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One run's windows: made, wired to each other and to the commands, loaded in the order the start runs,
// and unloaded as the exit has it. The program and the window tests start and end a run through it.
#pragma once

#include "platform/TrayIcon.h"
#include "shell/ProgramWindows.h"
#include "state/CommandLine.h"
#include "state/Module1.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class Commands;
namespace platform {
class Desktop;
}
class Form2;
class Form3;
class Form4;
namespace app {

class Session final : public ProgramWindows {
public:
    // Starts the run (start) and shows the ruler. What the ruler's first frame does not need follows once
    // that frame is painted (finishStart).
    // The desktop outlives the session.
    Session(platform::Desktop &desktop, rules::Orientation orientation);
    // The windows still loaded go, the most recently loaded first and the parameters dialog last: its unload
    // is what unloads the others. The notification icon has gone before, with the exit command.
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The rest of the start, once: the window icon, the notification icon and the dialogs' controls. The
    // program runs it when the ruler's first paint has been handled; the window tests right after the start.
    void finishStart();

    Module1 &state() { return m_state; }
    Form3 &ruler() { return *m_ruler; }
    Form2 &dialog() { return *m_dialog; }
    Form4 &editor() { return *m_editor; }
    Commands &commands() { return *m_commands; }
    // The notification icon, once it is added; a child of the ruler window.
    platform::TrayIcon *tray() const { return m_tray; }
    // Every loaded window in the order it was loaded.
    const std::vector<QPointer<QWidget>> &loaded() const { return m_loaded; }

    // The loaded windows as the About box and the exit see them.
    QWidget &focusOwner() override;
    void loadBox(QWidget &box) override;
    void unloadBox(QWidget &box) override;
    void unload() override;

private:
    void start(rules::Orientation orientation);
    template <class Window> Window *load(Window *window);
    void addTrayIcon();
    void wireRuler();
    void wireDialog();
    void wireMarks();

    platform::Desktop &m_desktop;
    Module1 m_state;
    std::vector<QPointer<QWidget>> m_loaded;
    Form3 *m_ruler = nullptr;
    Form2 *m_dialog = nullptr;
    Form4 *m_editor = nullptr;
    std::unique_ptr<Commands> m_commands;
    QPointer<platform::TrayIcon> m_tray;
    bool m_started = false;
};

} // namespace app
