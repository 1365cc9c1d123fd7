// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up leaves until the ruler's first frame, on the offscreen platform: the dialogs' controls and
// the icons come after that frame, and the parameters dialog's operations, run before its controls exist,
// leave them showing what they would have shown had they been there from the start.
#include "Fixture.h"

#include "platform/TrayIcon.h"
#include "state/CommandLine.h"
#include "state/Units.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTest>

namespace {

// A parameters dialog of its own, its signals written down in order, its controls built before the load or
// only at the end of a run of steps.
struct Dialog {
    explicit Dialog(bool builtFirst)
    {
        form.readoutShown = [this] { return readoutShown; };
        form.rulerSize = [] { return QSizeF(5670, 1134); };
        auto note = [this](const QString &what) { return [this, what] { log.append(what); }; };
        QObject::connect(&form.model(), &ParametersModel::unitChosen, &form, note(QStringLiteral("unitChosen")));
        QObject::connect(&form.model(), &ParametersModel::zoomChosen, &form, note(QStringLiteral("zoomChosen")));
        QObject::connect(&form.model(), &ParametersModel::orientationChosen, &form, [this](bool horizontal) {
            log.append(QStringLiteral("orientationChosen %1").arg(horizontal));
        });
        QObject::connect(&form, &Form2::geometryApplied, &form, [this](float w, float h, float l, float t) {
            log.append(QStringLiteral("geometryApplied %1 %2 %3 %4").arg(w).arg(h).arg(l).arg(t));
        });
        QObject::connect(&form.model(), &ParametersModel::readoutRequested, &form,
                         [this](int index) { log.append(QStringLiteral("readoutRequested %1").arg(index)); });
        QObject::connect(&form.model(), &ParametersModel::readoutHideRequested, &form,
                         note(QStringLiteral("readoutHideRequested")));
        QObject::connect(&form.model(), &ParametersModel::clearRequested, &form,
                         note(QStringLiteral("clearRequested")));
        if (builtFirst)
            form.buildControlsNow();
    }

    // One step: "load", "geometry W H L T", "vertical", "horizontal", "mark POS" (fixed, with its row),
    // "pending POS", "select I", "readout shown" / "readout hidden" (what the ruler answers), "rebuild",
    // "remove I", "clear", "apply", "unit K" (option K's click), "edit N TEXT" (typed in the mark's editor).
    void run(const QString &step)
    {
        const QStringList w = step.split(u' ');
        MarkStore &marks = state.marks;
        if (w[0] == u"load") {
            form.Form_Load();
        } else if (w[0] == u"geometry") {
            form.showGeometry(w[1].toFloat(), w[2].toFloat(), w[3].toFloat(), w[4].toFloat());
        } else if (w[0] == u"vertical" || w[0] == u"horizontal") {
            state.fHorizontal = w[0] == u"horizontal";
            form.showOrientation(state.fHorizontal);
        } else if (w[0] == u"mark" || w[0] == u"pending") {
            const float pos = w[1].toFloat();
            marks.startPending();
            marks.followPending(pos, rules::markValueText(state, pos));
            if (w[0] == u"mark")
                marks.fixPending();
        } else if (w[0] == u"select") {
            form.selectMark(w[1].toInt());
        } else if (w[0] == u"readout") {
            readoutShown = w[1] == u"shown";
        } else if (w[0] == u"rebuild") {
            form.UpdateMetka();
        } else if (w[0] == u"remove") {
            marks.remove(w[1].toInt());
        } else if (w[0] == u"clear") {
            marks.clear();
        } else if (w[0] == u"apply") {
            form.Command2_Click();
        } else if (w[0] == u"unit") {
            form.model().chooseUnit(static_cast<Unit>(w[1].toInt()), 15, 15);
        } else if (w[0] == u"edit") {
            marks.setText(w[1].toInt(), w[2]);
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }

    // What the controls show, the pending fields, and the shared state the dialog writes.
    QStringList shown()
    {
        QStringList s;
        for (int i = 0; i < 4; ++i) {
            const QLineEdit *box = Text1(&form, i);
            s << QStringLiteral("Text1_%1 '%2' enabled=%3 '%4'")
                     .arg(i)
                     .arg(box->text())
                     .arg(box->isEnabled())
                     .arg(box->accessibleDescription());
            s << QStringLiteral("Label2_%1 '%2' %3x%4")
                     .arg(i)
                     .arg(Label2(&form, i)->text())
                     .arg(Label2(&form, i)->width())
                     .arg(Label2(&form, i)->height());
        }
        s << QStringLiteral("Text2 '%1'").arg(Text2(&form)->text());
        for (int i = 0; i < 6; ++i)
            s << QStringLiteral("Option1_%1 %2").arg(i).arg(Option1(&form, i)->isChecked());
        for (int i = 0; i < 2; ++i)
            s << QStringLiteral("Option2_%1 %2").arg(i).arg(Option2(&form, i)->isChecked());
        const QListView *list = List1(&form);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            s << QStringLiteral("row %1 '%2'").arg(r).arg(list->model()->index(r, 0).data().toString());
        const QModelIndex current = list->currentIndex();
        s << QStringLiteral("current %1 selected %2 (%3 selected)")
                 .arg(current.row())
                 .arg(current.isValid() && list->selectionModel()->isSelected(current))
                 .arg(list->selectionModel()->selectedIndexes().size());
        s << QStringLiteral("Par %1 %2 %3 %4")
                 .arg(form.model().ParWidth)
                 .arg(form.model().ParHeight)
                 .arg(form.model().ParLeft)
                 .arg(form.model().ParTop);
        s << QStringLiteral("zoom %1 unit %2 current mark %3")
                 .arg(state.ScalePercent)
                 .arg(static_cast<int>(state.unit))
                 .arg(state.marks.CurMetka());
        return s;
    }

    Module1 state;
    FakeDesktop desktop;
    Form2 form{state, desktop};
    bool readoutShown = false;
    QStringList log;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void restFollowsFirstPaint();
    void showingBeforeFirstPaint();
    void operationsBeforeControls_data();
    void operationsBeforeControls();
};

// The first paint finds neither the dialogs' controls nor the icons; they are there once it has been handled.
void TestStartup::restFollowsFirstPaint()
{
    FakeDesktop desktop;
    desktop.notificationArea = true;
    app::Session session(desktop, rules::Orientation::Horizontal);
    bool painted = false;
    bool restAtPaint = true;
    struct Watch final : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && onPaint)
                std::exchange(onPaint, nullptr)();
            return false;
        }
    } watch;
    watch.onPaint = [&] {
        painted = true;
        restAtPaint = session.dialog().controlsBuilt() || session.editor().findChild<QLineEdit *>() || session.tray() ||
                      !QGuiApplication::windowIcon().isNull();
    };
    // Installed after the session's own watch, so it sees the paint first.
    session.ruler().installEventFilter(&watch);
    QVERIFY(!session.dialog().controlsBuilt());
    QVERIFY(!session.dialog().findChild<QLineEdit *>(QStringLiteral("Text1_0")));
    QVERIFY(!session.tray());

    QVERIFY(QTest::qWaitForWindowExposed(&session.ruler()));
    QCoreApplication::sendPostedEvents();
    QVERIFY(painted);
    QVERIFY(!restAtPaint);
    QVERIFY(session.dialog().controlsBuilt());
    QCOMPARE(Text1(&session.dialog(), 0)->text(), QStringLiteral("10"));
    QVERIFY(session.editor().findChild<QLineEdit *>(QStringLiteral("Text1")));
    QVERIFY(session.tray() && session.tray()->isShown());
    QVERIFY(session.commands().MnuFileTray->isEnabled());
    QVERIFY(!QGuiApplication::windowIcon().isNull());
}

// Asked for before the ruler's first frame, the dialog comes with its controls and the start-up's values.
void TestStartup::showingBeforeFirstPaint()
{
    FakeDesktop desktop;
    app::Session session(desktop, rules::Orientation::Vertical);
    Form2 *dialog = &session.dialog();
    dialog->show();
    QVERIFY(dialog->controlsBuilt());
    QCOMPARE(Text1(dialog, 0)->text(), QStringLiteral("2"));
    QCOMPARE(Text1(dialog, 1)->text(), QStringLiteral("10"));
    QVERIFY(!Text1(dialog, 0)->isEnabled());
    QVERIFY(Option2(dialog, 1)->isChecked());
    QCOMPARE(Text2(dialog)->text(), QStringLiteral("100"));
    QCOMPARE(Label2(dialog, 3)->text(), QStringLiteral("см"));
}

void TestStartup::operationsBeforeControls_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("load") << QStringList{"load"};
    QTest::newRow("geometry, then a vertical ruler")
        << QStringList{"load", "geometry 5670 1134 1234.5 -300", "vertical", "geometry 1134 7000 0 0"};
    QTest::newRow("the style already shown is not clicked again") << QStringList{"load", "horizontal", "horizontal"};
    QTest::newRow("marks fixed, one selected") << QStringList{"load", "mark 567", "mark 1134", "mark 3000", "select 2"};
    QTest::newRow("selecting no row, and a row beyond the list")
        << QStringList{"load", "mark 567", "select 1", "select 0", "select 5"};
    QTest::newRow("rebuilt while the readout shows")
        << QStringList{"load", "mark 567", "mark 1134", "select 2", "readout shown", "rebuild"};
    QTest::newRow("rebuilt while the readout is hidden")
        << QStringList{"load", "mark 567", "mark 1134", "select 2", "rebuild"};
    QTest::newRow("a pending mark has no row") << QStringList{"load", "mark 567", "pending 900", "select 1", "rebuild"};
    QTest::newRow("a selected mark removed") << QStringList{"load", "mark 567", "mark 1134", "select 2", "remove 2"};
    QTest::newRow("cleared while selected") << QStringList{"load", "mark 567", "select 1", "clear"};
    QTest::newRow("a unit chosen") << QStringList{"load", "geometry 5670 1134 0 0", "unit 2", "geometry 5670 1134 0 0"};
    QTest::newRow("typed in the editor") << QStringList{"load", "mark 567", "select 1", "edit 1 27"};
    QTest::newRow("applied below the minimum and off screen")
        << QStringList{"load", "geometry 1000 1134 -99999 99999", "apply"};
}

// Two dialogs take the same steps, one with its controls from the start and one that builds them after the
// last step: the same signals in the same order, and the same controls in the end.
void TestStartup::operationsBeforeControls()
{
    QFETCH(QStringList, steps);
    Dialog early(true);
    Dialog late(false);
    for (const QString &step : steps) {
        early.run(step);
        late.run(step);
    }
    QVERIFY(!late.form.controlsBuilt());
    late.form.buildControlsNow();
    QCOMPARE(late.log, early.log);
    QCOMPARE(late.shown(), early.shown());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
