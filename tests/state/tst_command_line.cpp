// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the orientation, help and version requests from the command line.
#include "state/CommandLine.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Action = rules::CommandLine::Action;
using rules::Orientation;

// Runs argument lists from a table through rules::readCommandLine and compares the action that
// comes back, plus the orientation where the action is Run. The table goes from accepted truth
// values and numbers, through the help and version options, to input that must end in Usage. A
// last test takes the options out of the help text and hands them to the same parser, so a change
// to either has to be matched in the other.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(rules::Orientation)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each row
    // it added.
    void readCommandLine_data();
    void readCommandLine();
    void helpNamesWorkingOptions();
};

void TestCommandLine::readCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Orientation>("orientation");

    const auto run = Action::Run;
    const auto horizontal = Orientation::Horizontal;
    const auto vertical = Orientation::Vertical;

    // No argument, an empty one and a pair of quotes around nothing count alike: the program runs
    // horizontally.
    QTest::newRow("no argument") << QStringList() << run << horizontal;
    QTest::newRow("empty argument") << QStringList{QString()} << run << horizontal;
    QTest::newRow("quotes only") << QStringList{u"\"\""_s} << run << horizontal;
    QTest::newRow("TRUE") << QStringList{u"TRUE"_s} << run << horizontal;
    QTest::newRow("TRUE in quotes") << QStringList{u"\"TRUE\""_s} << run << horizontal;
    QTest::newRow("true") << QStringList{u"true"_s} << run << horizontal;
    QTest::newRow("blanks around") << QStringList{u" tRuE "_s} << run << horizontal;
    QTest::newRow("1") << QStringList{u"1"_s} << run << horizontal;
    QTest::newRow("-1") << QStringList{u"-1"_s} << run << horizontal;
    QTest::newRow("fraction") << QStringList{u"0.5"_s} << run << horizontal;
    // As a double, 1e-999 underflows to 0, which would mean vertical. The row expects horizontal,
    // so a nonzero digit has to count even where the converted value is lost.
    QTest::newRow("tiny exponent") << QStringList{u"1e-999"_s} << run << horizontal;
    QTest::newRow("million digits") << QStringList{QString(1000000, u'9')} << run << horizontal;
    QTest::newRow("FALSE") << QStringList{u"FALSE"_s} << run << vertical;
    QTest::newRow("false") << QStringList{u"false"_s} << run << vertical;
    QTest::newRow("false in quotes") << QStringList{u"\"false\""_s} << run << vertical;
    QTest::newRow("0") << QStringList{u"0"_s} << run << vertical;
    QTest::newRow("0 in quotes") << QStringList{u"\"0\""_s} << run << vertical;
    QTest::newRow("zero with fraction") << QStringList{u"-0.00"_s} << run << vertical;
    // The digits before the exponent are all zero, so the value is zero however large the
    // exponent.
    QTest::newRow("zero with huge exponent") << QStringList{u"0e999"_s} << run << vertical;
    // From here on the orientation column only fills the row, since the test does not compare it
    // unless the action is Run.
    QTest::newRow("--help") << QStringList{u"--help"_s} << Action::Help << horizontal;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Action::Help << horizontal;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Action::Version << horizontal;

    const auto usage = Action::Usage;
    QTest::newRow("word") << QStringList{u"yes"_s} << usage << horizontal;
    QTest::newRow("two truth values") << QStringList{u"TRUE"_s, u"FALSE"_s} << usage << horizontal;
    // An option counts only when it stands alone; with a second argument even --help is a usage
    // error.
    QTest::newRow("help with more") << QStringList{u"--help"_s, u"x"_s} << usage << horizontal;
    QTest::newRow("lone quote") << QStringList{u"\""_s} << usage << horizontal;
    QTest::newRow("unbalanced quote") << QStringList{u"\"TRUE"_s} << usage << horizontal;
    QTest::newRow("number then junk") << QStringList{u"1x"_s} << usage << horizontal;
    QTest::newRow("exponent without digits") << QStringList{u"1e"_s} << usage << horizontal;
    QTest::newRow("lone point") << QStringList{u"."_s} << usage << horizontal;
    QTest::newRow("radix prefix") << QStringList{u"0x1"_s} << usage << horizontal;
    // QChar::isDigit also accepts digits outside ASCII, so a check built on it would let this one
    // through.
    QTest::newRow("full-width digit") << QStringList{u"１"_s} << usage << horizontal;
    // The 256 byte values in order, NUL included. The decoded text depends on the locale's
    // encoding, but the answer must be Usage in each case.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    QTest::newRow("every byte") << QStringList{QString::fromLocal8Bit(bytes)} << usage << horizontal;
}

void TestCommandLine::readCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(Orientation, orientation);

    const rules::CommandLine line = rules::readCommandLine(arguments);
    QCOMPARE(line.action, action);
    if (action == Action::Run)
        QCOMPARE(line.orientation, orientation);
}

// Every option the help lists is one the command line honours, so the two cannot drift apart.
void TestCommandLine::helpNamesWorkingOptions()
{
    QStringList options;
    for (const QString &line : rules::helpText().split(u'\n')) {
        if (!line.startsWith(u"  -"_s))
            continue;
        // Splitting at blanks and commas turns "  -h, --help" into "-h" and "--help". A word of
        // the description that began with a dash would be collected too and fail the comparison
        // below.
        for (const QString &word : line.split(QRegularExpression(u"[ ,]+"_s), Qt::SkipEmptyParts)) {
            if (word.startsWith(u'-'))
                options.append(word);
        }
    }
    // Pins the options and their order, and keeps the loop below from passing on an empty list.
    QCOMPARE(options, (QStringList{u"-h"_s, u"--help"_s, u"--version"_s}));
    for (const QString &option : options)
        QVERIFY2(rules::readCommandLine({option}).action != Action::Usage, qPrintable(option));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
