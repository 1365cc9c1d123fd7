// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ruler window on the offscreen platform: start-up, layout, pointer and keyboard.
#include "Fixture.h"

#include "platform/TrayIcon.h"
#include "state/NumberText.h"

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

class TestRuler : public QObject {
    Q_OBJECT
private slots:
    void startUpGeometry_data();
    void startUpGeometry();
    void orientationSwitchKeepsLength();
    void turnedThroughLateAnswers_data();
    void turnedThroughLateAnswers();
    void minimumSizeSnapsBack_data();
    void minimumSizeSnapsBack();
    void lengthBeyond16Bits();
    void dragKeepsGrabbedPoint();
    void dragStopsWhileModifierHeld();
    void gripStretches();
    void outsideResizeAdopted_data();
    void outsideResizeAdopted();
    void sizeHintsHoldTheSize_data();
    void sizeHintsHoldTheSize();
    void sizeHintsFreeTheLengthForTheCompositor_data();
    void sizeHintsFreeTheLengthForTheCompositor();
    void nudge_data();
    void nudge();
    void keyboardOnScreenCheck_data();
    void keyboardOnScreenCheck();
    void keepOnScreenAfterLayout();
    void keepOnScreenAtItsBoundary_data();
    void keepOnScreenAtItsBoundary();
    void windowManagerPlacementAdopted_data();
    void windowManagerPlacementAdopted();
    void enterOpensDialogBesideRuler();
    void doubleClick();
    void rightClickMenus();
    void hoverWithoutMarksHidesReadout();
    void geometryBoxesFollowUnit();
};

void TestRuler::startUpGeometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::newRow("horizontal") << int(rules::Orientation::Horizontal) << 5670.0f << 1134.0f;
    QTest::newRow("vertical") << int(rules::Orientation::Vertical) << 1134.0f << 5670.0f;
}

void TestRuler::startUpGeometry()
{
    QFETCH(int, orientation);
    QFETCH(float, width);
    QFETCH(float, height);
    Run run(static_cast<rules::Orientation>(orientation));
    const platform::TwipGeometry &g = run.ruler().twips();
    // The second layout makes the length equal the thickness and the minimum raises it again.
    QCOMPARE(g.width(), width);
    QCOMPARE(g.height(), height);
    const platform::ScreenMetrics screen = run.desktop.screen();
    QCOMPARE(g.left(), (screen.widthTwips - width) / 2);
    QCOMPARE(g.top(), (screen.heightTwips - height) / 2);
    // 15 twips per pixel at 96 DPI: 378 x 76 pixels for 10 x 2 cm.
    QCOMPARE(run.ruler().size(), QSize(platform::pixelsX(run.desktop, width), platform::pixelsY(run.desktop, height)));

    const bool horizontal = orientation == int(rules::Orientation::Horizontal);
    QCOMPARE(run.state().fHorizontal, horizontal);
    QCOMPARE(run.commands().MnuFileHor->isChecked(), horizontal);
    QCOMPARE(run.commands().MnuFileVer->isChecked(), !horizontal);
    QCOMPARE(Option2(&run.dialog(), 0)->isChecked(), horizontal);
    QCOMPARE(Text1(&run.dialog(), 0)->isEnabled(), horizontal);
    QCOMPARE(Text1(&run.dialog(), 1)->isEnabled(), !horizontal);
    // The boxes read the exact twips: 10 and 2 cm.
    QCOMPARE(Text1(&run.dialog(), horizontal ? 0 : 1)->text(), QStringLiteral("10"));
    QCOMPARE(Text1(&run.dialog(), horizontal ? 1 : 0)->text(), QStringLiteral("2"));
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText(g.left() * run.state().UnitsPerTwipX));
    QCOMPARE(Text1(&run.dialog(), 3)->text(), rules::boxText(g.top() * run.state().UnitsPerTwipY));
    QCOMPARE(run.state().ScalePercent, 100);
    QCOMPARE(Text2(&run.dialog())->text(), QStringLiteral("100"));
    QVERIFY(run.dialog().isHidden());
    QVERIFY(Label11(&run.ruler())->isHidden());
    QCOMPARE(run.ruler().rulerShown(), true);
}

void TestRuler::orientationSwitchKeepsLength()
{
    Run run;
    run.ruler().twips().setWidth(8000);
    run.commands().MnuFileVer->trigger();
    QCOMPARE(run.ruler().twips().width(), 1134.0f);
    QCOMPARE(run.ruler().twips().height(), 8000.0f);
    QVERIFY(run.commands().MnuFileVer->isChecked());
    QVERIFY(!run.commands().MnuFileHor->isChecked());
    // Check marks: an item of an exclusive group is drawn with a radio mark instead.
    for (const QAction *item : {run.commands().MnuFileHor, run.commands().MnuFileVer})
        QVERIFY(!item->actionGroup() || !item->actionGroup()->isExclusive());
    QVERIFY(Option2(&run.dialog(), 1)->isChecked());
    QVERIFY(!Image1(&run.ruler())->isEnabled());
    QVERIFY(Image2(&run.ruler())->isEnabled());
    // The item already checked changes nothing.
    run.commands().MnuFileVer->trigger();
    QVERIFY(run.commands().MnuFileVer->isChecked());
    QCOMPARE(run.ruler().twips().height(), 8000.0f);
    // The dialog's style option runs the same command.
    Option2(&run.dialog(), 0)->click();
    QCOMPARE(run.ruler().twips().width(), 8000.0f);
    QCOMPARE(run.ruler().twips().height(), 1134.0f);
    QVERIFY(run.commands().MnuFileHor->isChecked());
    QVERIFY(!run.commands().MnuFileVer->isChecked());
}

namespace {
// Stands in for a window manager that answers the ruler's sizes as recorded on X11: the platform's own
// answers (each size at once) are held back, and the recorded ones come instead, to the toolkit's window
// and, with `handedOn`, on to the widget too, as Qt hands an answer on once it has read a later size of the
// window than the widget's.
class RecordedAnswers final : public QObject {
public:
    explicit RecordedAnswers(Form3 &ruler) : m_ruler(ruler) { ruler.windowHandle()->installEventFilter(this); }

    void answer(QSize size, bool handedOn)
    {
        m_answering = true;
        QResizeEvent report(size, m_ruler.windowHandle()->size());
        QSpontaneKeyEvent::setSpontaneous(&report);
        QCoreApplication::instance()->notify(m_ruler.windowHandle(), &report);
        m_answering = false;
        if (!handedOn)
            return;
        QResizeEvent copy(size, m_ruler.size());
        QSpontaneKeyEvent::setSpontaneous(&copy);
        QCoreApplication::instance()->notify(&m_ruler, &copy);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Resize && !m_answering; }

private:
    Form3 &m_ruler;
    bool m_answering = false;
};
} // namespace

void TestRuler::turnedThroughLateAnswers_data()
{
    // A turn asks for three sizes: the thickness squared (0), the least length (1), the ruler's own length
    // (2). Which of them the window manager answers, as recorded on X11.
    QTest::addColumn<QList<int>>("answered");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("each one") << QList<int>{0, 1, 2} << false;
    QTest::newRow("the first and the last, handed on to the widget") << QList<int>{0, 2} << true;
    QTest::newRow("the last alone") << QList<int>{2} << false;
}

// A ruler longer than the least length, turned upright and back, keeps its length whichever of the sizes
// on the way the window manager answers, however late: none of those answers is the window manager's own.
void TestRuler::turnedThroughLateAnswers()
{
    QFETCH(QList<int>, answered);
    QFETCH(bool, handedOn);
    Run run;
    Form3 &ruler = run.ruler();
    const platform::TwipGeometry &g = ruler.twips();
    const float length = 528 * tppX();
    ruler.twips().setWidth(length);
    QCoreApplication::processEvents();
    const int thick = qRound(rules::kThickness / tppX());
    const int lengths[] = {thick, qRound(rules::kMinLength / tppX()), 528};
    const Module1 &s = run.state();
    RecordedAnswers windowManager(ruler);
    for (const bool upright : {true, false}) {
        (upright ? run.commands().MnuFileVer : run.commands().MnuFileHor)->trigger();
        QCoreApplication::processEvents();
        for (const int i : answered) {
            const int l = lengths[i];
            windowManager.answer(upright ? QSize(thick, l) : QSize(l, thick), handedOn);
        }
        QCoreApplication::processEvents();
        const QSizeF twips = upright ? QSizeF(rules::kThickness, length) : QSizeF(length, rules::kThickness);
        QCOMPARE(QSizeF(g.width(), g.height()), twips);
        QCOMPARE(ruler.size(), upright ? QSize(thick, 528) : QSize(528, thick));
        QCOMPARE(Text1(&run.dialog(), 0)->text(), rules::boxText(g.width() * s.UnitsPerTwipX));
        QCOMPARE(Text1(&run.dialog(), 1)->text(), rules::boxText(g.height() * s.UnitsPerTwipY));
    }
}

void TestRuler::minimumSizeSnapsBack_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(rules::Orientation::Horizontal);
    QTest::newRow("vertical") << int(rules::Orientation::Vertical);
}

void TestRuler::minimumSizeSnapsBack()
{
    QFETCH(int, orientation);
    Run run(static_cast<rules::Orientation>(orientation));
    platform::TwipGeometry &g = run.ruler().twips();
    const bool horizontal = run.state().fHorizontal;
    if (horizontal)
        g.setWidth(3000);
    else
        g.setHeight(3000);
    QCOMPARE(horizontal ? g.width() : g.height(), 5670.0f);
    if (horizontal)
        g.setHeight(500);
    else
        g.setWidth(500);
    QCOMPARE(horizontal ? g.height() : g.width(), 1134.0f);
    QCOMPARE(Text1(&run.dialog(), horizontal ? 0 : 1)->text(), QStringLiteral("10"));
}

void TestRuler::lengthBeyond16Bits()
{
    Run run;
    run.ruler().twips().setWidth(40000);
    run.commands().windows.MnuFileVer_Click();
    QCOMPARE(run.ruler().twips().height(), 40000.0f);
    run.commands().windows.MnuFileHor_Click();
    QCOMPARE(run.ruler().twips().width(), 40000.0f);
}

void TestRuler::dragKeepsGrabbedPoint()
{
    Run run;
    Form3 &ruler = run.ruler();
    const float left = ruler.twips().left();
    const float top = ruler.twips().top();
    sendMouse(&ruler, QEvent::MouseButtonPress, {1500, 600}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&ruler, QEvent::MouseMove, {1500 + 300, 600 + 150}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().left(), left + 300);
    QCOMPARE(ruler.twips().top(), top + 150);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText((left + 300) * run.state().UnitsPerTwipX));
    sendMouse(&ruler, QEvent::MouseButtonRelease, {1500, 600}, Qt::LeftButton, Qt::NoButton);
    // Released, the drag is over: a move with the button reported down again moves nothing.
    sendMouse(&ruler, QEvent::MouseMove, {1500 + 600, 600}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().left(), left + 300);
}

void TestRuler::dragStopsWhileModifierHeld()
{
    Run run;
    Form3 &ruler = run.ruler();
    sendMouse(&ruler, QEvent::MouseButtonPress, {1500, 600}, Qt::LeftButton, Qt::LeftButton);
    const float left = ruler.twips().left();
    sendMouse(&ruler, QEvent::MouseMove, {1800, 600}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ruler.twips().left(), left);
    // Ctrl let go: the drag goes on from where the window is.
    sendMouse(&ruler, QEvent::MouseMove, {1800, 600}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().left(), left + 300);
    // Two buttons together run the hover test instead.
    sendMouse(&ruler, QEvent::MouseMove, {1600, 600}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(ruler.twips().left(), left + 300);
}

void TestRuler::gripStretches()
{
    Run run;
    Form3 &ruler = run.ruler();
    QVERIFY(Image1(&ruler)->isEnabled());
    QVERIFY(!Image2(&ruler)->isEnabled());
    // The grip's left edge is 100 twips inside the window's right end, on the first pixel not before it:
    // 5570 / 15 = 371.33, so pixel 372.
    QCOMPARE(Image1(&ruler)->x(), 372);
    sendMouse(Image1(&ruler), QEvent::MouseButtonPress, {60, 300}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(Image1(&ruler), QEvent::MouseMove, {60 + 1500, 300}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().width(), 5670.0f + 1500);
    QCOMPARE(Image1(&ruler)->x(), 472); // 7070 / 15 = 471.33
    // Below the minimum it snaps back to 10 cm.
    sendMouse(Image1(&ruler), QEvent::MouseMove, {60 - 4000, 300}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().width(), 5670.0f);
    sendMouse(Image1(&ruler), QEvent::MouseButtonRelease, {60, 300}, Qt::LeftButton, Qt::NoButton);
    // Released, and after a right press on the grip: a move with the left button stretches nothing.
    sendMouse(Image1(&ruler), QEvent::MouseMove, {60 + 1500, 300}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().width(), 5670.0f);
    sendMouse(Image1(&ruler), QEvent::MouseButtonPress, {60, 300}, Qt::RightButton, Qt::RightButton);
    sendMouse(Image1(&ruler), QEvent::MouseMove, {60 + 1500, 300}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(ruler.twips().width(), 5670.0f);
}

void TestRuler::outsideResizeAdopted_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("across");
    QTest::addColumn<float>("expected");
    const int horizontal = int(rules::Orientation::Horizontal);
    const int vertical = int(rules::Orientation::Vertical);
    // 478 px * 15 twips; 300 px is below the minimum of 10 cm (5670 twips = 378 px). Across the ruler 76 px
    // is its own thickness of 2 cm (1134 twips).
    QTest::newRow("horizontal, longer") << horizontal << 478 << 76 << 7170.0f;
    QTest::newRow("vertical, longer") << vertical << 478 << 76 << 7170.0f;
    QTest::newRow("horizontal, below the minimum") << horizontal << 300 << 76 << 5670.0f;
    QTest::newRow("vertical, below the minimum") << vertical << 300 << 76 << 5670.0f;
    // Any other thickness is asked back; the length is still adopted: a slab short of the 800 x 600 screen
    // (which would count as a maximise), 700 px * 15 = 10500 twips, 550 px * 15 = 8250 twips.
    QTest::newRow("horizontal, a slab") << horizontal << 700 << 500 << 10500.0f;
    QTest::newRow("vertical, a slab") << vertical << 550 << 500 << 8250.0f;
    QTest::newRow("horizontal, thinner") << horizontal << 478 << 40 << 7170.0f;
    QTest::newRow("vertical, thicker, below the minimum") << vertical << 300 << 77 << 5670.0f;
}

// Right after start-up the window system resizes the ruler, as a compositor does when it carries the stretch
// itself, or a window manager's keys: the length is adopted, the boxes show it, and the minimum still holds;
// the thickness is the ruler's own, and the window is asked for it again.
void TestRuler::outsideResizeAdopted()
{
    QFETCH(int, orientation);
    QFETCH(int, pixels);
    QFETCH(int, across);
    QFETCH(float, expected);
    Run run(static_cast<rules::Orientation>(orientation));
    Form3 &ruler = run.ruler();
    const bool horizontal = run.state().fHorizontal;
    const platform::TwipGeometry &g = ruler.twips();
    QSignalSpy shown(&ruler, &Form3::geometryShown);
    windowSystemResizes(&ruler, horizontal ? QSize(pixels, across) : QSize(across, pixels));
    QCoreApplication::processEvents();
    QCOMPARE(horizontal ? g.width() : g.height(), expected);
    QCOMPARE(horizontal ? g.height() : g.width(), 1134.0f);
    const QSize own(qRound((horizontal ? expected : 1134.0f) / tppX()),
                    qRound((horizontal ? 1134.0f : expected) / tppY()));
    QCOMPARE(ruler.size(), own);
    const Module1 &s = run.state();
    QCOMPARE(Text1(&run.dialog(), horizontal ? 0 : 1)->text(),
             rules::boxText(expected * (horizontal ? s.UnitsPerTwipX : s.UnitsPerTwipY)));
    QCOMPARE(Text1(&run.dialog(), horizontal ? 1 : 0)->text(), QStringLiteral("2"));
    // The boxes never showed the thickness the window system gave.
    for (const QList<QVariant> &args : shown)
        QCOMPARE(args.at(horizontal ? 1 : 0).toFloat(), 1134.0f);
    // The window manager is told the size stays as it is.
    QCOMPARE(ruler.minimumSize(), own);
    QCOMPARE(ruler.maximumSize(), own);
}

void TestRuler::sizeHintsHoldTheSize_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("none") << "none";
    QTest::newRow("stretched by the grip") << "grip";
    QTest::newRow("upright") << "upright";
    QTest::newRow("upright, then back") << "back";
    QTest::newRow("length applied") << "apply";
    QTest::newRow("hidden and shown") << "hide";
}

// The least and the greatest size of the window, which the window manager reads as its size hints, are its
// own size after every change: a window of fixed size, which tiling window managers float. Each change the
// program asks for gets through them.
void TestRuler::sizeHintsHoldTheSize()
{
    QFETCH(QString, change);
    Run run;
    Form3 &ruler = run.ruler();
    float width = 5670.0f, height = 1134.0f;
    if (change == u"grip") {
        sendMouse(Image1(&ruler), QEvent::MouseButtonPress, {60, 300}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(Image1(&ruler), QEvent::MouseMove, {60 + 1500, 300}, Qt::NoButton, Qt::LeftButton);
        sendMouse(Image1(&ruler), QEvent::MouseButtonRelease, {60 + 1500, 300}, Qt::LeftButton, Qt::NoButton);
        width += 1500;
    } else if (change == u"upright" || change == u"back") {
        ruler.twips().setWidth(8000);
        run.commands().MnuFileVer->trigger();
        width = 1134.0f, height = 8000.0f;
        if (change == u"back") {
            run.commands().MnuFileHor->trigger();
            std::swap(width, height);
        }
    } else if (change == u"apply") {
        Text1(&run.dialog(), 0)->setText(QStringLiteral("15"));
        Command2(&run.dialog())->click();
        width = 15 * 567.0f;
    } else if (change == u"hide") {
        run.desktop.notificationArea = true;
        run.commands().MnuTrayHide->trigger();
        QVERIFY(ruler.isHidden());
        run.commands().MnuTrayShow->trigger();
        QVERIFY(ruler.isVisible());
    }
    QCOMPARE(ruler.twips().width(), width);
    QCOMPARE(ruler.twips().height(), height);
    const QSize own(qRound(width / tppX()), qRound(height / tppY()));
    QCOMPARE(ruler.size(), own);
    QCOMPARE(ruler.minimumSize(), own);
    QCOMPARE(ruler.maximumSize(), own);
}

void TestRuler::sizeHintsFreeTheLengthForTheCompositor_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(rules::Orientation::Horizontal);
    QTest::newRow("vertical") << int(rules::Orientation::Vertical);
}

// Where the compositor carries the stretch a press on the grip hands it, it keeps to the size hints: they
// leave the length free from its minimum up while it stretches, and hold the whole size again once the program
// resizes the ruler itself.
void TestRuler::sizeHintsFreeTheLengthForTheCompositor()
{
    QFETCH(int, orientation);
    FakeDesktop desktop;
    desktop.compositorStretches = true;
    Run run(desktop, static_cast<rules::Orientation>(orientation));
    Form3 &ruler = run.ruler();
    const bool horizontal = run.state().fHorizontal;
    QWidget *grip = horizontal ? Image1(&ruler) : Image2(&ruler);
    sendMouse(grip, QEvent::MouseButtonPress, {60, 60}, Qt::LeftButton, Qt::LeftButton);
    const auto along = [horizontal](int length, int thickness) {
        return horizontal ? QSize(length, thickness) : QSize(thickness, length);
    };
    // 5670 twips = 378 px, 1134 twips = 76 px.
    QCOMPARE(ruler.minimumSize(), along(378, 76));
    QCOMPARE(ruler.maximumSize(), along(QWIDGETSIZE_MAX, 76));
    // The compositor's stretch comes back as resizes from the window system.
    for (const int length : {420, 478}) {
        ruler.windowHandle()->resize(along(length, 76));
        QCoreApplication::processEvents();
        QCOMPARE(ruler.size(), along(length, 76));
        QCOMPARE(ruler.maximumSize(), along(QWIDGETSIZE_MAX, 76));
    }
    QCOMPARE(horizontal ? ruler.twips().width() : ruler.twips().height(), 478 * 15.0f);
    // The orientation command lays the ruler out again: a change of size the program asks for.
    if (horizontal)
        run.commands().MnuFileVer->trigger();
    else
        run.commands().MnuFileHor->trigger();
    QCOMPARE(ruler.minimumSize(), ruler.size());
    QCOMPARE(ruler.maximumSize(), ruler.size());
    QCOMPARE(ruler.size(), horizontal ? QSize(76, 478) : QSize(478, 76));
}

void TestRuler::nudge_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    const float x = tppX();
    const float y = tppY();
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 10 * x << 0.0f;
    QTest::newRow("ctrl+right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << x << 0.0f;
    QTest::newRow("shift+right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 0.0f << 0.0f;
    QTest::newRow("alt+right") << int(Qt::Key_Right) << int(Qt::AltModifier) << 0.0f << 0.0f;
    QTest::newRow("ctrl+alt+left") << int(Qt::Key_Left) << int(Qt::ControlModifier | Qt::AltModifier) << 0.0f << 0.0f;
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << -10 * x << 0.0f;
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 0.0f << -10 * y;
    QTest::newRow("ctrl+down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 0.0f << y;
}

void TestRuler::nudge()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(float, dx);
    QFETCH(float, dy);
    Run run;
    platform::TwipGeometry &g = run.ruler().twips();
    const float left = g.left();
    const float top = g.top();
    QTest::keyClick(&run.ruler(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(g.left(), left + dx);
    QCOMPARE(g.top(), top + dy);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText(g.left() * run.state().UnitsPerTwipX));
}

void TestRuler::keyboardOnScreenCheck_data()
{
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("expectedLeft");
    const float W = FakeDesktop().screen().widthTwips;
    QTest::newRow("beyond the right edge") << W + 10 << W - 5670;
    QTest::newRow("10 twips inside the right edge") << W - 10 << W - 10;
    QTest::newRow("wholly left, by one twip") << -5670.0f - 1 << 0.0f;
    QTest::newRow("exactly its width left") << -5670.0f << -5670.0f;
}

void TestRuler::keyboardOnScreenCheck()
{
    QFETCH(float, left);
    QFETCH(float, expectedLeft);
    Run run;
    platform::TwipGeometry &g = run.ruler().twips();
    g.setLeft(left);
    // Any key, a letter too.
    QTest::keyClick(&run.ruler(), Qt::Key_A);
    QCOMPARE(g.left(), expectedLeft);
}

void TestRuler::keepOnScreenAfterLayout()
{
    Run run;
    platform::TwipGeometry &g = run.ruler().twips();
    const float W = run.desktop.screen().widthTwips;
    g.setLeft(-6000);
    run.commands().windows.MnuFileVer_Click();
    QCOMPARE(g.left(), 0.0f);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), QStringLiteral("0"));
    // Between the screen's right edge and that edge plus the ruler's width it stays off screen.
    g.setLeft(W + 1000);
    run.commands().windows.MnuFileHor_Click();
    QCOMPARE(g.left(), W + 1000);
}

void TestRuler::keepOnScreenAtItsBoundary_data()
{
    QTest::addColumn<bool>("alongX");
    QTest::addColumn<float>("edge");
    QTest::addColumn<float>("expectedEdge");
    const platform::ScreenMetrics screen = FakeDesktop().screen();
    const float W = screen.widthTwips;
    const float H = screen.heightTwips;
    // A horizontal ruler of 5670 x 1134 twips. Beyond the right (bottom) edge it comes back only when its
    // left (top) edge lies more than its own size past the screen's edge; it is pulled back to 0 only when
    // it lies wholly left of (above) the screen.
    QTest::newRow("left at screen width + width") << true << W + 5670 << W + 5670;
    QTest::newRow("left 1 twip further") << true << W + 5671 << W - 5670;
    QTest::newRow("left at -width") << true << -5670.0f << -5670.0f;
    QTest::newRow("left 1 twip further left") << true << -5671.0f << 0.0f;
    QTest::newRow("top at screen height + height") << false << H + 1134 << H + 1134;
    QTest::newRow("top 1 twip further") << false << H + 1135 << H - 1134;
    QTest::newRow("top at -height") << false << -1134.0f << -1134.0f;
    QTest::newRow("top 1 twip further up") << false << -1135.0f << 0.0f;
}

void TestRuler::keepOnScreenAtItsBoundary()
{
    QFETCH(bool, alongX);
    QFETCH(float, edge);
    QFETCH(float, expectedEdge);
    Run run;
    platform::TwipGeometry &g = run.ruler().twips();
    const float otherEdge = alongX ? g.top() : g.left();
    alongX ? g.setLeft(edge) : g.setTop(edge);
    // A layout in the same orientation keeps the size and ends with the on-screen check.
    run.ruler().MeResize(run.state().fHorizontal);
    QCOMPARE(g.width(), 5670.0f);
    QCOMPARE(g.height(), 1134.0f);
    QCOMPARE(alongX ? g.left() : g.top(), expectedEdge);
    QCOMPARE(alongX ? g.top() : g.left(), otherEdge);
}

namespace {
// Stands in for the window manager: the window system reports the ruler at `pixels`, where the window
// manager keeps it instead of where it was asked to go. What the platform has yet to report comes first.
void windowManagerPlaces(Form3 &ruler, QPoint pixels)
{
    QCoreApplication::processEvents();
    QMoveEvent event(pixels, ruler.pos());
    // As the window system's events come: notify() keeps the event spontaneous, sendEvent() would not.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(ruler.windowHandle(), &event);
}
} // namespace

void TestRuler::windowManagerPlacementAdopted_data()
{
    QTest::addColumn<QString>("asked");
    QTest::newRow("by the arrow keys") << "keys";
    QTest::newRow("by a drag") << "drag";
    QTest::newRow("by Apply") << "apply";
}

// A ruler asked to stand 13 px inside the screen's right edge is kept by the window manager with 43 px on
// the screen, and then held there against every further Right.
void TestRuler::windowManagerPlacementAdopted()
{
    QFETCH(QString, asked);
    Run run;
    Form3 &ruler = run.ruler();
    platform::TwipGeometry &g = run.ruler().twips();
    const platform::ScreenMetrics screen = run.desktop.screen();
    const float top = g.top();
    const float askedLeft = screen.widthTwips - 13 * tppX();
    if (asked == u"keys") {
        g.setLeft(askedLeft - 10 * tppX());
        QTest::keyClick(&ruler, Qt::Key_Right);
    } else if (asked == u"drag") {
        sendMouse(&ruler, QEvent::MouseButtonPress, {150, 600}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(&ruler, QEvent::MouseMove, {150 + askedLeft - g.left(), 600}, Qt::NoButton, Qt::LeftButton);
    } else {
        Text1(&run.dialog(), 2)->setText(rules::boxText(askedLeft * run.state().UnitsPerTwipX));
        Command2(&run.dialog())->click();
    }
    QCOMPARE(g.left(), askedLeft);

    const QPoint held(platform::pixelsX(run.desktop, screen.widthTwips) - 43, ruler.pos().y());
    windowManagerPlaces(ruler, held);
    QCOMPARE(g.left(), held.x() * tppX());
    QCOMPARE(g.top(), top);
    QCOMPARE(Text1(&run.dialog(), 2)->text(), rules::boxText(g.left() * run.state().UnitsPerTwipX));
    QCOMPARE(Text1(&run.dialog(), 3)->text(), rules::boxText(top * run.state().UnitsPerTwipY));
    if (asked == u"drag")
        sendMouse(&ruler, QEvent::MouseButtonRelease, {150, 600}, Qt::LeftButton, Qt::NoButton);

    // Each Right asks for 10 px more and is refused: the keyboard's check never finds the ruler wholly
    // beyond the edge and never brings it back.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(&ruler, Qt::Key_Right);
        windowManagerPlaces(ruler, held);
        QCOMPARE(g.left(), held.x() * tppX());
    }

    // Moves granted as asked read back exactly, however many are on their way (a held key's repeats come
    // faster than the answers): half a centimetre is 18.9 px.
    for (int i = 1; i <= 40; ++i)
        g.moveTo(i * 283.5f, 1134);
    QCoreApplication::processEvents();
    QCOMPARE(g.left(), 40 * 283.5f);
    QCOMPARE(g.top(), 1134.0f);
}

void TestRuler::enterOpensDialogBesideRuler()
{
    Run run;
    QTest::keyClick(&run.ruler(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(run.dialog().isHidden());
    QTest::keyClick(&run.ruler(), Qt::Key_Return);
    QVERIFY(run.dialog().isVisible());
    const platform::TwipGeometry &g = run.ruler().twips();
    QCOMPARE(
        run.dialog().frameGeometry().topLeft(),
        QPoint(platform::pixelsX(run.desktop, g.left()), platform::pixelsY(run.desktop, g.top() + g.height() + 100)));
}

void TestRuler::doubleClick()
{
    Run run;
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {1500, 600}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonDblClick, {1500, 600}, Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    QVERIFY(run.dialog().isHidden());
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {1500, 600}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&run.ruler(), QEvent::MouseButtonRelease, {1500, 600}, Qt::LeftButton, Qt::NoButton);
    sendMouse(&run.ruler(), QEvent::MouseButtonDblClick, {1500, 600}, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(run.dialog().isVisible());
}

void TestRuler::rightClickMenus()
{
    Run run;
    QString shown;
    whenModal([&shown](QWidget *popup) {
        shown = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
    });
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {1500, 600}, Qt::RightButton, Qt::RightButton);
    QCOMPARE(shown, QStringLiteral("MnuFile"));
    const QStringList captions = [&] {
        QStringList list;
        for (QAction *a : run.commands().MnuFile->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    }();
    QCOMPARE(captions, (QStringList{u"&Очистить"_qs, u"-"_qs, u"&Новая линейка"_qs, u"-"_qs, u"&Горизонтальная"_qs,
                                    u"&Вертикальная"_qs, u"-"_qs, u"&Параметры..."_qs, u"-"_qs, u"&О Программе..."_qs,
                                    u"-"_qs, u"&Скрыть"_qs, u"-"_qs, u"В&ыход"_qs}));
}

void TestRuler::hoverWithoutMarksHidesReadout()
{
    Run run;
    Label11(&run.ruler())->show();
    hover(&run.ruler(), {1000, 500});
    QVERIFY(Label11(&run.ruler())->isHidden());
    QCOMPARE(currentRow(List1(&run.dialog())), -1);
}

void TestRuler::geometryBoxesFollowUnit()
{
    Run run;
    Option1(&run.dialog(), 1)->click();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Label2(&run.dialog(), i)->text(), QStringLiteral("мм"));
    QCOMPARE(Text1(&run.dialog(), 0)->text(), QStringLiteral("100"));
    QCOMPARE(Text1(&run.dialog(), 1)->text(), QStringLiteral("20"));
    Option1(&run.dialog(), 2)->click();
    // 5670 / 1440 = 3.9375 inches
    QCOMPARE(Text1(&run.dialog(), 0)->text(), QStringLiteral("3.9375"));
}

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
