#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
std::function<void(const QString &, const QStringList &)> &starter()
{
    static std::function<void(const QString &, const QStringList &)> value;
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

void setProcessStarterForTests(std::function<void(const QString &, const QStringList &)> value)
{
    starter() = std::move(value);
}

} // namespace platform
