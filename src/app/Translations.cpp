// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

// Picks one of two interface languages from the user's ordered list, then loads at most one
// translator for it, because each language lacks only one set of texts.
Language interfaceLanguage(const QStringList &uiLanguages)
{
    for (const QString &name : uiLanguages) {
        // Either separator ends the language code, so "ru-RU" and "ru_RU" both give "ru"; "C"
        // passes through whole.
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0);
        if (language == u"ru" || language == u"C" || language == u"POSIX")
            return Language::Russian;
        if (language == u"en")
            return Language::English;
    }
    return Language::English;
}

QString translationsFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(TESMAR_TRANSLATIONS_FROM_BINDIR));
}

void installTranslators(Language language, const QString &folder)
{
    // The application owns the translator as its parent, since installing takes no ownership and
    // the object must outlive this call.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const bool loaded =
        language == Language::English
            ? translator->load(QStringLiteral("tesmar_en"), folder)
            : translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace app
