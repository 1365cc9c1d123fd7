#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QString ownExecutable()
{
    return QCoreApplication::applicationFilePath();
}

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace platform
