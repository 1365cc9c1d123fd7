// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a desktop of several screens, and on screens that change while the program runs. The
// screens are given in logical pixels, 15 twips each.
#include "Fixture.h"
#include "dialogs/about/Form7.h"
#include "platform/TwipGeometry.h"
#include "state/NumberText.h"
#include "state/Units.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <optional>

namespace {

using Screens = QList<QRect>;

// Two screens side by side, the primary on the left or on the right (given second: the primary is chosen
// by its index), one L-shaped layout, a smaller screen beside the primary, and a screen left of the origin.
const Screens kSideBySide{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
const Screens kLShape{{0, 0, 1920, 1080}, {0, 1080, 1280, 1024}};
const Screens kSmallerBeside{{0, 0, 1920, 1080}, {1920, 0, 1280, 720}};
const Screens kLeftOfOrigin{{0, 0, 1920, 1080}, {-1920, 0, 1920, 1080}};
const Screens kAboveOrigin{{0, 0, 1920, 1080}, {0, -1080, 1920, 1080}};

constexpr float px(float pixels)
{
    return pixels * 15;
}

platform::TwipRect twips(const QRect &pixels)
{
    return {px(pixels.x()), px(pixels.y()), px(pixels.width()), px(pixels.height())};
}

platform::Screens screensOf(const Screens &pixels, int primary)
{
    platform::Screens all;
    for (const QRect &r : pixels)
        all.rects.push_back(twips(r));
    all.primary = static_cast<std::size_t>(primary);
    return all;
}

QRect pixelsOf(const platform::TwipRect &r)
{
    return QRect(qRound(r.left / 15), qRound(r.top / 15), qRound(r.width / 15), qRound(r.height / 15));
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void centredOnPrimary_data();
    void centredOnPrimary();
    void keptOnTheDesktop_data();
    void keptOnTheDesktop();
    void dialogLimitsAreTheDesktops_data();
    void dialogLimitsAreTheDesktops();
    void keptInSight_data();
    void keptInSight();
    void editorOnTheMarksScreen();
    void maximiseRefused_data();
    void maximiseRefused();
    void screensChange_data();
    void screensChange();
    void windowsFollowTheScreens_data();
    void windowsFollowTheScreens();
    void desktopBounds_data();
    void desktopBounds();
    void theGivenPrimary_data();
    void theGivenPrimary();
    void broughtOnto_data();
    void broughtOnto();
};

void TestScreens::centredOnPrimary_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<int>("primary");
    QTest::newRow("primary left") << kSideBySide << 0;
    QTest::newRow("primary right") << kSideBySide << 1;
    QTest::newRow("primary right of a screen left of the origin") << kLeftOfOrigin << 0;
}

// The ruler and the About box stand centred on the primary screen, at its real origin.
void TestScreens::centredOnPrimary()
{
    QFETCH(Screens, screens);
    QFETCH(int, primary);
    FakeDesktop desktop;
    desktop.setScreens(screens, primary);
    Run run(desktop);
    const QRect p = screens[primary];
    QCOMPARE(run.ruler().twips().left(), px(p.x()) + (px(p.width()) - 5670) / 2);
    QCOMPARE(run.ruler().twips().top(), px(p.y()) + (px(p.height()) - 1134) / 2);

    Form7 box(run.desktop, QStringLiteral("/usr/bin/tesmar"), &run.ruler());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Half-pixel rounding of the twips either way.
    QVERIFY2((box.frameGeometry().center() - p.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2").arg(box.frameGeometry().x()).arg(box.frameGeometry().y())));
}

void TestScreens::keptOnTheDesktop_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("key"); // 0: a layout in the same orientation instead
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // A horizontal ruler of 5670 x 1134 twips, 378 x 75.6 pixels.
    QTest::newRow("Right on the second screen")
        << kSideBySide << 0 << int(Qt::Key_Right) << QPointF(px(2500), px(500)) << QPointF(px(2510), px(500));
    QTest::newRow("Right on the right-hand primary")
        << kSideBySide << 1 << int(Qt::Key_Right) << QPointF(px(2500), px(500)) << QPointF(px(2510), px(500));
    QTest::newRow("Right left of the origin")
        << kLeftOfOrigin << 0 << int(Qt::Key_Right) << QPointF(px(-1000), px(500)) << QPointF(px(-990), px(500));
    QTest::newRow("Down on the lower screen of an L")
        << kLShape << 0 << int(Qt::Key_Down) << QPointF(px(500), px(1500)) << QPointF(px(500), px(1510));
    // Wholly beyond the desktop's right edge: its far end against that edge.
    QTest::newRow("a key beyond the desktop")
        << kSideBySide << 0 << int(Qt::Key_A) << QPointF(px(3841), px(500)) << QPointF(px(3840) - 5670, px(500));
    // Within the desktop's limits but on no screen: onto the nearest, here the lower screen 220 px away
    // (the upper one is 420 px away), its far end against that screen's right edge.
    QTest::newRow("a key in the corner of an L")
        << kLShape << 0 << int(Qt::Key_A) << QPointF(px(1500), px(1500)) << QPointF(px(1280) - 5670, px(1500));
    QTest::newRow("a key below a smaller screen")
        << kSmallerBeside << 0 << int(Qt::Key_A) << QPointF(px(2500), px(800)) << QPointF(px(2500), px(720) - 1134);

    QTest::newRow("layout on the second screen")
        << kSideBySide << 0 << 0 << QPointF(px(2500), px(500)) << QPointF(px(2500), px(500));
    QTest::newRow("layout left of the origin")
        << kLeftOfOrigin << 0 << 0 << QPointF(px(-1000), px(500)) << QPointF(px(-1000), px(500));
    // Past the desktop's right edge by less than its own length it stays, by more it comes back.
    QTest::newRow("layout just past the desktop")
        << kSideBySide << 0 << 0 << QPointF(px(3900), px(500)) << QPointF(px(3900), px(500));
    QTest::newRow("layout far past the desktop")
        << kSideBySide << 0 << 0 << QPointF(px(3840) + 5671, px(500)) << QPointF(px(3840) - 5670, px(500));
    QTest::newRow("layout in the corner of an L")
        << kLShape << 0 << 0 << QPointF(px(1500), px(1500)) << QPointF(px(1280) - 5670, px(1500));
}

// The keyboard's check and the layout's check take the desktop of all screens for the screen, and bring a
// ruler that lies on no screen onto the nearest one.
void TestScreens::keptOnTheDesktop()
{
    QFETCH(Screens, screens);
    QFETCH(int, primary);
    QFETCH(int, key);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    FakeDesktop desktop;
    desktop.setScreens(screens, primary);
    Run run(desktop);
    platform::TwipGeometry &g = run.ruler().twips();
    g.moveTo(static_cast<float>(from.x()), static_cast<float>(from.y()));
    if (key)
        QTest::keyClick(&run.ruler(), Qt::Key(key));
    else
        run.ruler().MeResize(run.state().fHorizontal);
    QCOMPARE(QPointF(g.left(), g.top()), to);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText(g.left() * run.state().UnitsPerTwipX));
    QCOMPARE(Text1(&run.dialog(), 3)->text(), rules::boxText(g.top() * run.state().UnitsPerTwipY));
}

void TestScreens::dialogLimitsAreTheDesktops_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("applied");
    // In twips; the ruler is 5670 long.
    QTest::newRow("left edge on the second screen") << kSideBySide << 0 << 2 << "37500"
                                                    << "37500";
    QTest::newRow("left edge on the left-hand screen, primary right") << kSideBySide << 1 << 2 << "7500"
                                                                      << "7500";
    QTest::newRow("left edge left of the origin") << kLeftOfOrigin << 0 << 2 << "-25000"
                                                  << "-25000";
    QTest::newRow("left edge wholly left of the desktop") << kLeftOfOrigin << 0 << 2 << "-34471"
                                                          << "-28800";
    QTest::newRow("left edge beyond the desktop") << kSideBySide << 0 << 2 << "57601"
                                                  << "51930";
    QTest::newRow("top edge on the lower screen of an L") << kLShape << 0 << 3 << "22500"
                                                          << "22500";
    // A left or top edge on the desktop's far edge, or a ruler's length before its near edge: one pixel of the
    // ruler stays on the screen.
    QTest::newRow("left edge on the desktop's right edge") << kSideBySide << 0 << 2 << "57600"
                                                           << "57585";
    QTest::newRow("top edge on the desktop's bottom edge") << kSideBySide << 0 << 3 << "16200"
                                                           << "16185";
    QTest::newRow("right end on the desktop's left edge") << kLeftOfOrigin << 0 << 2 << "-34470"
                                                          << "-34455";
    QTest::newRow("width of the whole desktop") << kSideBySide << 1 << 0 << "57600"
                                                << "57600";
    QTest::newRow("width beyond the desktop") << kSideBySide << 0 << 0 << "99999"
                                              << "57600";
    // A desktop that starts left of or above 0: -28800 .. 28800 across, -16200 .. 16200 down. An edge more
    // than the ruler's length (5670) or thickness (1134) before the desktop goes to its start; one past its
    // far end goes that far inside it. An edge exactly a length (thickness) before it is within the limits,
    // but its far end only touches the desktop, so one pixel of it is kept in sight: -34470 + 15, -17334 + 15.
    QTest::newRow("left edge a ruler's length left of the desktop") << kLeftOfOrigin << 0 << 2 << "-34470"
                                                                    << "-34455";
    QTest::newRow("left edge past the right end of a desktop left of 0") << kLeftOfOrigin << 0 << 2 << "28801"
                                                                         << "23130";
    QTest::newRow("top edge above the origin") << kAboveOrigin << 0 << 3 << "-10000"
                                               << "-10000";
    QTest::newRow("top edge a thickness above the desktop") << kAboveOrigin << 0 << 3 << "-17334"
                                                            << "-17319";
    QTest::newRow("top edge wholly above the desktop") << kAboveOrigin << 0 << 3 << "-17335"
                                                       << "-16200";
    QTest::newRow("top edge past the bottom of a desktop above 0") << kAboveOrigin << 0 << 3 << "16201"
                                                                   << "15066";
}

// The dialog's limits are the desktop's: numbers that place the ruler on any screen are applied as typed.
void TestScreens::dialogLimitsAreTheDesktops()
{
    QFETCH(Screens, screens);
    QFETCH(int, primary);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, applied);
    FakeDesktop desktop;
    desktop.setScreens(screens, primary);
    Run run(desktop);
    Option1(&run.dialog(), 3)->click(); // twips
    Text1(&run.dialog(), box)->setText(typed);
    Command2(&run.dialog())->click();
    const platform::TwipGeometry &g = run.ruler().twips();
    const float edges[4] = {g.width(), g.height(), g.left(), g.top()};
    QCOMPARE(rules::boxText(edges[box]), applied);
    QCOMPARE(Text1(&run.dialog(), box)->text(), applied);
}

// On the second screen the editor stands at the mark, within that screen, and takes the desktop's length
// for its bound.
void TestScreens::keptInSight_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QPointF>("to");
    // A ruler of 5670 x 1134 twips, 15 twips to the pixel.
    const Screens one{{0, 0, 1920, 1080}};
    QTest::newRow("a pixel in at the right") << one << QRectF(px(1919), 0, 5670, 1134) << QPointF(px(1919), 0);
    QTest::newRow("on the right edge") << one << QRectF(px(1920), 0, 5670, 1134) << QPointF(px(1919), 0);
    QTest::newRow("less than a pixel in") << one << QRectF(px(1919) + 7, 0, 5670, 1134) << QPointF(px(1919), 0);
    QTest::newRow("far beyond the right") << one << QRectF(px(9000), 0, 5670, 1134) << QPointF(px(1919), 0);
    QTest::newRow("on the bottom edge") << one << QRectF(0, px(1080), 5670, 1134) << QPointF(0, px(1079));
    QTest::newRow("right end on the left edge") << one << QRectF(-5670, 0, 5670, 1134) << QPointF(15 - 5670, 0);
    QTest::newRow("bottom end on the top edge") << one << QRectF(0, -1134, 5670, 1134) << QPointF(0, 15 - 1134);
    QTest::newRow("beyond the bottom right corner")
        << one << QRectF(px(1920), px(1080), 5670, 1134) << QPointF(px(1919), px(1079));
    // On the second screen's edge, not on the desktop's: no pixel is on the first screen either.
    QTest::newRow("beyond a smaller screen's bottom")
        << kSmallerBeside << QRectF(px(2500), px(720), 5670, 1134) << QPointF(px(2500), px(719));
    QTest::newRow("a pixel on the lower screen of an L")
        << kLShape << QRectF(px(1279), px(1500), 5670, 1134) << QPointF(px(1279), px(1500));
}

// The least move that leaves one pixel of a window on a screen.
void TestScreens::keptInSight()
{
    QFETCH(Screens, screens);
    QFETCH(QRectF, window);
    QFETCH(QPointF, to);
    FakeDesktop desktop;
    desktop.setScreens(screens, 0);
    const platform::TwipRect r{float(window.x()), float(window.y()), float(window.width()), float(window.height())};
    const platform::TwipRect kept = desktop.screens().keptInSight(r, 15, 15);
    QCOMPARE(QPointF(kept.left, kept.top), to);
    QCOMPARE(QSizeF(kept.width, kept.height), window.size());
}

void TestScreens::editorOnTheMarksScreen()
{
    FakeDesktop desktop;
    desktop.setScreens(kSideBySide, 0);
    Run run(desktop);
    platform::TwipGeometry &g = run.ruler().twips();
    // 10 px left of the second screen's right edge; a mark 5000 twips from the ruler's start.
    g.moveTo(px(3840 - 378 - 10), px(500));
    MarkStore &marks = run.state().marks;
    marks.startPending();
    marks.followPending(5000, rules::markValueText(run.state(), 5000));
    marks.fixPending();
    marks.setCurrent(1);
    // Looked at from inside the editor's modal run, which its hiding ends whatever the checks find.
    bool opened = false;
    QMetaObject::invokeMethod(
        &run.editor(),
        [&] {
            opened = true;
            const auto close = qScopeGuard([&] { run.editor().hide(); });
            const float width = platform::outerWidthTwips(run.desktop, &run.editor());
            const float height = platform::outerHeightTwips(run.desktop, &run.editor());
            // The editor's right edge at the mark, above the ruler.
            QCOMPARE(run.editor().frameGeometry().topLeft(),
                     QPoint(platform::pixelsX(run.desktop, g.left() + 5000 - width),
                            platform::pixelsY(run.desktop, g.top() - height)));

            // 150 cm lies beyond the desktop, 57600 twips wide: 101.59 cm.
            Text1(&run.editor())->setText(QStringLiteral("150"));
            QCOMPARE(Text1(&run.editor())->text(), QStringLiteral("102"));
        },
        Qt::QueuedConnection);
    run.commands().marks.MnuMetkaEdit_Click();
    QVERIFY(opened);
}

void TestScreens::maximiseRefused_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("maximised") << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen);
}

// The window system makes the ruler fill the screen: the ruler takes back its own size and its own place.
void TestScreens::maximiseRefused()
{
    QFETCH(int, state);
    FakeDesktop desktop;
    desktop.setScreens(kSideBySide, 0);
    Run run(desktop);
    Form3 &ruler = run.ruler();
    platform::TwipGeometry &g = ruler.twips();
    g.moveTo(px(300), px(200));
    QCoreApplication::processEvents();
    const QRect before = ruler.geometry();
    // As a window manager maximises: the window fills the screen's area, then its state says so.
    ruler.windowHandle()->setGeometry(QRect(0, 0, 1920, 1080));
    ruler.setWindowState(Qt::WindowStates(state));
    QCoreApplication::processEvents();
    QCOMPARE(ruler.geometry(), before);
    QCOMPARE(QPointF(g.left(), g.top()), QPointF(px(300), px(200)));
    QVERIFY(!(ruler.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
}

void TestScreens::screensChange_data()
{
    QTest::addColumn<Screens>("before");
    QTest::addColumn<Screens>("after");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    const Screens one{{0, 0, 1920, 1080}};
    const Screens shrunk{{0, 0, 800, 600}};
    QTest::newRow("the screen shrinks") << one << shrunk << "geometry" << QPointF(px(1600), px(900))
                                        << QPointF(px(800) - 5670, px(600) - 1134);
    QTest::newRow("partly on the shrunk screen")
        << one << shrunk << "geometry" << QPointF(px(700), px(500)) << QPointF(px(700), px(500));
    QTest::newRow("the second screen removed")
        << kSideBySide << one << "removed" << QPointF(px(2500), px(500)) << QPointF(px(1920) - 5670, px(500));
    QTest::newRow("a screen added elsewhere") << shrunk << Screens{{0, 0, 800, 600}, {0, 600, 1920, 1080}} << "added"
                                              << QPointF(px(1600), px(900)) << QPointF(px(1600), px(900));
    QTest::newRow("shown from the icon") << one << shrunk << "shown" << QPointF(px(1600), px(900))
                                         << QPointF(px(800) - 5670, px(600) - 1134);
}

// After a change of the screens, and when it is shown again, a ruler on no screen comes onto the nearest
// one, and the boxes follow.
void TestScreens::screensChange()
{
    QFETCH(Screens, before);
    QFETCH(Screens, after);
    QFETCH(QString, reported);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    FakeDesktop desktop;
    desktop.setScreens(before, 0);
    Run run(desktop);
    platform::TwipGeometry &g = run.ruler().twips();
    g.moveTo(static_cast<float>(from.x()), static_cast<float>(from.y()));
    run.ruler().UpdateMeResize();
    desktop.setScreens(after, 0);
    // The platform's reports, as a real change of the screens sends them.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (reported == u"geometry")
        emit screen->geometryChanged(screen->geometry());
    else if (reported == u"removed")
        emit qGuiApp->screenRemoved(screen);
    else if (reported == u"added")
        emit qGuiApp->screenAdded(screen);
    else
        run.ruler().MeShow();
    QCOMPARE(QPointF(g.left(), g.top()), to);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText(g.left() * run.state().UnitsPerTwipX));
    QCOMPARE(Text1(&run.dialog(), 3)->text(), rules::boxText(g.top() * run.state().UnitsPerTwipY));
}

void TestScreens::windowsFollowTheScreens_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // The second screen goes: a window wholly on it comes onto the first with its far end against the
    // first's right edge; one that reaches onto the first stays.
    QTest::newRow("parameters dialog on the second screen") << "Form2" << QPoint(2500, 300) << QPoint(1920, 300);
    QTest::newRow("parameters dialog across both") << "Form2" << QPoint(1800, 300) << QPoint(1800, 300);
    QTest::newRow("About box on the second screen") << "Form7" << QPoint(3000, 100) << QPoint(1920, 100);
    // A window the window manager does not place stands where its holder puts it: the notification icon's
    // window is embedded in the tray host's slot, its position the slot's own (Qt makes it with these flags).
    QTest::newRow("window that bypasses the window manager") << "bypass" << QPoint(2500, 300) << QPoint(2500, 300);
}

// When a screen goes, every shown window of the program comes back onto a remaining one, as the ruler does.
void TestScreens::windowsFollowTheScreens()
{
    QFETCH(QString, window);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    FakeDesktop desktop;
    desktop.setScreens(kSideBySide, 0);
    Run run(desktop);
    std::optional<Form7> box;
    std::optional<QWidget> held;
    QWidget *shown = &run.dialog();
    if (window == u"Form7")
        shown = &box.emplace(run.desktop, QStringLiteral("/usr/bin/tesmar"), &run.ruler());
    else if (window == u"bypass")
        shown = &held.emplace(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    shown->move(from);
    QTRY_COMPARE(shown->frameGeometry().topLeft(), from);
    const int width = shown->frameGeometry().width();

    desktop.setScreens(Screens{{0, 0, 1920, 1080}}, 0);
    emit qGuiApp->screenRemoved(QGuiApplication::primaryScreen());
    // `to` gives the right edge where the window comes back against the screen's edge.
    const QPoint expected = to.x() == 1920 ? QPoint(1920 - width, to.y()) : to;
    QTRY_COMPARE(shown->frameGeometry().topLeft(), expected);
}

void TestScreens::desktopBounds_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("side by side") << kSideBySide << QRect(0, 0, 3840, 1080);
    QTest::newRow("an L: the lower screen narrower") << kLShape << QRect(0, 0, 1920, 2104);
    // The first screen given is not the leftmost: the left edge comes from the second, the right from the first.
    QTest::newRow("left of the origin") << kLeftOfOrigin << QRect(-1920, 0, 3840, 1080);
    // Each axis from another screen: left and top from the second, right from the first, bottom from both.
    QTest::newRow("above and left") << Screens{{0, 0, 1920, 1080}, {-1280, -1024, 1280, 1024}}
                                    << QRect(-1280, -1024, 3200, 2104);
    // Top and right from the second screen, left from the first, bottom from the second: 800 - 100.
    QTest::newRow("beside, taller both ways")
        << Screens{{0, 0, 800, 600}, {800, -100, 640, 800}} << QRect(0, -100, 1440, 800);
}

// The desktop's limits, axis by axis, whatever order the screens come in.
void TestScreens::desktopBounds()
{
    QFETCH(Screens, screens);
    QFETCH(QRect, bounds);
    QCOMPARE(pixelsOf(screensOf(screens, 0).bounds()), bounds);
}

void TestScreens::theGivenPrimary_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<QRect>("primaryRect");
    QTest::newRow("the first") << kSmallerBeside << 0 << QRect(0, 0, 1920, 1080);
    QTest::newRow("the second, smaller") << kSmallerBeside << 1 << QRect(1920, 0, 1280, 720);
    QTest::newRow("left of the origin") << kLeftOfOrigin << 1 << QRect(-1920, 0, 1920, 1080);
}

// The platform's primary screen is the screens' primary, and the one whose size the screen's metrics give.
void TestScreens::theGivenPrimary()
{
    QFETCH(Screens, screens);
    QFETCH(int, primary);
    QFETCH(QRect, primaryRect);
    FakeDesktop desktop;
    desktop.setScreens(screens, primary);
    QCOMPARE(pixelsOf(desktop.screens().primaryRect()), primaryRect);
    QCOMPARE(desktop.screen().widthTwips, px(primaryRect.width()));
    QCOMPARE(desktop.screen().heightTwips, px(primaryRect.height()));
}

void TestScreens::broughtOnto_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // A horizontal ruler, 378 x 76 px. A ruler that only touches a screen's edge has no part on it.
    QTest::newRow("on a screen: stays") << kSideBySide << 0 << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("one pixel over the right edge: stays") << kSideBySide << 0 << QPoint(3839, 100) << QPoint(3839, 100);
    // 3840 - 378 = 3462; 1080 - 76 = 1004.
    QTest::newRow("touching the right edge from outside") << kSideBySide << 0 << QPoint(3840, 100) << QPoint(3462, 100);
    QTest::newRow("touching the left edge from outside") << kSideBySide << 0 << QPoint(-378, 100) << QPoint(0, 100);
    QTest::newRow("touching the bottom edge from outside")
        << kSideBySide << 0 << QPoint(2000, 1080) << QPoint(2000, 1004);
    QTest::newRow("touching the top edge from outside") << kSideBySide << 0 << QPoint(500, -76) << QPoint(500, 0);
    QTest::newRow("beyond a corner") << kSideBySide << 0 << QPoint(4000, 2000) << QPoint(3462, 1004);
    // Below the narrower lower screen of the L, and right of it: onto that screen, 1280 - 378 = 902 and
    // 2104 - 76 = 2028.
    QTest::newRow("below and right of the L's lower screen") << kLShape << 0 << QPoint(1500, 2200) << QPoint(902, 2028);
    // Between two screens 1000 px apart, 311 px from each (1311 ... 1689): the primary takes it.
    const Screens apart{{0, 0, 1000, 1000}, {2000, 0, 1000, 1000}};
    QTest::newRow("equally near, the first primary") << apart << 0 << QPoint(1311, 500) << QPoint(622, 500);
    QTest::newRow("equally near, the second primary") << apart << 1 << QPoint(1311, 500) << QPoint(2000, 500);
    // One pixel nearer the second screen.
    QTest::newRow("nearer the other screen") << apart << 0 << QPoint(1312, 500) << QPoint(2000, 500);
    // Nearer the screen below (1300 - (1200 + 76) = 24 px under the ruler's bottom) than the one left of it
    // (1200 - 1150 = 50 px); from the ruler's top the lower one would be 100 px away.
    const Screens belowAndBeside{{0, 0, 1150, 2000}, {1160, 1300, 1000, 1000}};
    QTest::newRow("a screen below nearer than one beside")
        << belowAndBeside << 0 << QPoint(1200, 1200) << QPoint(1200, 1300);
}

// A ruler with no part on any screen comes onto the nearest one, inside the edges it missed.
void TestScreens::broughtOnto()
{
    QFETCH(Screens, screens);
    QFETCH(int, primary);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const platform::TwipRect window = twips(QRect(from, QSize(378, 76)));
    QCOMPARE(pixelsOf(screensOf(screens, primary).broughtOnto(window)), QRect(to, QSize(378, 76)));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
