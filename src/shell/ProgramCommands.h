// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the program: start a new ruler, show the About box, exit.
#pragma once

class ProgramWindows;
struct Module1;
namespace platform {
class Desktop;
}

class ProgramCommands {
public:
    // Each part outlives the commands.
    ProgramCommands(const Module1 &state, platform::Desktop &desktop, ProgramWindows &windows);

    void MnuFileNew_Click();
    void MnufileAbout_Click();
    // Ends the program: the parameters dialog unloads (ProgramWindows::unload), and the event loop ends. Once.
    void Exit();

private:
    const Module1 &m_state;
    platform::Desktop &m_desktop;
    ProgramWindows &m_windows;
    bool m_exiting = false;
};
