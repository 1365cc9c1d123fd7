// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Held only from the thread that builds the application object; Qt's own threads pass straight through, so
// the list needs no lock.
std::thread::id holdingThread;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// The platform Qt tried last: QT_QPA_PLATFORM is a list tried in order, each entry a name with optional
// ":arguments"; without it this build of Qt ends with xcb, whatever the session type made it try first.
QString lastPlatform()
{
    const QStringList tried = qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    const QString name = tried.isEmpty() ? QString() : tried.last().section(u':', 0, 0).trimmed();
    return name.isEmpty() ? QStringLiteral("xcb") : name;
}

QString cannotOpenLine()
{
    const QString platform = lastPlatform();
    if (platform == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return QStringLiteral("tesmar: cannot open display: DISPLAY is not set");
        return QStringLiteral("tesmar: cannot open display %1").arg(display);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");
        return QStringLiteral("tesmar: cannot open Wayland display %1").arg(display);
    }
    return QStringLiteral("tesmar: cannot open display: platform \"%1\" (QT_QPA_PLATFORM) did not start").arg(platform);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt would abort right after this returns; nothing of the program has started yet, so ending here
        // loses nothing. Qt's own words follow the line, since they may name another cause than the display.
        std::fprintf(stderr, "%s\n%s\n", cannotOpenLine().toLocal8Bit().constData(),
                     text.trimmed().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (std::this_thread::get_id() != holdingThread) {
        previousHandler(type, context, text);
        return;
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

bool platformForced(int argc, const char *const *argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    // Qt takes "--platform" for "-platform", and the next argument as the name, whatever it is.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return true;
    }
    return false;
}

} // namespace

void ignoreBrokenPipes()
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool choosePlatform(int argc, const char *const *argv)
{
    if (platformForced(argc, argv) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

DisplayGuard::DisplayGuard()
{
    holdingThread = std::this_thread::get_id();
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    messages.swap(held);
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        previousHandler(m.type, context, m.text);
    }
}

} // namespace platform
