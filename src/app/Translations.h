// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the interface: chosen from the user's languages, and the translators installed for it.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// Russian is the language the texts are written in; English is their one translation.
enum class Language { Russian, English };

// The language for the user's languages, most wanted first (QLocale::uiLanguages(), as "ru-RU" or "en"):
// the first of them that is Russian or English decides, the C/POSIX locale counting as Russian, whose texts
// it has always shown; where none is either, English.
Language interfaceLanguage(const QStringList &uiLanguages);

// Where the program's translations are installed, beside the program's own folder. Needs the application.
QString translationsFolder();

// Installs, on the running application, the translators that show language: for English the program's
// tesmar_en.qm from folder (Qt's own texts are English already), for Russian Qt's qtbase_ru.qm from Qt's
// translations folder (the program's texts are Russian already). A file that is missing or unreadable is
// passed over, and the texts stay as they are written.
void installTranslators(Language language, const QString &folder);

} // namespace app
