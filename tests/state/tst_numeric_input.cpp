// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric boxes' rules: reading a number, rounding it, the key filter and the format check.
#include "state/NumberText.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

// Checks four free functions of rules, each with a table of rows and a slot that runs one row at a
// time. Reading never reports failure: it takes the number at the start of the text and gives 0
// where there is none. The format check is a separate judgement, so "1.2.3" is malformed and yet
// reads as 1.2, while "abc" passes the check and reads as 0. The key filter works on single
// character codes, and rounding must give a 32-bit result for whatever double it receives.
class TestNumericInput : public QObject {
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void roundToInt32_data();
    void roundToInt32();
    void keyFilter_data();
    void keyFilter();
    void formatCheck_data();
    void formatCheck();
};

void TestNumericInput::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("fraction") << u"12.5"_s << 12.5;
    QTest::newRow("negative") << u"-3"_s << -3.0;
    QTest::newRow("plus sign") << u"+7"_s << 7.0;
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before: "1.2" here, the rest ignored.
    QTest::newRow("second point stops") << u"1.2.3"_s << 1.2;
    QTest::newRow("trailing minus stops") << u"5-"_s << 5.0;
    QTest::newRow("minus inside stops") << u"1-.5"_s << 1.0;
    QTest::newRow("plus after digits stops") << u"5+3"_s << 5.0;
    QTest::newRow("no integer digits") << u"-.5"_s << -0.5;
    QTest::newRow("trailing point") << u"5."_s << 5.0;
    QTest::newRow("comma stops") << u"1,5"_s << 1.0;
    // Text without a number gives 0, so the result alone does not tell an empty box from a typed
    // 0.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    QTest::newRow("lone minus") << u"-"_s << 0.0;
    QTest::newRow("two signs") << u"+-7"_s << 0.0;
    QTest::newRow("letters first") << u"abc12"_s << 0.0;
    // Blanks, tabs and line feeds vanish wherever they stand, even between digits.
    QTest::newRow("blanks between digits") << u" 1 2 "_s << 12.0;
    // With the blanks, the tab and the line break gone this is "-1.5"; the carriage return has to
    // vanish as well.
    QTest::newRow("blanks around sign and point") << u"\t- 1\r\n. 5"_s << -1.5;
    // No exponent and no radix prefix: reading stops at the letter.
    QTest::newRow("exponent") << u"1e999"_s << 1.0;
    QTest::newRow("radix prefix") << u"0x10"_s << 0.0;
    QTest::newRow("nan") << u"nan"_s << 0.0;
    QTest::newRow("inf") << u"inf"_s << 0.0;
    QTest::newRow("infinity sign") << u"∞"_s << 0.0;
    QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    QTest::newRow("Arabic-Indic digits") << u"٣"_s << 0.0;
    // 400 nines lie beyond the largest double, about 1.8e308. The result is held at DBL_MAX
    // instead of becoming infinity.
    QTest::newRow("400 digits") << QString(400, u'9') << DBL_MAX;
    QTest::newRow("400 digits, negative") << (u"-"_s + QString(400, u'9')) << -DBL_MAX;
    // The value is 1e-401, below the smallest positive double, so it becomes 0.
    QTest::newRow("400 zeros after the point") << (u"0."_s + QString(400, u'0') + u'1') << 0.0;
    // Leading zeros add length but no size, so a limit on the count of digits must not take this
    // for an overflow.
    QTest::newRow("many leading zeros") << (QString(20000, u'0') + u"42"_s) << 42.0;
    // Without its blanks this is "7" and 10000 points: the first belongs to the number, the second
    // ends it.
    QTest::newRow("20 000 characters") << u"7"_s + u" ."_s.repeated(10000) << 7.0;
    QTest::newRow("10 000 digits between blanks") << u"1 "_s.repeated(10000) << DBL_MAX;
}

void TestNumericInput::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double actual = rules::readNumber(text);
    // Demanded apart from the value because QCOMPARE compares doubles with a tolerance, not bit
    // for bit.
    QVERIFY(std::isfinite(actual));
    QCOMPARE(actual, value);
}

void TestNumericInput::roundToInt32_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");

    constexpr int max = std::numeric_limits<std::int32_t>::max();
    constexpr int min = std::numeric_limits<std::int32_t>::min();
    // Exact halves go to the even neighbour, so 2.5 gives 2 where std::lround would give 3.
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << 1.5 << 2;
    QTest::newRow("half to zero") << 0.5 << 0;
    QTest::newRow("negative half to even") << -2.5 << -2;
    QTest::newRow("negative half up to even") << -1.5 << -2;
    QTest::newRow("ruler length") << 5670.5 << 5670;
    // Only an exact half goes to even; the slightest distance from it decides for the nearer
    // integer.
    QTest::newRow("just below half") << 2.4999999 << 2;
    QTest::newRow("just above half") << 2.5000001 << 3;
    QTest::newRow("negative, below half") << -3.4 << -3;
    QTest::newRow("largest") << 2147483647.0 << max;
    // Half to even would give 2147483648, one past the range.
    QTest::newRow("half above the largest") << 2147483647.5 << max;
    // The tie lies between -2147483649 and -2147483648; the even one is the second, which is
    // already the smallest value in range.
    QTest::newRow("half below the smallest") << -2147483648.5 << min;
    // Converting a double outside the range of int is undefined in C++, so the limits must be
    // applied before the cast.
    QTest::newRow("huge") << 1e300 << max;
    QTest::newRow("huge negative") << -1e300 << min;
    QTest::newRow("infinity") << HUGE_VAL << max;
    QTest::newRow("minus infinity") << -HUGE_VAL << min;
    // NaN compares false with both limits, so a range check does not catch it; it needs a result
    // of its own, 0.
    QTest::newRow("NaN") << std::nan("") << 0;
}

void TestNumericInput::roundToInt32()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(rules::roundToInt32(value), rounded);
}

void TestNumericInput::keyFilter_data()
{
    // The outcome when the minus sign is allowed and when it is refused.
    QTest::addColumn<int>("code");
    // Both columns hold the code the key is turned into; 0 means the key is swallowed.
    QTest::addColumn<int>("withMinus");
    QTest::addColumn<int>("noMinus");

    QTest::newRow("Backspace") << 8 << 8 << 8;
    QTest::newRow("digit 0") << 48 << 48 << 48;
    QTest::newRow("digit 9") << 57 << 57 << 57;
    QTest::newRow("point") << 46 << 46 << 46;
    // The one key that is replaced: 44 becomes 46, since readNumber would stop at a comma and read
    // "1,5" as 1.
    QTest::newRow("comma types a point") << 44 << 46 << 46;
    QTest::newRow("minus") << 45 << 45 << 0;
    QTest::newRow("NUL") << 0 << 0 << 0;
    QTest::newRow("control 7") << 7 << 0 << 0;
    QTest::newRow("Tab") << 9 << 0 << 0;
    QTest::newRow("Enter") << 13 << 0 << 0;
    QTest::newRow("Ctrl+V") << 22 << 0 << 0;
    QTest::newRow("Escape") << 27 << 0 << 0;
    QTest::newRow("blank") << 32 << 0 << 0;
    QTest::newRow("plus") << 43 << 0 << 0;
    // 47 and 58 are the codes just outside the digits 48 to 57, so they catch a range that is off
    // by one.
    QTest::newRow("slash") << 47 << 0 << 0;
    QTest::newRow("colon") << 58 << 0 << 0;
    QTest::newRow("letter") << int('e') << 0 << 0;
    QTest::newRow("DEL") << 127 << 0 << 0;
    QTest::newRow("above 127") << 0xE0 << 0 << 0;
    QTest::newRow("largest code") << 32767 << 0 << 0;
    QTest::newRow("negative code") << -1 << 0 << 0;
    QTest::newRow("smallest code") << -32768 << 0 << 0;
    // A negative code that a careless byte cast would turn into a digit: 48 - 256.
    QTest::newRow("negative, digit in the low byte") << -208 << 0 << 0;
}

void TestNumericInput::keyFilter()
{
    QFETCH(int, code);
    QFETCH(int, withMinus);
    QFETCH(int, noMinus);

    std::int16_t key = static_cast<std::int16_t>(code);
    // The filter rewrites the key in place, and its second argument refuses the minus sign, so
    // false belongs to the withMinus column.
    rules::FilterNumberKey(key, false);
    QCOMPARE(int(key), withMinus);

    // Set afresh, as the first call may have changed it: a comma would otherwise enter the second
    // call as a point.
    key = static_cast<std::int16_t>(code);
    rules::FilterNumberKey(key, true);
    QCOMPARE(int(key), noMinus);
}

void TestNumericInput::formatCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("malformed");

    // Malformed means a second point, a second minus sign, or a minus sign anywhere after a point.
    QTest::newRow("two points") << u"1.2.3"_s << true;
    QTest::newRow("two minus signs") << u"--5"_s << true;
    QTest::newRow("minus after point") << u"1.5-"_s << true;
    QTest::newRow("minus signs apart") << u"2-3-4"_s << true;
    QTest::newRow("points apart, letters between") << u".x."_s << true;
    QTest::newRow("point then minus only") << u".-"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("negative") << u"-5"_s << false;
    // One minus sign after digits breaks none of these rules, though readNumber stops at it and
    // gives 5.
    QTest::newRow("trailing minus") << u"5-"_s << false;
    QTest::newRow("minus before point") << u"1-.5"_s << false;
    QTest::newRow("negative fraction") << u"-1.5"_s << false;
    QTest::newRow("lone point") << u"."_s << false;
    QTest::newRow("lone minus") << u"-"_s << false;
    QTest::newRow("letters") << u"abc"_s << false;
    // The text stays well formed until its last character, so the check has to go through all of
    // it.
    QTest::newRow("long, bad at the end") << (u"-"_s + QString(100000, u'1') + u".-"_s) << true;
}

void TestNumericInput::formatCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, malformed);
    QCOMPARE(rules::isMalformedNumber(text), malformed);
}

QTEST_GUILESS_MAIN(TestNumericInput)
#include "tst_numeric_input.moc"
