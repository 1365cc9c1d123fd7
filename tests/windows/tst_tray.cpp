// Hiding to the notification icon and showing again, on the offscreen platform with a stand-in tray.
#include "Fixture.h"

#include "dialogs/about/Form7.h"
#include "platform/TrayIcon.h"
#include "shell/Tray.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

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
    return {!run.ruler().isHidden(), run.ruler().fVisible, run.commands().MnuTrayShow->isEnabled(),
            run.commands().MnuTrayHide->isEnabled()};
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
    void noNotificationArea();
    void quietStart_data();
    void quietStart();
    void tooltipCut();
    void exitOrder_data();
    void exitOrder();
    void exitRemovesIconFirst();
};

void TestTray::stateTable()
{
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
    QCOMPARE(stateOf(run), (TrayState{true, true, true, true}));
    run.commands().MnuFilePar_Click();
    run.commands().MnuTrayHide->trigger();
    QCOMPARE(stateOf(run), (TrayState{false, false, true, false}));
    QVERIFY(run.dialog().isHidden());
    QVERIFY(run.editor().isHidden());
    run.commands().MnuTrayShow->trigger();
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
    // The ruler comes back alone.
    QVERIFY(run.dialog().isHidden());
    // "Показать" on a shown ruler leaves it shown.
    run.commands().MnuTrayShow_Click();
    QCOMPARE(stateOf(run), (TrayState{true, true, false, true}));
    // "Скрыть" of the ruler's own menu hides too.
    run.commands().MnuFileTray->trigger();
    QCOMPARE(stateOf(run), (TrayState{false, false, true, false}));
}

void TestTray::leftPressToggles()
{
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
    run.commands().MnuFilePar_Click();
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
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("Trigger is a left press") << int(QSystemTrayIcon::Trigger) << QList<int>{513};
    QTest::newRow("DoubleClick is a left double click") << int(QSystemTrayIcon::DoubleClick) << QList<int>{515};
    QTest::newRow("Context is a right press") << int(QSystemTrayIcon::Context) << QList<int>{516};
    QTest::newRow("MiddleClick reports nothing") << int(QSystemTrayIcon::MiddleClick) << QList<int>{};
    QTest::newRow("Unknown reports nothing") << int(QSystemTrayIcon::Unknown) << QList<int>{};
}

void TestTray::reasonToCode()
{
    QFETCH(int, reason);
    QFETCH(QList<int>, codes);
    platform::TrayIcon icon;
    QList<int> reported;
    icon.onMessage = [&reported](int code) { reported << code; };
    auto *qtIcon = icon.findChild<QSystemTrayIcon *>();
    QVERIFY(qtIcon);
    // As Qt reports a click on the icon; the code follows through the event loop.
    Q_EMIT qtIcon->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QCoreApplication::sendPostedEvents(&icon, QEvent::MetaCall);
    QCOMPARE(reported, codes);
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
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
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
    QCOMPARE(run.ruler().fVisible, !hiddenAfter);
}

void TestTray::doubleClickTogglesOnce()
{
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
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
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
    run.commands().MnuFilePar_Click();
    // As the window manager minimises it: a change of state, no new showing.
    run.ruler().setWindowState(Qt::WindowMinimized);
    QVERIFY(run.ruler().isHidden());
    QCOMPARE(run.ruler().fVisible, false);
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
    const platform::TrayAvailabilityOverride tray(true);
    Run run;
    Form2 &dialog = run.dialog();
    run.commands().MnuFilePar_Click();
    dialog.setWindowState(Qt::WindowMinimized);
    if (hiddenWithRuler) {
        run.commands().TrayMessage(platform::kTrayLeftDown);
        run.commands().TrayMessage(platform::kTrayLeftDown);
        QVERIFY(dialog.isHidden());
    }
    // Enter and a double click on the ruler and "Параметры..." all run this.
    run.commands().MnuFilePar_Click();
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
        box = std::make_unique<Form7>(QStringLiteral("/usr/bin/tesmar"));
        window = box.get();
    }
    window->show();
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestTray::noNotificationArea()
{
    const platform::TrayAvailabilityOverride tray(false);
    Run run;
    QVERIFY(!run.commands().MnuFileTray->isEnabled());
    run.commands().MnuFileTray->trigger();
    run.commands().TrayMessage(platform::kTrayLeftDown);
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(run.ruler().fVisible);
    // Minimised, it stays an ordinary minimised window.
    // As the window manager minimises it: a change of state, no new showing.
    run.ruler().setWindowState(Qt::WindowMinimized);
    QVERIFY(!run.ruler().isHidden());
    QVERIFY(run.ruler().fVisible);
    run.ruler().showNormal();
    // The ruler can still be used.
    QTest::keyClick(&run.ruler(), Qt::Key_Right);
    QCOMPARE(run.ruler().twips().left(), (platform::screen().widthTwips - 5670) / 2 + 10 * tppX());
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
    const platform::TrayAvailabilityOverride tray(available);
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { printed << message; });
    {
        const Run run;
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    QCOMPARE(printed.join(u'\n'), QString());
}

void TestTray::tooltipCut()
{
    Run run;
    QCOMPARE(run.session.tray()->toolTip(), QStringLiteral("Tesmar"));
    run.session.tray()->add(QIcon(), QString(70, u'x'));
    QCOMPARE(run.session.tray()->toolTip(), QString(63, u'x'));
}

void TestTray::exitRemovesIconFirst()
{
    const platform::TrayAvailabilityOverride tray(true);
    // Declared before the windows, which report into them up to their own destruction.
    QStringList gone;
    bool iconGoneFirst = false;
    Run run;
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
    const platform::TrayAvailabilityOverride tray(true);
    // An exit asked for while no event loop ran leaves every later loop ending at once, as the About box's
    // would; the application's own loop, run once, starts afresh.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QStringList gone;
    auto run = std::make_unique<Run>();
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
