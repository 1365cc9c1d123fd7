// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowCommands.h"

#include "ruler/RulerWindow.h"
#include "state/Module1.h"
#include "widgets/WindowState.h"

WindowCommands::WindowCommands(Module1 &state, platform::Desktop &desktop, RulerWindow &ruler, QWidget &parameters)
    : m_state(state), m_desktop(desktop), m_ruler(ruler), m_parameters(parameters)
{
}

// The menu's check marks follow the layout (Commands::orientationShown).
void WindowCommands::MnuFileHor_Click()
{
    if (m_state.fHorizontal)
        return;
    m_state.fHorizontal = true;
    m_ruler.MeResize(m_state.fHorizontal);
}

void WindowCommands::MnuFileVer_Click()
{
    if (!m_state.fHorizontal)
        return;
    m_state.fHorizontal = false;
    m_ruler.MeResize(m_state.fHorizontal);
}

bool WindowCommands::horizontal() const
{
    return m_state.fHorizontal;
}

void WindowCommands::MnuFilePar_Click()
{
    // Also when the window manager has minimised the dialog, or it was hidden with the ruler while minimised.
    widgets::bringForward(m_desktop, &m_parameters);
}

void WindowCommands::MnuTrayShow_Click()
{
    m_ruler.MeShow();
}

void WindowCommands::MnuTrayHide_Click()
{
    m_ruler.MeHide();
}

void WindowCommands::TrayLeftDown()
{
    if (m_ruler.rulerShown())
        m_ruler.MeHide();
    else
        m_ruler.MeShow();
}

bool WindowCommands::hideOffered() const
{
    return m_ruler.canHideToTray();
}

void WindowCommands::notificationAreaChanged()
{
    // The notification area went away while the ruler was hidden: nothing could bring it back but this. The
    // user did not ask for it, and may be at work in another program: the focus stays there.
    if (!m_ruler.rulerShown() && !hideOffered())
        m_ruler.comeBack();
}
