// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Process.h"

#include "platform/Activation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <utility>

namespace platform {

namespace {
// Empty: the real starter.
ProcessStarter &starter()
{
    static ProcessStarter value;
    return value;
}
} // namespace

QString ownExecutable()
{
    return QCoreApplication::applicationFilePath();
}

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    if (starter()) {
        starter()(program, arguments);
        return true;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    const QByteArray launch = beginLaunch(program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Never the tokens this process was started with, which its own window has used up.
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    if (!launch.isEmpty())
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromUtf8(launch));
    process.setProcessEnvironment(environment);
    if (process.startDetached())
        return true;
    cancelLaunch(launch);
    return false;
}

ProcessStarterOverride::ProcessStarterOverride(ProcessStarter value)
    : m_previous(std::exchange(starter(), std::move(value)))
{
}

ProcessStarterOverride::~ProcessStarterOverride()
{
    starter() = std::move(m_previous);
}

} // namespace platform
