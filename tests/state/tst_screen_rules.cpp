// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which screens the program refuses to start on: those it cannot measure in twips, and those on which the
// ruler and the captions would be too small to read.
#include "state/Module1.h"
#include "state/ScreenRules.h"

#include <QTest>

#include <limits>

class TestScreenRules final : public QObject {
    Q_OBJECT
private slots:
    void measurable_data();
    void measurable();
};

void TestScreenRules::measurable_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("measurable");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("96 dpi") << 1920.0 << 96.0 << 1.0 << true;
    QTest::newRow("a factor of 2") << 960.0 << 96.0 << 2.0 << true;
    QTest::newRow("a factor of 50, the ruler within any window") << 38.0 << 96.0 << 50.0 << true;
    QTest::newRow("a factor of 0") << 1920.0 << 96.0 << 0.0 << false;
    QTest::newRow("a factor of NaN") << 1920.0 << 96.0 << nan << false;
    QTest::newRow("an infinite factor") << 1920.0 << 96.0 << inf << false;
    QTest::newRow("0 dpi") << 1920.0 << 0.0 << 1.0 << false;
    QTest::newRow("no pixel") << 0.0 << 96.0 << 1.0 << false;
    // 2^24 twips at 15 twips a pixel: 1118481 pixels.
    QTest::newRow("as far as single precision holds twips") << 1118481.0 << 96.0 << 1.0 << true;
    QTest::newRow("beyond what single precision holds") << 1118482.0 << 96.0 << 1.0 << false;
    QTest::newRow("the ruler longer than any window") << 1.0 << 96.0 << 1000.0 << false;

    // The windows' font is 8.25 points; under 6 device pixels to its em no digit or caption can be read
    // (nor is the ruler, 2 cm thick, then more than 41 device pixels).
    QTest::newRow("a font DPI of 1") << 1920.0 << 1.0 << 1.0 << false;
    QTest::newRow("a font DPI of 5") << 1920.0 << 5.0 << 1.0 << false;
    QTest::newRow("a font DPI of 52: an em of 5.96 px") << 1920.0 << 52.0 << 1.0 << false;
    QTest::newRow("a font DPI of 53: an em of 6.07 px") << 1920.0 << 53.0 << 1.0 << true;
    QTest::newRow("a factor of 0.01") << 192000.0 << 96.0 << 0.01 << false;
    QTest::newRow("a factor of 0.02") << 96000.0 << 96.0 << 0.02 << false;
    QTest::newRow("a factor of 0.5: an em of 5.5 px") << 3840.0 << 96.0 << 0.5 << false;
    QTest::newRow("a factor of 0.55: an em of 6.05 px") << 3490.0 << 96.0 << 0.55 << true;
    QTest::newRow("48 dpi at a factor of 2") << 960.0 << 48.0 << 2.0 << true;
}

void TestScreenRules::measurable()
{
    QFETCH(double, width);
    QFETCH(double, dpi);
    QFETCH(double, ratio);
    QFETCH(bool, measurable);
    const rules::ScreenFigures screen{0, 0, width, 1080, dpi, dpi, ratio};
    // X's largest window side, and the ruler's least length.
    QCOMPARE(rules::measurable(screen, 32767, rules::kMinLength), measurable);
}

QTEST_APPLESS_MAIN(TestScreenRules)
#include "tst_screen_rules.moc"
