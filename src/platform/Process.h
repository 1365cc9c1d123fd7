// The program's own executable and starting another copy of it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The running executable's path as the system reports it.
QString ownExecutable();

// True when path names an existing regular file.
bool isRegularFile(const QString &path);

// Starts program detached with the given arguments, never through a shell, so blanks and shell
// characters in its path are taken literally. Nothing of the new process is kept.
void startDetached(const QString &program, const QStringList &arguments);

// Tests replace the starter to see what would be started; an empty function restores the real one.
void setProcessStarterForTests(std::function<void(const QString &, const QStringList &)> starter);

} // namespace platform
