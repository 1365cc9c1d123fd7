// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/CommandLine.h"

#include "state/NumberText.h"
#include "version.h"

#include <QCoreApplication>

namespace rules {

namespace {

// A number as a truth value: optional sign, digits with an optional fraction (at least one digit in all),
// an optional exponent; the whole text must be the number. Sets isZero when every mantissa digit is 0,
// so an exponent can never make a number zero or overflow it.
bool readTruthNumber(QStringView text, bool &isZero)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool anyDigit = false;
    isZero = true;
    auto digitsRun = [&] {
        for (; i < n && isAsciiDigit(text[i]); ++i) {
            anyDigit = true;
            if (text[i] != u'0')
                isZero = false;
        }
    };
    digitsRun();
    if (i < n && text[i] == u'.') {
        ++i;
        digitsRun();
    }
    if (!anyDigit)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == n;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine result;
    // The orientation is read from the whole argument text, so "TRUE" and a shell-quoted "\"TRUE\"" both
    // work, as does an argument split by the shell.
    QString text = arguments.join(u' ').trimmed();
    if (text == QStringLiteral("--help") || text == QStringLiteral("-h")) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (text == QStringLiteral("--version")) {
        result.action = CommandLine::Action::Version;
        return result;
    }

    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return result;

    bool isZero = false;
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        result.orientation = Orientation::Horizontal;
    } else if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        result.orientation = Orientation::Vertical;
    } else if (readTruthNumber(text, isZero)) {
        result.orientation = isZero ? Orientation::Vertical : Orientation::Horizontal;
    } else {
        result.action = CommandLine::Action::Usage;
    }
    return result;
}

QString usageLine()
{
    return QCoreApplication::translate(
        "rules", "Запуск: tesmar [TRUE|FALSE]  (TRUE или без аргумента: горизонтальная линейка; FALSE: вертикальная)");
}

QString helpText()
{
    return usageLine() + u'\n' +
           QCoreApplication::translate(
               "rules", "  TRUE или FALSE в любом регистре либо число (0 значит FALSE), можно в двойных кавычках.\n"
                        "  -h, --help   показать эту справку и выйти\n"
                        "  --version    показать версию и выйти\n"
                        "Код возврата: 0 при успехе, 1 если не открывается дисплей, 2 при неверном аргументе.");
}

QString versionLine()
{
    return QStringLiteral("Tesmar " TESMAR_VERSION);
}

} // namespace rules
