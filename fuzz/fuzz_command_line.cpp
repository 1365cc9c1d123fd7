// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line: every argument list gives a defined action, and the documented forms give theirs.
#include "FuzzCheck.h"

#include "state/CommandLine.h"

#include <QStringList>

#include <algorithm>

namespace {

using rules::CommandLine;
using rules::Orientation;

// Angle brackets keep empty and blank arguments visible in a report: the list of "a" and "" reads
// [<a><>], and no arguments read [].
QString describe(const QStringList &arguments)
{
    QString text = QStringLiteral("[");
    for (const QString &a : arguments)
        text += QLatin1Char('<') + a + QLatin1Char('>');
    return text + QLatin1Char(']');
}

// The one argument that is not blank, or a null string when there are none or several.
QString soleArgument(const QStringList &arguments)
{
    QString sole;
    int count = 0;
    for (const QString &a : arguments) {
        if (!a.trimmed().isEmpty()) {
            sole = a;
            ++count;
        }
    }
    return count == 1 ? sole : QString();
}

// Compares whole texts and minds case, so neither "--HELP" nor "--help=x" counts as "--help".
bool isOneOf(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return text == QLatin1String(w); });
}

// TRUE or FALSE in any mix of ASCII upper and lower case, bare or in double quotes.
bool isTruthWord(const QString &argument, bool &truth)
{
    QString word = argument;
    // A lone quote both starts and ends with a quote, hence the size test. One pair is stripped
    // and blanks inside it stay, so "\" true\"" is no truth word.
    if (word.size() >= 2 && word.startsWith(u'"') && word.endsWith(u'"'))
        word = word.mid(1, word.size() - 2);
    QString lower;
    for (const QChar c : word)
        lower += c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    // Other words also leave truth false, so it means something only when the function returns
    // true.
    truth = lower == QLatin1String("true");
    return truth || lower == QLatin1String("false");
}

// The empty text is ruled out by hand because all_of holds for an empty range. Signs, points and
// digits outside ASCII fail.
bool isPlainDigits(const QString &argument)
{
    return !argument.isEmpty() &&
           std::all_of(argument.begin(), argument.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void checkArguments(const QStringList &arguments)
{
    const CommandLine r = rules::readCommandLine(arguments);
    const QString what = describe(arguments);
    using A = CommandLine::Action;
    fuzz::check(r.action == A::Run || r.action == A::Help || r.action == A::Version || r.action == A::Usage,
                "the action is none of Run, Help, Version, Usage", what);
    fuzz::check(r.orientation == Orientation::Horizontal || r.orientation == Orientation::Vertical,
                "the orientation is neither horizontal nor vertical", what);

    // Blank arguments around the option are ignored, and so are blanks within it. Two options,
    // such as "-h" "-h", give a null string here, which matches neither form, so the checks below
    // then forbid Help and Version.
    const QString sole = soleArgument(arguments).trimmed();
    const bool help = isOneOf(sole, {"--help", "-h"});
    const bool version = sole == QLatin1String("--version");
    fuzz::check((r.action == A::Help) == help, "help is not asked for by exactly --help or -h", what);
    fuzz::check((r.action == A::Version) == version, "the version is not asked for by exactly --version", what);

    bool truth = false;
    // Counts every argument, blank ones too, unlike the sole argument above: TRUE beside an empty
    // argument is not held to this rule.
    if (arguments.size() == 1 && isTruthWord(arguments.front(), truth)) {
        fuzz::check(r.action == A::Run, "TRUE or FALSE does not start the ruler", what);
        fuzz::check(r.orientation == (truth ? Orientation::Horizontal : Orientation::Vertical),
                    "TRUE or FALSE gives the wrong orientation", what);
    }
    if (arguments.size() == 1 && isPlainDigits(arguments.front())) {
        // Judged on the digits as text, so no length can overflow: "000" must give vertical, "10"
        // horizontal.
        const bool zero =
            std::all_of(arguments.front().begin(), arguments.front().end(), [](QChar c) { return c == u'0'; });
        fuzz::check(r.action == A::Run, "a number does not start the ruler", what);
        fuzz::check(r.orientation == (zero ? Orientation::Vertical : Orientation::Horizontal),
                    "a number gives the wrong orientation (only 0 is false)", what);
    }
    if (arguments.isEmpty())
        fuzz::check(r.action == A::Run && r.orientation == Orientation::Horizontal,
                    "no arguments do not start a horizontal ruler", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // NUL separates the arguments, as in argv; empty input is no arguments at all.
    QStringList arguments;
    const char *begin = reinterpret_cast<const char *>(data);
    const char *end = begin + size;
    // Neighbouring NULs give an empty argument, but a closing one adds nothing: "a\0\0b" splits
    // into "a", "" and "b", and "a\0" into "a" alone.
    for (const char *p = begin; p < end;) {
        const char *stop = std::find(p, end, '\0');
        // The length is passed because the last piece may have no NUL after it.
        arguments << QString::fromLocal8Bit(p, static_cast<qsizetype>(stop - p));
        p = stop + 1;
    }
    checkArguments(arguments);
    return 0;
}
