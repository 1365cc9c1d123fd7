// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The unit table, the value text of a mark and the dialog boxes' text.
#include "state/NumberText.h"
#include "state/Units.h"

#include <QRegularExpression>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(Unit)

using namespace Qt::StringLiterals;

namespace {

// The shared state holds the mark store, a QObject: it is set up in place.
void setUp(Module1 &s, Unit unit, bool horizontal = true, int scalePercent = 100, float tppX = 15.0f,
           float tppY = 15.0f)
{
    s.fHorizontal = horizontal;
    s.ScalePercent = scalePercent;
    rules::selectUnit(s, unit, tppX, tppY);
}

} // namespace

class TestUnits : public QObject {
    Q_OBJECT

private slots:
    void unitTable_data();
    void unitTable();
    void valueText_data();
    void valueText();
    void valueTextOfExtremes_data();
    void valueTextOfExtremes();
    void markPosition_data();
    void markPosition();
    void boxText_data();
    void boxText();
};

void TestUnits::unitTable_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<float>("tppX");
    QTest::addColumn<float>("tppY");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("factorX");
    QTest::addColumn<float>("factorY");
    QTest::addColumn<float>("tickX");
    QTest::addColumn<float>("tickY");
    QTest::addColumn<int>("label");

    // A centimetre is 567 twips, so a millimetre tick is 56.7 twips.
    QTest::newRow("cm") << Unit::Cm << 15.0f << 15.0f << u"см"_s << float(1.0 / 567) << float(1.0 / 567) << 56.7f
                        << 56.7f << 1;
    // 1 / float(10/567) = 56.6999969..., one float below 56.7: the tick comes from the stored factor.
    QTest::newRow("mm") << Unit::Mm << 15.0f << 15.0f << u"мм"_s << float(10.0 / 567) << float(10.0 / 567)
                        << 56.6999969f << 56.6999969f << 10;
    QTest::newRow("inch") << Unit::Inch << 15.0f << 15.0f << u"дюйм"_s << float(1.0 / 1440) << float(1.0 / 1440)
                          << 144.0f << 144.0f << 1;
    QTest::newRow("twip") << Unit::Twip << 15.0f << 15.0f << u"твип"_s << 1.0f << 1.0f << 100.0f << 100.0f << 1000;
    // 10 / float(1/15) = 149.99998..., not 150, for the same reason as the millimetre.
    QTest::newRow("pixel, 96 dpi") << Unit::Pixel << 15.0f << 15.0f << u"пиксел"_s << float(1.0 / 15) << float(1.0 / 15)
                                   << 149.999985f << 149.999985f << 100;
    QTest::newRow("pixel, X and Y differ") << Unit::Pixel << 15.0f << 12.0f << u"пиксел"_s << float(1.0 / 15)
                                           << float(1.0 / 12) << 149.999985f << 120.0f << 100;
    // A screen that reports no usable resolution counts as 15 twips a pixel (96 dpi), axis by axis, so the
    // factor is never infinite and the tick step never 0 or NaN.
    QTest::newRow("pixel, 0 twips a pixel") << Unit::Pixel << 0.0f << 12.0f << u"пиксел"_s << float(1.0 / 15)
                                            << float(1.0 / 12) << 149.999985f << 120.0f << 100;
    QTest::newRow("pixel, NaN twips a pixel")
        << Unit::Pixel << 15.0f << std::numeric_limits<float>::quiet_NaN() << u"пиксел"_s << float(1.0 / 15)
        << float(1.0 / 15) << 149.999985f << 149.999985f << 100;
    QTest::newRow("pixel, infinite and negative")
        << Unit::Pixel << std::numeric_limits<float>::infinity() << -15.0f << u"пиксел"_s << float(1.0 / 15)
        << float(1.0 / 15) << 149.999985f << 149.999985f << 100;
    // The point is 0.239 mm: 567 / 10 * 0.239 = 13.5513 twips, ten of them to a minor tick.
    QTest::newRow("point") << Unit::Point << 15.0f << 15.0f << u"пункт"_s << float(10.0 / 567 / 0.239)
                           << float(10.0 / 567 / 0.239) << 135.513f << 135.513f << 100;
}

void TestUnits::unitTable()
{
    QFETCH(Unit, unit);
    QFETCH(float, tppX);
    QFETCH(float, tppY);

    Module1 s;
    s.ScalePercent = 250;
    s.marks.startPending();
    s.marks.followPending(1134.0f, QString());
    s.marks.fixPending();
    rules::selectUnit(s, Unit::Twip, 15.0f, 15.0f); // a previous unit leaves nothing behind
    rules::selectUnit(s, unit, tppX, tppY);

    QFETCH(QString, caption);
    QFETCH(float, factorX);
    QFETCH(float, factorY);
    QFETCH(float, tickX);
    QFETCH(float, tickY);
    QFETCH(int, label);

    QCOMPARE(rules::unitCaption(unit), caption);
    QCOMPARE(s.UnitsPerTwipX, factorX);
    QCOMPARE(s.UnitsPerTwipY, factorY);
    // Exact: QCOMPARE on floats would forgive the one-float difference the mm row is about.
    QVERIFY2(s.TickStep[0] == tickX, qPrintable(QString::number(s.TickStep[0], 'g', 10)));
    QVERIFY2(s.TickStep[1] == tickY, qPrintable(QString::number(s.TickStep[1], 'g', 10)));
    QCOMPARE(s.LabelStep, label);
    // Selecting a unit touches neither the zoom nor the marks.
    QCOMPARE(s.ScalePercent, 250);
    QCOMPARE(s.marks.MetkaPos(1), 1134.0f);
}

void TestUnits::valueText_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("position");
    QTest::addColumn<QString>("text");

    // 1134 * float(1/567) = 1.99999994, rounded to three decimals.
    QTest::newRow("2 cm") << Unit::Cm << true << 100 << 1134.0f << u"2.0"_s;
    // 1000 / 567 = 1.763668...
    QTest::newRow("more than three decimals") << Unit::Cm << true << 100 << 1000.0f << u"1.764"_s;
    QTest::newRow("negative") << Unit::Cm << true << 100 << -1000.0f << u"-1.764"_s;
    QTest::newRow("twips") << Unit::Twip << true << 100 << 100.0f << u"100.0"_s;
    QTest::newRow("two decimals kept") << Unit::Twip << true << 100 << 12.25f << u"12.25"_s;
    QTest::newRow("pixels") << Unit::Pixel << true << 100 << 150.0f << u"10.0"_s;
    // At 200 % a centimetre of the scale spans 1134 twips, so 567 twips are half a centimetre.
    QTest::newRow("200 %") << Unit::Cm << true << 200 << 567.0f << u"0.5"_s;
    // 567 * float(10/567/0.239) = 41.84100...
    QTest::newRow("point") << Unit::Point << true << 100 << 567.0f << u"41.841"_s;
    // 0.2 / 567 = 0.00035, below half a thousandth.
    QTest::newRow("tiny") << Unit::Cm << true << 100 << 0.2f << u"0.0"_s;
    QTest::newRow("tiny negative, no minus zero") << Unit::Cm << true << 100 << -0.2f << u"0.0"_s;
    // 0.0625 is exact in binary, a true tie in the fourth decimal: it goes away from zero.
    QTest::newRow("exact half") << Unit::Twip << true << 100 << 0.0625f << u"0.063"_s;
    QTest::newRow("exact half, negative") << Unit::Twip << true << 100 << -0.0625f << u"-0.063"_s;
    // The vertical ruler uses the Y factor: 120 twips at 12 twips per pixel, where X would give 8.0.
    QTest::newRow("vertical uses Y") << Unit::Pixel << false << 100 << 120.0f << u"10.0"_s;
}

void TestUnits::valueText()
{
    QFETCH(Unit, unit);
    QFETCH(bool, horizontal);
    QFETCH(int, scale);
    QFETCH(float, position);
    QFETCH(QString, text);

    Module1 s;
    setUp(s, unit, horizontal, scale, 15.0f, 12.0f);
    QCOMPARE(rules::markValueText(s, position), text);
}

void TestUnits::valueTextOfExtremes_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("infinity") << HUGE_VAL << u"0.0"_s;
    QTest::newRow("minus infinity") << -HUGE_VAL << u"0.0"_s;
    QTest::newRow("NaN") << std::nan("") << u"0.0"_s;
    QTest::newRow("1e300") << 1e300 << u"1000000000000000052504"_s;
    QTest::newRow("-1e300") << -1e300 << u"-1000000000000000052504"_s;
    QTest::newRow("largest double") << DBL_MAX << u"17976931348623157"_s;
    QTest::newRow("smallest double") << 4.9e-324 << u"0.0"_s;
    // True ties in the fourth decimal go away from zero at every magnitude, not to even.
    QTest::newRow("tie 1.8125") << 1.8125 << u"1.813"_s;
    QTest::newRow("tie 0.1875") << 0.1875 << u"0.188"_s;
    QTest::newRow("tie 57.5625") << 57.5625 << u"57.563"_s;
    QTest::newRow("tie -145287310309.5625") << -145287310309.5625 << u"-145287310309.563"_s;
}

void TestUnits::valueTextOfExtremes()
{
    QFETCH(double, value);
    QFETCH(QString, prefix);
    const QString text = rules::valueText(value);
    static const QRegularExpression form(u"\\A-?[0-9]+\\.[0-9]{1,3}\\z"_s);
    QVERIFY2(form.match(text).hasMatch(), qPrintable(text.left(40)));
    QVERIFY2(text.startsWith(prefix), qPrintable(text.left(40)));
}

void TestUnits::markPosition_data()
{
    QTest::addColumn<bool>("unitSelected");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("position");

    // 0.5 cm * 567 * 200 / 100, the inverse of the 200 % value text.
    QTest::newRow("0.5 cm at 200 %") << true << 200 << 0.5 << 567.0f;
    QTest::newRow("negative") << true << 100 << -2.0 << -1134.0f;
    QTest::newRow("beyond the float range") << true << 100 << 1e300 << FLT_MAX;
    QTest::newRow("beyond the float range, negative") << true << 100 << -1e300 << -FLT_MAX;
    QTest::newRow("NaN") << true << 100 << std::nan("") << 0.0f;
    // Before any unit is selected the factor is 0.
    QTest::newRow("zero factor") << false << 100 << 1.0 << FLT_MAX;
    QTest::newRow("zero factor, negative") << false << 100 << -1.0 << -FLT_MAX;
    QTest::newRow("zero factor, zero value") << false << 100 << 0.0 << 0.0f;
}

void TestUnits::markPosition()
{
    QFETCH(bool, unitSelected);
    QFETCH(int, scale);
    QFETCH(double, value);
    QFETCH(float, position);

    Module1 s;
    s.fHorizontal = true;
    s.ScalePercent = scale;
    if (unitSelected)
        rules::selectUnit(s, Unit::Cm, 15.0f, 15.0f);
    const float actual = rules::markPosition(s, value);
    QVERIFY(std::isfinite(actual));
    QCOMPARE(actual, position);
}

void TestUnits::boxText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // 5670 * float(1/567) = 9.9999997, which single precision makes 10.
    QTest::newRow("ruler length in cm") << 5670.0 * double(float(1.0 / 567)) << u"10"_s;
    QTest::newRow("whole") << 2.0 << u"2"_s;
    QTest::newRow("fraction") << 2.5 << u"2.5"_s;
    QTest::newRow("negative") << -0.5 << u"-0.5"_s;
    QTest::newRow("inch in mm") << 25.4 << u"25.4"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // An exact tie at the seventh digit goes to even, as %g writes it.
    QTest::newRow("tie to even") << 1000000.5 << u"1000000"_s;
    QTest::newRow("tie to even, odd") << 1000001.5 << u"1000002"_s;
    QTest::newRow("minus zero") << -0.0 << u"0"_s;
    // In double, 2.0000005 rounds to 2.000001; the nearest float is 2.00000048, which gives 2.000000.
    QTest::newRow("single precision first") << 2.0000005 << u"2"_s;
    QTest::newRow("seven digits") << 1234.5678 << u"1234.568"_s;
    // Large and small values stay in fixed notation, seven significant digits then zeros.
    QTest::newRow("large") << 123456789.0 << u"123456800"_s;
    QTest::newRow("1e20") << 1e20 << u"100000000000000000000"_s;
    QTest::newRow("small") << 0.0001234567 << u"0.0001234567"_s;
    QTest::newRow("1e-10") << -1e-10 << u"-0.0000000001"_s;
    QTest::newRow("beyond the float range") << 1e300 << u"340282300000000000000000000000000000000"_s;
    QTest::newRow("NaN") << std::nan("") << u"0"_s;
}

void TestUnits::boxText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(rules::boxText(value), text);
    // The boxes are read back by the number-reading rule; it must find the number the box shows.
    const double shown = std::isfinite(value) ? double(float(std::fmax(std::fmin(value, FLT_MAX), -FLT_MAX))) : 0.0;
    QVERIFY(std::fabs(rules::readNumber(text) - shown) <= std::fabs(shown) * 1e-6);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
