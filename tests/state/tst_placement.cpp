// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the ruler comes back to on the desktop, where the mark editor stands beside its mark, and where a
// pending mark may follow the pointer.
#include "state/Placement.h"

#include <QTest>

// QtTest keeps table cells by meta-type, and this declares Reach as one, so that it can be a
// column and be read back by QFETCH.
Q_DECLARE_METATYPE(rules::Reach)

using rules::TwipRect;

namespace {
// One 1920 × 1080 screen at 15 twips a pixel, and the same with a second one of that size on its left.
constexpr TwipRect kScreen{0, 0, 28800, 16200};
// The third number is a width, not a right edge: -28800 + 57600 = 28800, the same far edge as
// kScreen.
constexpr TwipRect kTwoScreens{-28800, 0, 57600, 16200};
// The expected positions in the tables are written out as numbers worked from 5670 and 1134, so a
// change to either constant means working them out again.
constexpr float kLength = 5670; // a horizontal ruler of the minimum length
constexpr float kThickness = 1134;
} // namespace

// QtTest runs a slot ending in _data first, then the slot of the same name once for each row it
// added. The two meet only through the column names: the text given to addColumn must match the
// variable in QFETCH, and the type must match too. The rules are plain functions of their
// arguments and the class has no fields, so no row depends on another having run.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void backWithinDesktop_data();
    void backWithinDesktop();
    void editorBeside_data();
    void editorBeside();
    void placementBand_data();
    void placementBand();
};

// The rows sit in pairs one twip apart around each limit, which pins down whether the limit itself
// still counts as staying. They move the ruler along one axis at a time and leave the other at 0,
// where it must remain.
void TestPlacement::backWithinDesktop_data()
{
    // The values streamed into a row are taken in the order of these columns.
    QTest::addColumn<rules::Reach>("reach");
    QTest::addColumn<TwipRect>("desktop");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("expectedLeft");
    QTest::addColumn<float>("expectedTop");
    const auto layout = rules::Reach::OwnLength;
    // The two reaches part ways only beyond the far edge: at 30000 OwnLength leaves the ruler
    // alone, while Wholly brings it back from 28801 on.
    const auto keys = rules::Reach::Wholly;
    // The far edge is 28800; with its own length the ruler may lie up to 28800 + 5670 = 34470 and stay. Brought
    // back, its far end is against the far edge: 28800 - 5670 = 23130.
    QTest::newRow("layout: just past the far edge stays") << layout << kScreen << 30000.0f << 0.0f << 30000.0f << 0.0f;
    QTest::newRow("layout: its own length past stays") << layout << kScreen << 34470.0f << 0.0f << 34470.0f << 0.0f;
    QTest::newRow("layout: more than its length past") << layout << kScreen << 34471.0f << 0.0f << 23130.0f << 0.0f;
    QTest::newRow("keys: touching the far edge stays") << keys << kScreen << 28800.0f << 0.0f << 28800.0f << 0.0f;
    QTest::newRow("keys: wholly past the far edge") << keys << kScreen << 28801.0f << 0.0f << 23130.0f << 0.0f;
    // Before the near edge the rule is the same for both: back only once wholly before it.
    QTest::newRow("layout: partly before the near edge stays")
        << layout << kScreen << -100.0f << 0.0f << -100.0f << 0.0f;
    // The ruler's far end is at -5670 + 5670 = 0, exactly on the edge, and that still counts as
    // touching.
    QTest::newRow("keys: touching the near edge stays") << keys << kScreen << -5670.0f << 0.0f << -5670.0f << 0.0f;
    // One twip further the far end is at -1. The ruler comes back against the edge it left, so to
    // 0 and not to 23130.
    QTest::newRow("keys: wholly before the near edge") << keys << kScreen << -5671.0f << 0.0f << 0.0f << 0.0f;
    // Down: the ruler's height is the length that counts, 1134, against the screen's 16200.
    QTest::newRow("layout: below by more than its height")
        << layout << kScreen << 0.0f << 17335.0f << 0.0f << 15066.0f; // 16200 + 1134 + 1; 16200 - 1134
    QTest::newRow("layout: below by its height stays") << layout << kScreen << 0.0f << 17334.0f << 0.0f << 17334.0f;
    // -1135 + 1134 = -1, so the lower side is just above the screen.
    QTest::newRow("keys: wholly above") << keys << kScreen << 0.0f << -1135.0f << 0.0f << 0.0f;
    // A desktop that starts left of 0: the edges are measured from its own start, -28800, and its far edge
    // is 28800 still.
    QTest::newRow("left of 0: on the desktop stays") << keys << kTwoScreens << -20000.0f << 0.0f << -20000.0f << 0.0f;
    // The far end is at -30000 + 5670 = -24330, still right of -28800.
    QTest::newRow("left of 0: partly before its start stays")
        << keys << kTwoScreens << -30000.0f << 0.0f << -30000.0f << 0.0f;
    // -34471 + 5670 = -28801, one twip before the desktop's start.
    QTest::newRow("left of 0: wholly before its start")
        << keys << kTwoScreens << -34471.0f << 0.0f << -28800.0f << 0.0f;
    // The limit is 28800 + 5670 = 34470. Taking the width 57600 for the far edge would put it at
    // 63270 and leave the ruler out there.
    QTest::newRow("left of 0: past its far edge") << layout << kTwoScreens << 34471.0f << 0.0f << 23130.0f << 0.0f;
    QTest::newRow("left of 0: past its far edge by less than the span")
        << layout << kTwoScreens << 30000.0f << 0.0f << 30000.0f << 0.0f;
}

void TestPlacement::backWithinDesktop()
{
    QFETCH(rules::Reach, reach);
    QFETCH(TwipRect, desktop);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(float, expectedLeft);
    QFETCH(float, expectedTop);
    // The ruler is horizontal in all rows; the vertical cases come from its thickness against the
    // desktop's height.
    const TwipRect back = rules::backWithinDesktop({left, top, kLength, kThickness}, desktop, reach);
    // QCOMPARE allows floats a relative difference of about 1 in 100000, a third of a twip at
    // 34470, so the one-twip steps of the table still tell.
    QCOMPARE(back.left, expectedLeft);
    QCOMPARE(back.top, expectedTop);
    // Bringing the ruler back may move it but must not resize it.
    QCOMPARE(back.width, kLength);
    QCOMPARE(back.height, kThickness);
}

// Across the ruler the editor has a preferred side, above or right, and takes the other when it
// would leave the screen. Along the ruler it starts at the mark, turns to end at the mark if it
// would run over the far edge, and is then held within the screen. The mark is counted from the
// ruler's own start: 10000 + 1000 = 11000.
void TestPlacement::editorBeside_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<TwipRect>("ruler");
    QTest::addColumn<float>("mark");
    QTest::addColumn<TwipRect>("screen");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    // The editor's outer frame is 2520 × 1500.
    const TwipRect right{28800, 0, 28800, 16200};
    // These two screens do not start at 0 on one axis, so a rule that measured room from 0 instead
    // of the screen's own edge would fail their rows.
    const TwipRect lower{0, 16200, 28800, 16200};
    QTest::newRow("above the ruler at the mark") << true << TwipRect{10000, 8000, kLength, kThickness} << 1000.0f
                                                 << kScreen << 11000.0f << 6500.0f; // 8000 - 1500
    // 1000 - 1500 = -500 would be above the screen's top.
    QTest::newRow("below where there is no room above") << true << TwipRect{10000, 1000, kLength, kThickness} << 1000.0f
                                                        << kScreen << 11000.0f << 2134.0f; // 1000 + 1134
    QTest::newRow("right edge at the mark near the screen's right")
        << true << TwipRect{25000, 8000, kLength, kThickness} << 2000.0f << kScreen << 24480.0f
        << 6500.0f; // 27000 + 2520 > 28800: 27000 - 2520
    // The mark is at 33000, off the screen. Ending there would start the editor at 30480, still
    // too far right, so the screen's edge decides.
    QTest::newRow("against the screen's right edge") << true << TwipRect{28000, 8000, kLength, kThickness} << 5000.0f
                                                     << kScreen << 26280.0f << 6500.0f; // 28800 - 2520
    QTest::newRow("within the screen's left edge")
        << true << TwipRect{-3000, 8000, kLength, kThickness} << 1000.0f << kScreen << 0.0f << 6500.0f;
    // The mark is at 28200, left of this screen's start at 28800, so the editor is moved right to
    // that start.
    QTest::newRow("within the left edge of a screen right of 0")
        << true << TwipRect{28000, 8000, kLength, kThickness} << 200.0f << right << 28800.0f << 6500.0f;
    QTest::newRow("below where there is no room above on a lower screen")
        << true << TwipRect{10000, 16500, kLength, kThickness} << 1000.0f << lower << 11000.0f
        << 17634.0f; // 16500 - 1500 < 16200: 16500 + 1134
    QTest::newRow("vertical: right of the ruler at the mark")
        << false << TwipRect{10000, 3000, kThickness, kLength} << 1000.0f << kScreen << 11134.0f << 4000.0f;
    QTest::newRow("vertical: left where there is no room on the right")
        << false << TwipRect{27000, 3000, kThickness, kLength} << 1000.0f << kScreen << 24480.0f
        << 4000.0f; // 28134 + 2520 > 28800: 27000 - 2520
    QTest::newRow("vertical: bottom edge at the mark near the screen's bottom")
        << false << TwipRect{10000, 12000, kThickness, kLength} << 3000.0f << kScreen << 11134.0f
        << 13500.0f; // 15000 + 1500 > 16200: 15000 - 1500
    // The mark is at 20000; turning gives 18500, still below the last place that fits.
    QTest::newRow("vertical: against the screen's bottom edge")
        << false << TwipRect{10000, 15000, kThickness, kLength} << 5000.0f << kScreen << 11134.0f
        << 14700.0f; // 16200 - 1500
    QTest::newRow("vertical: within the screen's top edge")
        << false << TwipRect{10000, -3000, kThickness, kLength} << 1000.0f << kScreen << 11134.0f << 0.0f;
    // The mark is at 16000, just above this screen's top at 16200.
    QTest::newRow("vertical: within the top edge of a lower screen")
        << false << TwipRect{10000, 15000, kThickness, kLength} << 1000.0f << lower << 11134.0f << 16200.0f;
    QTest::newRow("vertical: left of the ruler on a screen right of 0")
        << false << TwipRect{56000, 3000, kThickness, kLength} << 1000.0f << right << 53480.0f
        << 4000.0f; // 57134 + 2520 > 57600: 56000 - 2520
}

void TestPlacement::editorBeside()
{
    QFETCH(bool, horizontal);
    QFETCH(TwipRect, ruler);
    QFETCH(float, mark);
    QFETCH(TwipRect, screen);
    QFETCH(float, left);
    QFETCH(float, top);
    // 2520 and 1500 are the frame size from which the expected places were worked out.
    const TwipRect place = rules::editorBeside(horizontal, ruler, mark, 2520, 1500, screen);
    QCOMPARE(place.left, left);
    QCOMPARE(place.top, top);
}

// Both margins are 200 twips, the far one at 1134 - 200 = 934, and the margins themselves are
// outside the band.
void TestPlacement::placementBand_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("inside");
    // A horizontal ruler 5670 × 1134: the band is 200 < y < 934, whatever x; a vertical one 1134 × 5670 has it
    // across, 200 < x < 934.
    QTest::newRow("on the near margin's edge") << true << 3000.0f << 200.0f << false;
    QTest::newRow("just inside the near margin") << true << 3000.0f << 201.0f << true;
    QTest::newRow("just inside the far margin") << true << 3000.0f << 933.0f << true;
    QTest::newRow("on the far margin's edge") << true << 3000.0f << 934.0f << false;
    // x = 100 is less than 200 from the ruler's end and still inside: the margins apply only
    // across the ruler.
    QTest::newRow("along the ruler, x does not count") << true << 100.0f << 500.0f << true;
    QTest::newRow("vertical: just inside the near margin") << false << 201.0f << 3000.0f << true;
    QTest::newRow("vertical: on the far margin's edge") << false << 934.0f << 3000.0f << false;
    QTest::newRow("vertical: just inside the far margin") << false << 933.0f << 3000.0f << true;
    QTest::newRow("vertical: along the ruler, y does not count") << false << 500.0f << 100.0f << true;
}

void TestPlacement::placementBand()
{
    QFETCH(bool, horizontal);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, inside);
    // The sides swap with the direction, so the thickness is always the side the band is measured
    // on.
    const float width = horizontal ? kLength : kThickness;
    const float height = horizontal ? kThickness : kLength;
    QCOMPARE(rules::inPlacementBand(horizontal, width, height, x, y), inside);
}

// The rules are arithmetic on rectangles, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
