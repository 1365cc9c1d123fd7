// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Device pixels of the window system in the toolkit's logical pixels, on desktops whose screens scale apart.
#include "state/DevicePixels.h"

#include <QTest>

#include <cmath>

using rules::DeviceScreen;
using rules::Pixels;
using Layout = std::vector<DeviceScreen>;
Q_DECLARE_METATYPE(Layout)

namespace {
// Two 1920 x 1080 monitors in device pixels, the second one's ratio after the first one's, side by side from
// the origin; one at 2 left of the origin; one at 2 under one at 1.
DeviceScreen monitor(int x, int y, double ratio)
{
    return {{x, y}, {1920, 1080}, ratio};
}
const Layout kOneTwo{monitor(0, 0, 1), monitor(1920, 0, 2)};
const Layout kOneOneAndHalf{monitor(0, 0, 1), monitor(1920, 0, 1.5)};
const Layout kTwoOne{monitor(0, 0, 2), monitor(1920, 0, 1)};
const Layout kTwoLeftOfOrigin{monitor(-1920, 0, 2), monitor(0, 0, 1)};
const Layout kTwoUnderOne{monitor(0, 0, 1), monitor(0, 1080, 2)};
} // namespace

class TestDevicePixels : public QObject {
    Q_OBJECT

private slots:
    void logicalPoint_data();
    void logicalPoint();
    void movesComeBack_data();
    void movesComeBack();
    void frameWidths_data();
    void frameWidths();
    void deviceSteps_data();
    void deviceSteps();
};

void TestDevicePixels::logicalPoint_data()
{
    QTest::addColumn<Layout>("screens");
    QTest::addColumn<int>("window"); // the screen of the window the point belongs to: where its centre lies
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("logicalX");
    QTest::addColumn<int>("logicalY");
    QTest::newRow("on the screen at 1") << kOneTwo << 0 << 771 << 502 << 771 << 502;
    // 1920 + (2158 - 1920) / 2, 634 / 2
    QTest::newRow("on the screen at 2 right of one at 1") << kOneTwo << 1 << 2158 << 634 << 2039 << 317;
    // 1920 + 238 / 1.5 = 2078.67, 634 / 1.5 = 422.67
    QTest::newRow("on the screen at 1.5 right of one at 1") << kOneOneAndHalf << 1 << 2158 << 634 << 2079 << 423;
    QTest::newRow("the first pixel of the screen at 1.5") << kOneOneAndHalf << 1 << 1920 << 0 << 1920 << 0;
    QTest::newRow("on the screen at 1 right of one at 2") << kTwoOne << 1 << 2158 << 634 << 2158 << 634;
    // 250.5: half a pixel from the origin goes away from it
    QTest::newRow("on the screen at 2 left of one at 1") << kTwoOne << 0 << 1000 << 501 << 500 << 251;
    // -1920 + 920 / 2, 300 / 2
    QTest::newRow("on a screen at 2 left of the origin") << kTwoLeftOfOrigin << 0 << -1000 << 300 << -1460 << 150;
    // -1920 + 1 / 2 rounded away from the screen's origin
    QTest::newRow("half a pixel right of a screen's origin left of the origin")
        << kTwoLeftOfOrigin << 0 << -1919 << 1 << -1919 << 1;
    // 300 / 2, 1080 + 420 / 2
    QTest::newRow("on a screen at 2 under one at 1") << kTwoUnderOne << 1 << 300 << 1500 << 150 << 1290;
    // A window across the two monitors: its corner goes by the screen it lies on, not by the window's screen.
    QTest::newRow("straddling, its corner at 1, its centre at 2") << kOneTwo << 1 << 1800 << 634 << 1800 << 634;
    QTest::newRow("straddling, its corner at 2, its centre at 1") << kTwoOne << 1 << 1800 << 634 << 900 << 317;
    // On no screen: by the window's screen. 1920 + 2080 / 2; 1920 + 80 / 1.5 = 1973.33, -30 / 1.5
    QTest::newRow("right of every screen") << kOneTwo << 1 << 4000 << 500 << 2960 << 250;
    QTest::newRow("above every screen") << kOneOneAndHalf << 1 << 2000 << -30 << 1973 << -20;
    QTest::newRow("left of every screen, the window at 1") << kOneTwo << 0 << -50 << 500 << -50 << 500;
}

void TestDevicePixels::logicalPoint()
{
    QFETCH(Layout, screens);
    QFETCH(int, window);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, logicalX);
    QFETCH(int, logicalY);
    const Pixels p = rules::logicalPoint({x, y}, screens, screens.at(window));
    QCOMPARE(p.x, logicalX);
    QCOMPARE(p.y, logicalY);
}

void TestDevicePixels::movesComeBack_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("origin"); // of the scaled monitor, beside one at 1 on its left or its right
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        QTest::addRow("at %g right of the screen at 1", ratio) << ratio << 1920;
        QTest::addRow("at %g left of the screen at 1", ratio) << ratio << -1920;
    }
}

// A move asked for in logical pixels reaches the window system as the toolkit turns it into device pixels
// (origin + offset times the ratio, rounded); the place it reports back must be the logical point asked for,
// or the answer is taken for the window manager's own placement. The window's screen may still be the other
// one while it crosses.
void TestDevicePixels::movesComeBack()
{
    QFETCH(double, ratio);
    QFETCH(int, origin);
    const Layout screens{monitor(origin, 0, ratio), monitor(0, 0, 1)};
    const auto device = [&](int logical, int from) {
        return from + static_cast<int>(std::lround((logical - from) * ratio));
    };
    const int width = static_cast<int>(std::lround(1920 / ratio));
    const int height = static_cast<int>(std::lround(1080 / ratio));
    for (int window = 0; window < 2; ++window) {
        for (int x = origin; x < origin + width; ++x) {
            for (int y : {0, 1, height / 2, height - 1}) {
                const Pixels p = rules::logicalPoint({device(x, origin), device(y, 0)}, screens, screens.at(window));
                if (p.x != x || p.y != y)
                    QFAIL(qPrintable(QStringLiteral("logical %1,%2 came back as %3,%4 (the window's screen %5)")
                                         .arg(x)
                                         .arg(y)
                                         .arg(p.x)
                                         .arg(p.y)
                                         .arg(window)));
            }
        }
    }
}

void TestDevicePixels::frameWidths_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("logical");
    QTest::newRow("at 1") << 5 << 1.0 << 5;
    QTest::newRow("at 1.5") << 4 << 1.5 << 3; // 2.67
    QTest::newRow("half a pixel at 2") << 1 << 2.0 << 1;
}

void TestDevicePixels::frameWidths()
{
    QFETCH(int, device);
    QFETCH(double, ratio);
    QFETCH(int, logical);
    QCOMPARE(rules::logicalLength(device, ratio), logical);
}

void TestDevicePixels::deviceSteps_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width"); // reported for 378 x 76 logical pixels asked
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("within");
    // 378 x 1.5 = 567 device pixels, given as 566 in steps of 2: 377.33
    QTest::newRow("a device pixel less at 1.5") << 1.5 << 377 << 76 << true;
    QTest::newRow("a device pixel more at 1.75") << 1.75 << 379 << 76 << true;
    QTest::newRow("both sides at 2.5") << 2.5 << 377 << 77 << true;
    QTest::newRow("as asked at 1.5") << 1.5 << 378 << 76 << false;
    QTest::newRow("two pixels less at 1.5") << 1.5 << 376 << 76 << false;
    // Whole ratios, and 1.25 (steps of 1), give every size asked for: a pixel less is the window manager's own.
    QTest::newRow("a pixel less at 2") << 2.0 << 377 << 76 << false;
    QTest::newRow("a pixel less at 1.25") << 1.25 << 377 << 76 << false;
    QTest::newRow("a pixel less at 1") << 1.0 << 377 << 76 << false;
}

void TestDevicePixels::deviceSteps()
{
    QFETCH(double, ratio);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, within);
    QCOMPARE(rules::withinDeviceStep({width, height}, {378, 76}, ratio), within);
}

QTEST_GUILESS_MAIN(TestDevicePixels)
#include "tst_device_pixels.moc"
