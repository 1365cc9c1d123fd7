// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ProgramCommands.h"

#include "dialogs/about/Form7.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "shell/ProgramWindows.h"
#include "state/Module1.h"
#include "widgets/Process.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace {
// QT_LOGGING_RULES="tesmar.commands.warning=false" silences it.
Q_LOGGING_CATEGORY(lcCommands, "tesmar.commands")
} // namespace

ProgramCommands::ProgramCommands(const Module1 &state, platform::Desktop &desktop, ProgramWindows &windows)
    : m_state(state), m_desktop(desktop), m_windows(windows)
{
}

void ProgramCommands::MnuFileNew_Click()
{
    const QString program = widgets::ownExecutable();
    if (!widgets::isRegularFile(program))
        return;
    // The new ruler comes up in the other orientation. A file that is there but will not start (no right
    // to run it, not a program) is logged: the user sees no new ruler and nothing else.
    if (!m_desktop.startDetached(program, {m_state.fHorizontal ? QStringLiteral("FALSE") : QStringLiteral("TRUE")}))
        qCWarning(lcCommands, "cannot start a new ruler: %s", qUtf8Printable(program));
}

void ProgramCommands::MnufileAbout_Click()
{
    // Built afresh for every showing; listed among the loaded windows while it is open. On the heap: an exit
    // chosen while it is open (from the icon's menu) destroys it with the other windows.
    QPointer<Form7> box = new Form7(m_desktop, widgets::ownExecutable());
    m_desktop.keepOffTaskbar(box);
    platform::returnFocusOnClose(m_desktop, box, &m_windows.focusOwner());
    m_windows.loadBox(*box);
    box->exec();
    if (box && !m_exiting) {
        m_windows.unloadBox(*box);
        delete box.data();
    }
}

void ProgramCommands::Exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    m_windows.unload();
    QCoreApplication::exit(0);
}
