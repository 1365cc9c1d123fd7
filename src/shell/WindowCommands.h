// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the windows: turn the ruler, hide it to the notification icon and show it again, show the
// parameters dialog.
#pragma once

class QWidget;
class RulerWindow;
struct Module1;

namespace platform {
class Desktop;
}

class WindowCommands {
public:
    // Each part outlives the commands. `parameters` is the parameters dialog, which the commands only show.
    WindowCommands(Module1 &state, platform::Desktop &desktop, RulerWindow &ruler, QWidget &parameters);

    // The orientation commands do nothing for the orientation already in force: the style option that the
    // layout selects runs them again.
    void MnuFileHor_Click();
    void MnuFileVer_Click();
    // The orientation in force (fHorizontal).
    bool horizontal() const;
    void MnuFilePar_Click();
    void MnuTrayShow_Click();
    void MnuTrayHide_Click();
    // A left press on the icon: a shown ruler hides, a hidden one comes back.
    void TrayLeftDown();
    // Whether hiding is offered: only while the icon could bring the ruler back.
    bool hideOffered() const;
    // The notification area appeared or went away.
    void notificationAreaChanged();

private:
    Module1 &m_state;
    platform::Desktop &m_desktop;
    RulerWindow &m_ruler;
    QWidget &m_parameters;
};
