#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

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

void startDetached(const QString &program, const QStringList &arguments)
{
    if (starter()) {
        starter()(program, arguments);
        return;
    }
    QProcess::startDetached(program, arguments);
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
