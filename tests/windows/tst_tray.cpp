// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding to the notification icon and showing again, on the offscreen platform with a stand-in tray.
#include "Fixture.h"

#include "dialogs/about/Form7.h"
#include "platform/TrayIcon.h"
#include "shell/Tray.h"
#include "state/Units.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>

namespace {
struct TrayState {
    bool rulerShown;
    bool fVisible;
    bool showEnabled;
    bool hideEnabled;
    bool operator==(const TrayState &) const = default;
};

TrayState stateOf(Run &run)
{
    return {!run.ruler().isHidden(), run.ruler().rulerShown(), run.commands().MnuTrayShow->isEnabled(),
            run.commands().MnuTrayHide->isEnabled()};
}

// Counts the presses that reach a window.
class PressCounter final : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Mark 1 at `place` twips, fixed and listed as a click with Shift leaves it.
void addMark(Run &run, float place, const QString &text)
{
    Module1 &s = run.state();
    s.marks.startPending();
    s.marks.followPending(place, text);
    s.marks.fixPending();
    s.marks.setCurrent(1);
}

char *toString(const TrayState &s)
{
    return qstrdup(QStringLiteral("ruler %1 fVisible %2 show %3 hide %4")
                       .arg(s.rulerShown)
                       .arg(s.fVisible)
                       .arg(s.showEnabled)
                       .arg(s.hideEnabled)
                       .toUtf8()
                       .constData());
}
} // namespace

class TestTray : public QObject {
    Q_OBJECT
private slots:
    void stateTable();
    void leftPressToggles();
    void reasonToCode_data();
    void reasonToCode();
    void dispatch_data();
    void dispatch();
    void doubleClickTogglesOnce();
    void minimising_data();
    void minimising();
    void minimisedDialogOpensAgain_data();
    void minimisedDialogOpensAgain();
    void modalDialogsRefuseMinimising_data();
    void modalDialogsRefuseMinimising();
    void warningBoxRefusesMinimising();
    void iconWindowAnswersUnderModalBoxes_data();
    void iconWindowAnswersUnderModalBoxes();
    void leftPressWhileEditing_data();
    void leftPressWhileEditing();
    void iconWhileAboutBoxOpen();
    void noNotificationArea();
    void quietStart_data();
    void quietStart();
    void tooltipCut();
    void comebackLeavesFocus_data();
    void comebackLeavesFocus();
    void exitOrder_data();
    void exitOrder();
    void exitRemovesIconFirst();
};

void TestTray::stateTable()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    QCOMPARE(stateOf(run), (TrayState{true, true, true, true}));
    run.commands().windows.MnuFilePar_Click();
    run.commands().MnuTrayHide->trigger();
    QCOMPARE(stateOf(run), (TrayState{false, false, true, false}));
    QVERIFY(run.dialog().isHidden());
    QVERIFY(run.editor().isHidden());
    run.commands().MnuTrayShow->trigger();
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
    // The ruler comes back alone.
    QVERIFY(run.dialog().isHidden());
    // "Показать" on a shown ruler leaves it shown.
    run.commands().windows.MnuTrayShow_Click();
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
    // "Скрыть" of the ruler's own menu hides too.
    run.commands().MnuFileTray->trigger();
    QCOMPARE(stateOf(run), (TrayState{false, false, true, false}));
}

void TestTray::leftPressToggles()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    run.commands().windows.MnuFilePar_Click();
    run.commands().TrayMessage(platform::kTrayLeftDown);
    QVERIFY(run.ruler().isHidden());
    QVERIFY(run.dialog().isHidden());
    run.commands().TrayMessage(platform::kTrayLeftDown);
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(run.dialog().isHidden());
}

void TestTray::reasonToCode_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("focusSettling");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("codesOnceSettled");
    QTest::newRow("Trigger is a left press")
        << int(QSystemTrayIcon::Trigger) << false << QList<int>{513} << QList<int>{513};
    QTest::newRow("DoubleClick is a left double click")
        << int(QSystemTrayIcon::DoubleClick) << false << QList<int>{515} << QList<int>{515};
    QTest::newRow("Context is a right press")
        << int(QSystemTrayIcon::Context) << false << QList<int>{516} << QList<int>{516};
    QTest::newRow("MiddleClick reports nothing")
        << int(QSystemTrayIcon::MiddleClick) << false << QList<int>{} << QList<int>{};
    QTest::newRow("Unknown reports nothing") << int(QSystemTrayIcon::Unknown) << false << QList<int>{} << QList<int>{};
    // The right press pops a menu up, which waits until the toolkit has heard where the focus went.
    QTest::newRow("a left press while the focus settles")
        << int(QSystemTrayIcon::Trigger) << true << QList<int>{513} << QList<int>{513};
    QTest::newRow("a right press while the focus settles")
        << int(QSystemTrayIcon::Context) << true << QList<int>{} << QList<int>{516};
}

void TestTray::reasonToCode()
{
    QFETCH(int, reason);
    QFETCH(bool, focusSettling);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, codesOnceSettled);
    FakeDesktop desktop;
    desktop.focusSettling = focusSettling;
    platform::TrayIcon icon(desktop);
    QList<int> reported;
    icon.onMessage = [&reported](int code) { reported << code; };
    auto *qtIcon = icon.findChild<QSystemTrayIcon *>();
    QVERIFY(qtIcon);
    // As Qt reports a click on the icon; the code follows through the event loop.
    Q_EMIT qtIcon->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QCoreApplication::sendPostedEvents(&icon, QEvent::MetaCall);
    QCOMPARE(reported, codes);
    desktop.settleFocus();
    QCOMPARE(reported, codesOnceSettled);
}

void TestTray::dispatch_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("hiddenAfter");
    QTest::newRow("513 while shown") << 513 << false << false << true;
    QTest::newRow("513 while hidden") << 513 << true << false << false;
    QTest::newRow("516 while hidden") << 516 << true << true << true;
    QTest::newRow("516 while shown") << 516 << false << true << false;
    for (int code : {512, 514, 515, 517, 518})
        QTest::addRow("%d does nothing", code) << code << false << false << false;
}

void TestTray::dispatch()
{
    QFETCH(int, code);
    QFETCH(bool, hidden);
    QFETCH(bool, menu);
    QFETCH(bool, hiddenAfter);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    if (hidden)
        run.ruler().MeHide();
    QString popped;
    if (menu) {
        whenModal([&](QWidget *popup) {
            popped = popup ? popup->objectName() : QString();
            if (popup)
                popup->close();
        });
    }
    run.commands().TrayMessage(code);
    QCOMPARE(popped, menu ? QStringLiteral("MnuTray") : QString());
    QCOMPARE(run.ruler().isHidden(), hiddenAfter);
    QCOMPARE(run.ruler().rulerShown(), !hiddenAfter);
}

void TestTray::doubleClickTogglesOnce()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    // What Qt reports for a double click on X11: the first press, then the double click.
    run.commands().TrayMessage(platform::kTrayLeftDown);
    run.commands().TrayMessage(platform::kTrayLeftDouble);
    QVERIFY(run.ruler().isHidden());
}

void TestTray::minimising_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("back by a left press on the icon") << false;
    QTest::newRow("back by Показать") << true;
}

void TestTray::minimising()
{
    QFETCH(bool, byMenu);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    run.commands().windows.MnuFilePar_Click();
    // As the window manager minimises it: a change of state, no new showing.
    run.ruler().setWindowState(Qt::WindowMinimized);
    QVERIFY(run.ruler().isHidden());
    QCOMPARE(run.ruler().rulerShown(), false);
    QVERIFY(!run.commands().MnuTrayHide->isEnabled());
    // The dialog is left as it was.
    QVERIFY(run.dialog().isVisible());

    if (byMenu)
        run.commands().MnuTrayShow->trigger();
    else
        run.commands().TrayMessage(platform::kTrayLeftDown);
    // Back as a normal window, not shown as an icon again.
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(!run.ruler().isMinimized());
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
}

void TestTray::minimisedDialogOpensAgain_data()
{
    QTest::addColumn<bool>("hiddenWithRuler");
    QTest::newRow("minimised") << false;
    QTest::newRow("minimised, then hidden with the ruler and the ruler shown") << true;
}

void TestTray::minimisedDialogOpensAgain()
{
    QFETCH(bool, hiddenWithRuler);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    Form2 &dialog = run.dialog();
    run.commands().windows.MnuFilePar_Click();
    dialog.setWindowState(Qt::WindowMinimized);
    if (hiddenWithRuler) {
        run.commands().TrayMessage(platform::kTrayLeftDown);
        run.commands().TrayMessage(platform::kTrayLeftDown);
        QVERIFY(dialog.isHidden());
    }
    // Enter and a double click on the ruler and "Параметры..." all run this.
    run.commands().windows.MnuFilePar_Click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isMinimized());
}

void TestTray::modalDialogsRefuseMinimising_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("mark editor") << false;
    QTest::newRow("About box") << true;
}

// They have no minimise button, and minimised while modal they would leave every other window blocked.
void TestTray::modalDialogsRefuseMinimising()
{
    QFETCH(bool, about);
    Run run;
    std::unique_ptr<Form7> box;
    QWidget *window = &run.editor();
    if (about) {
        box = std::make_unique<Form7>(run.desktop, QStringLiteral("/usr/bin/tesmar"));
        window = box.get();
    }
    window->show();
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

// The format warning is modal over a dialog just the same.
void TestTray::warningBoxRefusesMinimising()
{
    Run run;
    bool back = false;
    whenModal([&](QWidget *box) {
        box->setWindowState(Qt::WindowMinimized);
        back = box->isVisible() && !box->isMinimized();
        static_cast<QDialog *>(box)->accept();
    });
    widgets::showWarning(run.desktop, &run.dialog(), QStringLiteral("Неправильный формат числа!"),
                         QStringLiteral("Tesmar"));
    QVERIFY(back);
}

void TestTray::iconWindowAnswersUnderModalBoxes_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<bool>("closeLater");
    QTest::newRow("one box") << 1 << false;
    QTest::newRow("a box over a box") << 2 << false;
    QTest::newRow("a box over a box, the upper one closed") << 2 << true;
}

// Qt's modal boxes block every other window; the icon's window still takes the pointer, as a plain window
// beside it does not.
void TestTray::iconWindowAnswersUnderModalBoxes()
{
    QFETCH(int, open);
    QFETCH(bool, closeLater);
    PressCounter icon;
    PressCounter plain;
    for (PressCounter *w : {&icon, &plain}) {
        w->resize(22, 22);
        w->show();
    }
    platform::answerUnderModalBoxes(icon.windowHandle());
    std::vector<std::unique_ptr<QDialog>> boxes;
    for (int i = 0; i < open; ++i) {
        boxes.push_back(std::make_unique<QDialog>());
        boxes.back()->setWindowModality(Qt::ApplicationModal);
        boxes.back()->show();
    }
    if (closeLater)
        boxes.back()->hide();
    QVERIFY(QGuiApplication::modalWindow());
    for (PressCounter *w : {&icon, &plain})
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(icon.presses, 1);
    QCOMPARE(plain.presses, 0);
    // With every box closed the icon's window is nobody's transient any more.
    boxes.clear();
    QTest::mouseClick(icon.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(icon.presses, 2);
    QCOMPARE(icon.windowHandle()->transientParent(), nullptr);
}

void TestTray::leftPressWhileEditing_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("after typing") << true;
    QTest::newRow("untouched") << false;
}

// The icon hides the ruler, the dialog and the editor; the editor ends as Cancel: the mark keeps its text
// and moves to exactly the value that text shows.
void TestTray::leftPressWhileEditing()
{
    QFETCH(bool, typed);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    // 1000 twips is 1.7636... cm, shown as "1.764".
    addMark(run, 1000.0f, QStringLiteral("1.764"));
    run.commands().windows.MnuFilePar_Click();
    bool editorHidden = false;
    whenModal([&](QWidget *editor) {
        if (typed)
            QTest::keyClicks(Text1(editor), QStringLiteral("3,5"));
        run.commands().TrayMessage(platform::kTrayLeftDown);
        editorHidden = editor->isHidden();
        // A modal loop the press left running would hang here; end it so the fault fails instead.
        if (!editorHidden)
            static_cast<QDialog *>(editor)->done(QDialog::Rejected);
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QVERIFY(editorHidden);
    QCOMPARE(stateOf(run), (TrayState{false, false, true, false}));
    QVERIFY(run.dialog().isHidden());
    QCOMPARE(run.state().marks.MetkaText(1), QStringLiteral("1.764"));
    QCOMPARE(run.state().marks.MetkaPos(1), rules::markPosition(run.state(), 1.764));
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("1.764"));
    run.commands().TrayMessage(platform::kTrayLeftDown);
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
    QVERIFY(run.editor().isHidden());
}

// The About box stays as it is while the icon hides and shows the ruler and opens its menu.
void TestTray::iconWhileAboutBoxOpen()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    QList<TrayState> states;
    QString popped;
    bool aboutStayed = false;
    whenModal([&](QWidget *about) {
        run.commands().TrayMessage(platform::kTrayLeftDown);
        states << stateOf(run);
        run.commands().TrayMessage(platform::kTrayLeftDown);
        states << stateOf(run);
        // The menu pops up over the box, which stays the active modal one.
        QTimer::singleShot(0, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            popped = popup ? popup->objectName() : QString();
            if (popup)
                popup->close();
        });
        run.commands().TrayMessage(platform::kTrayRightDown);
        aboutStayed = about && about->objectName() == QLatin1String("Form7") && about->isVisible() &&
                      QApplication::activeModalWidget() == about;
        if (about)
            static_cast<QDialog *>(about)->accept();
    });
    run.commands().program.MnufileAbout_Click();
    QCOMPARE(states, (QList<TrayState>{{false, false, true, false}, {true, true, false, true}}));
    QCOMPARE(popped, QStringLiteral("MnuTray"));
    QVERIFY(aboutStayed);
}

void TestTray::noNotificationArea()
{
    FakeDesktop desktop;
    desktop.notificationArea = false;
    Run run(desktop);
    QVERIFY(!run.commands().MnuFileTray->isEnabled());
    run.commands().MnuFileTray->trigger();
    run.commands().TrayMessage(platform::kTrayLeftDown);
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(run.ruler().rulerShown());
    // Minimised, it stays an ordinary minimised window.
    // As the window manager minimises it: a change of state, no new showing.
    run.ruler().setWindowState(Qt::WindowMinimized);
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(run.ruler().rulerShown());
    run.ruler().showNormal();
    // The ruler can still be used.
    QTest::keyClick(&run.ruler(), Qt::Key_Right);
    QCOMPARE(run.ruler().twips().left(), (run.desktop.screen().widthTwips - 5670) / 2 + 10 * tppX());
}

void TestTray::quietStart_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("no notification area") << false;
    QTest::newRow("a stand-in notification area") << true;
}

// A start prints nothing: not a word from the icon about a platform without the xcb tray signal.
void TestTray::quietStart()
{
    QFETCH(bool, available);
    FakeDesktop desktop;
    desktop.notificationArea = available;
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { printed << message; });
    {
        const Run run(desktop);
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    QCOMPARE(printed.join(u'\n'), QString());
}

void TestTray::comebackLeavesFocus_data()
{
    QTest::addColumn<bool>("areaGone");
    QTest::addColumn<bool>("activated");
    QTest::newRow("a click on the icon") << false << true;
    QTest::newRow("the notification area went away") << true << false;
}

// Shown at the user's request the ruler asks for the focus; brought back because nothing else could bring it
// back, it is shown without the focus, and the next show asks again.
void TestTray::comebackLeavesFocus()
{
    QFETCH(bool, areaGone);
    QFETCH(bool, activated);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    run.ruler().MeHide();
    QVERIFY(run.ruler().isHidden());
    desktop.activated.clear();
    if (areaGone) {
        desktop.notificationArea = false;
        run.commands().notificationAreaChanged();
    } else {
        run.commands().TrayMessage(513);
    }
    QVERIFY(run.ruler().isVisible());
    QCOMPARE(run.ruler().rulerShown(), true);
    QCOMPARE(desktop.activated.contains(&run.ruler()), activated);
    QVERIFY(!run.ruler().testAttribute(Qt::WA_ShowWithoutActivating));
    desktop.notificationArea = true;
    run.ruler().MeHide();
    run.ruler().MeShow();
    QVERIFY(desktop.activated.contains(&run.ruler()));
}

void TestTray::tooltipCut()
{
    Run run;
    QCOMPARE(run.session.tray()->toolTip(), QStringLiteral("Tesmar"));
    run.session.tray()->add(QIcon(), QString(70, u'x'), nullptr);
    QCOMPARE(run.session.tray()->toolTip(), QString(63, u'x'));
}

void TestTray::exitRemovesIconFirst()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    // Declared before the windows, which report into them up to their own destruction.
    QStringList gone;
    bool iconGoneFirst = false;
    Run run(desktop);
    QVERIFY(run.session.tray()->isShown());
    for (const QPointer<QWidget> &window : run.session.loaded()) {
        QObject::connect(window, &QObject::destroyed, &run.dialog(), [&, name = window->objectName()] {
            if (gone.isEmpty())
                iconGoneFirst = !run.session.tray() || !run.session.tray()->isShown();
            gone << name;
        });
    }
    run.commands().MnuFileExit->trigger();
    QVERIFY(run.ruler().isHidden());
    QVERIFY(run.dialog().isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(iconGoneFirst);
    // The most recently loaded first; the dialog itself goes last, when the program ends.
    QCOMPARE(gone, (QStringList{u"Form4"_qs, u"Form3"_qs}));
}

void TestTray::exitOrder_data()
{
    QTest::addColumn<bool>("aboutOpen");
    QTest::addColumn<QStringList>("order");
    // Loaded in the order ruler, dialog, editor (and the About box while it is open). The dialog's unload
    // takes the others from the last loaded back, then goes itself.
    QTest::newRow("the usual state") << false << QStringList{u"Form4"_qs, u"Form3"_qs, u"Form2"_qs};
    QTest::newRow("exit from the icon's menu while the About box is open")
        << true << QStringList{u"Form7"_qs, u"Form4"_qs, u"Form3"_qs, u"Form2"_qs};
}

// The event loop may end before the windows' deferred deletions run: the order is the same.
void TestTray::exitOrder()
{
    QFETCH(bool, aboutOpen);
    QFETCH(QStringList, order);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    // An exit asked for while no event loop ran leaves every later loop ending at once, as the About box's
    // would; the application's own loop, run once, starts afresh.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QStringList gone;
    auto run = std::make_unique<Run>(desktop);
    Commands &commands = run->commands();
    const auto record = [&gone](QWidget *window) {
        QObject::connect(window, &QObject::destroyed, window, [&gone, name = window->objectName()] { gone << name; });
    };
    for (const QPointer<QWidget> &window : run->session.loaded())
        record(window);
    if (aboutOpen) {
        whenModal([&](QWidget *box) {
            record(box);
            commands.MnuTrayExit->trigger();
        });
        commands.MnuFileAbout->trigger();
    } else {
        commands.MnuFileExit->trigger();
    }
    QVERIFY(gone.isEmpty());
    run.reset();
    QCOMPARE(gone, order);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
