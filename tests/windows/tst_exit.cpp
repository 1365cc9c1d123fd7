// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// How a run ends, and what does not end it: a close box on the parameters dialog only hides it; the exit
// command, the end of the desktop session and the termination signal unload the windows in their order.
#include "Fixture.h"

#include "platform/TrayIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QTest>

#include <csignal>

namespace {

// Mark 1 at `place` twips, fixed and listed as a click with Shift leaves it.
void addMark(Run &run, float place, const QString &text)
{
    Module1 &s = run.state();
    s.marks.startPending();
    s.marks.followPending(place, text);
    s.marks.fixPending();
}

// Records, for every window loaded so far, the order in which they are destroyed, and whether the
// notification icon had gone before the first of them.
struct Departures {
    QStringList gone;
    bool iconGoneFirst = false;

    void watch(Run &run)
    {
        app::Session &session = run.session;
        for (const QPointer<QWidget> &window : session.loaded()) {
            QObject::connect(window, &QObject::destroyed, window, [this, &session, name = window->objectName()] {
                if (gone.isEmpty())
                    iconGoneFirst = !session.tray() || !session.tray()->isShown();
                gone << name;
            });
        }
    }
};

// Runs the application's event loop until the run ends it, or for at most `seconds`; returns its status,
// or -1 when nothing ended it.
int loopUntilExit(int seconds = 5)
{
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&late] {
        late = true;
        QCoreApplication::exit(-1);
    });
    guard.start(seconds * 1000);
    const int status = QCoreApplication::exec();
    return late ? -1 : status;
}

} // namespace

class TestExit : public QObject {
    Q_OBJECT
private slots:
    void dialogCloseHides_data();
    void dialogCloseHides();
    void endsInOrder_data();
    void endsInOrder();
};

void TestExit::dialogCloseHides_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<float>("appliedWidth");
    // What the window manager's close button does is what OK does: the boxes are applied, and the dialog hides.
    QTest::newRow("nothing typed") << QString() << 5670.0f;
    QTest::newRow("a length typed, applied as OK applies it") << u"12"_qs << 6804.0f;
}

void TestExit::dialogCloseHides()
{
    QFETCH(QString, width);
    QFETCH(float, appliedWidth);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Run run(desktop);
    addMark(run, 1140.0f, u"2.011"_qs);
    run.commands().MnuFilePar->trigger();
    QVERIFY(run.dialog().isVisible());
    if (!width.isEmpty())
        Text1(&run.dialog(), 0)->setText(width);

    // As the window manager asks it (its close button, _NET_CLOSE_WINDOW): a spontaneous close event.
    QCloseEvent close;
    QApplication::sendEvent(&run.dialog(), &close);
    QVERIFY(run.dialog().isHidden());
    QCOMPARE(run.ruler().twips().width(), appliedWidth);
    // The program goes on, with its ruler, its icon and its mark.
    QVERIFY(run.ruler().isVisible());
    QVERIFY(run.session.tray() && run.session.tray()->isShown());
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    QCOMPARE(rowCount(List1(&run.dialog())), 1);
    QCOMPARE(rowText(List1(&run.dialog()), 0), u"2.011"_qs);
    QCOMPARE(run.session.loaded().size(), std::size_t(3));
    // And it opens again as it was.
    run.commands().MnuFilePar->trigger();
    QVERIFY(run.dialog().isVisible());
    QCOMPARE(rowCount(List1(&run.dialog())), 1);
}

void TestExit::endsInOrder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("rulerHidden");
    QTest::addColumn<bool>("dialogOpen");
    // The exit command, the desktop session's end (the session manager has the application quit: Qt closes
    // the windows it shows, then ends the loop) and SIGTERM all unload as the exit does: the icon first, then
    // the editor, the ruler, and the dialog last.
    QTest::newRow("exit command") << u"exit"_qs << false << false;
    QTest::newRow("exit command, the dialog open") << u"exit"_qs << false << true;
    QTest::newRow("end of the session") << u"quit"_qs << false << false;
    QTest::newRow("end of the session, the dialog open") << u"quit"_qs << false << true;
    QTest::newRow("end of the session, the ruler hidden to the icon") << u"quit"_qs << true << false;
    QTest::newRow("SIGTERM") << u"term"_qs << false << true;
    QTest::newRow("SIGTERM, the ruler hidden to the icon") << u"term"_qs << true << false;
}

void TestExit::endsInOrder()
{
    QFETCH(QString, how);
    QFETCH(bool, rulerHidden);
    QFETCH(bool, dialogOpen);
    FakeDesktop desktop;
    desktop.notificationArea = true;
    Departures departures;
    auto run = std::make_unique<Run>(desktop);
    departures.watch(*run);
    if (dialogOpen)
        run->commands().MnuFilePar->trigger();
    if (rulerHidden)
        run->commands().MnuTrayHide->trigger();

    if (how == u"exit"_qs)
        QTimer::singleShot(0, run->commands().MnuFileExit, &QAction::trigger);
    else if (how == u"quit"_qs)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    else
        QTimer::singleShot(0, qApp, [] { std::raise(SIGTERM); });
    // The windows unloaded in the loop are deleted there, once control is back in it.
    const QPointer<QWidget> ruler = &run->ruler();
    QCOMPARE(loopUntilExit(), 0);
    QVERIFY(!ruler || ruler->isHidden());
    QVERIFY(run->dialog().isHidden());
    run.reset();
    QVERIFY(departures.iconGoneFirst);
    QCOMPARE(departures.gone, (QStringList{u"Form4"_qs, u"Form3"_qs, u"Form2"_qs}));
}

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
