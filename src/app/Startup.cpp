// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Session.h"
#include "app/Translations.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/Screen.h"
#include "resources/Texts.h"
#include "state/CommandLine.h"
#include "state/Module1.h"
#include "version.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace app {

namespace {

// Before the first text is made: the windows build their captions as they are made.
void installUserLanguage()
{
    installTranslators(interfaceLanguage(QLocale::system().uiLanguages()), translationsFolder());
}

} // namespace

int run(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const rules::CommandLine line = rules::readCommandLine(arguments);
    if (line.action == rules::CommandLine::Action::Version) {
        std::fprintf(stdout, "%s\n", rules::versionLine().toLocal8Bit().constData());
        return 0;
    }
    if (line.action != rules::CommandLine::Action::Run) {
        // The help and the usage line are in the user's language, which needs no display.
        const QCoreApplication core(argc, argv);
        installUserLanguage();
        if (line.action == rules::CommandLine::Action::Help) {
            std::fprintf(stdout, "%s\n", rules::helpText().toLocal8Bit().constData());
            return 0;
        }
        std::fprintf(stderr, "%s\n", rules::usageLine().toLocal8Bit().constData());
        return 2;
    }

    platform::ignoreBrokenPipes();
    platform::choosePlatform(argc, argv);
    const QByteArray startupId = platform::startupId();
    auto display = std::make_unique<platform::DisplayGuard>();
    QApplication application(argc, argv);
    display.reset();
    // A scale factor of 0, a negative or a NaN one gives screens of no pixels or of every pixel an int holds;
    // nothing could be placed on them.
    const std::unique_ptr<platform::Desktop> desktop = platform::makeDesktop(startupId);
    if (const QString fault = platform::unmeasurableScreens(*desktop, rules::kMinLength); !fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toLocal8Bit().constData());
        return 1;
    }
    if (const QString limits = desktop->limits(); !limits.isEmpty()) {
        std::fprintf(stderr, "%s\n", limits.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    installUserLanguage();
    QApplication::setApplicationName(texts::appTitle());
    QApplication::setApplicationVersion(QStringLiteral(TESMAR_VERSION));
    // The dialogs close and hide while the ruler may be hidden: the program ends only by its exit command.
    QApplication::setQuitOnLastWindowClosed(false);

    const Session session(*desktop, line.orientation);
    return QApplication::exec();
}

} // namespace app
