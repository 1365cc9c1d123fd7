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
    void logicalPlace_data();
    void logicalPlace();
    void movesComeBack_data();
    void movesComeBack();
    void frameWidths_data();
    void frameWidths();
    void deviceSteps_data();
    void deviceSteps();
};

void TestDevicePixels::logicalPlace_data()
{
    QTest::addColumn<Layout>("screens");
    QTest::addColumn<int>("window"); // the screen the toolkit had the window on
    QTest::addColumn<int>("x");      // the window's corner and size in device pixels
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("logicalX");
    QTest::addColumn<int>("logicalY");
    // A ruler of 378 x 76 logical pixels: 567 x 114 device pixels at 1.5, 756 x 152 at 2.
    QTest::newRow("on the screen at 1") << kOneTwo << 0 << 771 << 502 << 378 << 76 << 771 << 502;
    // 1920 + (2158 - 1920) / 2, 634 / 2
    QTest::newRow("on the screen at 2 right of one at 1") << kOneTwo << 1 << 2158 << 634 << 756 << 152 << 2039 << 317;
    // 1920 + 238 / 1.5 = 2078.67, 634 / 1.5 = 422.67
    QTest::newRow("on the screen at 1.5 right of one at 1")
        << kOneOneAndHalf << 1 << 2158 << 634 << 567 << 114 << 2079 << 423;
    QTest::newRow("at the origin of the screen at 1.5") << kOneOneAndHalf << 1 << 1920 << 0 << 567 << 114 << 1920 << 0;
    QTest::newRow("on the screen at 1 right of one at 2") << kTwoOne << 1 << 2158 << 634 << 378 << 76 << 2158 << 634;
    // 250.5: half a pixel from the origin goes away from it
    QTest::newRow("on the screen at 2 left of one at 1") << kTwoOne << 0 << 1000 << 501 << 756 << 152 << 500 << 251;
    // -1920 + 920 / 2, 300 / 2
    QTest::newRow("on a screen at 2 left of the origin")
        << kTwoLeftOfOrigin << 0 << -1000 << 300 << 756 << 152 << -1460 << 150;
    // -1920 + 1 / 2 rounded away from the screen's origin
    QTest::newRow("half a pixel right of a screen's origin left of the origin")
        << kTwoLeftOfOrigin << 0 << -1919 << 1 << 756 << 152 << -1919 << 1;
    // 300 / 2, 1080 + 420 / 2
    QTest::newRow("on a screen at 2 under one at 1") << kTwoUnderOne << 1 << 300 << 1500 << 756 << 152 << 150 << 1290;
    // Put there by the window manager: the toolkit still has it on the screen it came from.
    QTest::newRow("moved onto the screen at 2 from the one at 1")
        << kOneTwo << 0 << 2158 << 634 << 378 << 76 << 2039 << 317;
    // Across the two monitors, by the screen of its centre (1800 + 377 = 2177 on the screen at 2):
    // 1920 + (1800 - 1920) / 2; and by the screen at 1 (1800 + 188 = 1988).
    QTest::newRow("its corner at 1, its centre at 2") << kOneTwo << 0 << 1800 << 634 << 756 << 152 << 1860 << 317;
    QTest::newRow("its corner at 2, its centre at 1") << kTwoOne << 0 << 1800 << 634 << 378 << 76 << 1800 << 634;
    // Its centre on no screen: by the last screen it overlaps. 1920 + 80 / 1.5 = 1973.33; -100 / 1.5 = -66.67
    QTest::newRow("its centre above the screen at 1.5")
        << kOneOneAndHalf << 0 << 2000 << -100 << 567 << 114 << 1973 << -67;
    // 1800 + 377, 1040 + 75 lies below both: 1920 + (1800 - 1920) / 2, 1040 / 2
    QTest::newRow("its centre below both screens it overlaps")
        << kOneTwo << 0 << 1800 << 1040 << 756 << 152 << 1860 << 520;
    // On no screen at all: by the screen the toolkit had it on. 1920 + 2080 / 2
    QTest::newRow("right of every screen") << kOneTwo << 1 << 4000 << 500 << 756 << 152 << 2960 << 250;
    QTest::newRow("left of every screen") << kOneTwo << 0 << -500 << 500 << 378 << 76 << -500 << 500;
}

void TestDevicePixels::logicalPlace()
{
    QFETCH(Layout, screens);
    QFETCH(int, window);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, logicalX);
    QFETCH(int, logicalY);
    const Pixels p = rules::logicalPlace({x, y}, {width, height}, screens, screens.at(window));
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

// A move asked for in logical pixels reaches the window system as the toolkit turns it into device pixels by
// the screen it puts the window on (origin + offset times the ratio, rounded); the place it reports back must
// be the logical place asked for, or the answer is taken for the window manager's own placement. Every place of
// a ruler wholly on the scaled monitor, while the toolkit still had it on either screen.
void TestDevicePixels::movesComeBack()
{
    QFETCH(double, ratio);
    QFETCH(int, origin);
    const Layout screens{monitor(origin, 0, ratio), monitor(0, 0, 1)};
    const auto scaled = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    const Pixels ruler{378, 76};
    const Pixels device{scaled(ruler.x), scaled(ruler.y)};
    const int width = static_cast<int>(std::lround(1920 / ratio));
    const int height = static_cast<int>(std::lround(1080 / ratio));
    for (int window = 0; window < 2; ++window) {
        for (int x = origin; x <= origin + width - ruler.x; ++x) {
            for (int y : {0, 1, (height - ruler.y) / 2, height - ruler.y}) {
                const Pixels corner{origin + scaled(x - origin), scaled(y)};
                const Pixels p = rules::logicalPlace(corner, device, screens, screens.at(window));
                if (p.x != x || p.y != y)
                    QFAIL(qPrintable(QStringLiteral("logical %1,%2 came back as %3,%4 (the toolkit had it on %5)")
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
