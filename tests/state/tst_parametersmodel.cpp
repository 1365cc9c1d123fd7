// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters dialog's model without its widgets: scripts of what the user and the other windows do,
// and what the dialog then shows and asks for.
#include "state/MarkListModel.h"
#include "state/NumberText.h"
#include "state/ParametersModel.h"
#include "state/Units.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A model over its own state; the rows run under the item model tester throughout.
struct Dialog {
    Dialog()
    {
        model.readoutShown = [this] { return readoutShown; };
        auto note = [this](const QString &what) { return [this, what] { log.append(what); }; };
        QObject::connect(&model, &ParametersModel::unitChosen, note(u"unit"_s));
        QObject::connect(&model, &ParametersModel::zoomChosen, note(u"zoom"_s));
        QObject::connect(&model, &ParametersModel::orientationChosen,
                         [this](bool horizontal) { log.append(u"orientation %1"_s.arg(horizontal ? 0 : 1)); });
        QObject::connect(&model, &ParametersModel::readoutRequested,
                         [this](int index) { log.append(u"readout %1"_s.arg(index)); });
        QObject::connect(&model, &ParametersModel::readoutHideRequested, note(u"hide"_s));
        QObject::connect(&model, &ParametersModel::clearRequested, [this] {
            // As the clear command answers.
            log.append(u"clear"_s);
            state.marks.clear();
        });
    }

    // One step: "load", "log" (what was asked for so far is forgotten), "unit K [TX TY]", "type I TEXT", "zoom TEXT",
    // "geometry W H L T", "vertical", "horizontal", "mark POS", "select ROW" (the program), "click ROW" (the
    // user), "readout shown|hidden", "open N" (the mark's editor opens), "edit N TEXT" (typed in it), "close N" (its
    // OK), "rebuild", "remove N", "limits L T W H" (the desktop, with a 10 cm by 2 cm ruler).
    void run(const QString &step)
    {
        const QStringList w = step.split(u' ');
        const QString rest = step.section(u' ', 2);
        MarkStore &marks = state.marks;
        if (w[0] == u"load") {
            model.setZoomText(u"100"_s);
            model.chooseUnit(Unit::Cm, 15, 15);
        } else if (w[0] == u"log") {
            log.clear();
        } else if (w[0] == u"unit") {
            // The screen's twips a pixel, X then Y, when given: they differ on a screen whose pixels are not square.
            const bool square = w.size() < 4;
            model.chooseUnit(static_cast<Unit>(w[1].toInt()), square ? 15 : w[2].toFloat(),
                             square ? 15 : w[3].toFloat());
        } else if (w[0] == u"type") {
            model.setBoxText(w[1].toInt(), rest);
        } else if (w[0] == u"zoom") {
            model.setZoomText(step.section(u' ', 1));
        } else if (w[0] == u"geometry") {
            model.showGeometry(w[1].toFloat(), w[2].toFloat(), w[3].toFloat(), w[4].toFloat());
        } else if (w[0] == u"vertical" || w[0] == u"horizontal") {
            state.fHorizontal = w[0] == u"horizontal";
            model.showOrientation(state.fHorizontal);
        } else if (w[0] == u"mark") {
            const float pos = w[1].toFloat();
            marks.startPending();
            marks.followPending(pos, rules::markValueText(state, pos));
            marks.fixPending();
        } else if (w[0] == u"select") {
            model.setListIndex(w[1].toInt());
        } else if (w[0] == u"click") {
            // As a list view selects a row under the pointer, telling the model once it stands.
            model.selection().setCurrentIndex(model.rows().index(w[1].toInt(), 0), QItemSelectionModel::NoUpdate);
            model.selection().select(model.rows().index(w[1].toInt(), 0), QItemSelectionModel::ClearAndSelect);
            model.userSelected();
        } else if (w[0] == u"readout") {
            readoutShown = w[1] == u"shown";
        } else if (w[0] == u"open") {
            model.editStarted(w[1].toInt());
        } else if (w[0] == u"edit") {
            marks.setText(w[1].toInt(), rest);
        } else if (w[0] == u"close") {
            const int n = w[1].toInt();
            marks.set(n, rules::markPosition(state, rules::readNumber(marks.MetkaText(n))), marks.MetkaText(n));
        } else if (w[0] == u"rebuild") {
            model.UpdateMetka();
        } else if (w[0] == u"remove") {
            marks.remove(w[1].toInt());
        } else if (w[0] == u"limits") {
            model.CheckLimits({w[1].toFloat(), w[2].toFloat(), w[3].toFloat(), w[4].toFloat()}, 5670, 1134);
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }

    // What the dialog shows and the state it writes, by name.
    QMap<QString, QString> shown() const
    {
        QMap<QString, QString> s;
        for (int i = 0; i < 4; ++i) {
            s[u"box%1"_s.arg(i)] = model.boxText(i);
            s[u"enabled%1"_s.arg(i)] = QString::number(model.boxEnabled(i));
        }
        s[u"zoom"_s] = model.zoomText();
        s[u"style"_s] = QString::number(model.style());
        s[u"unit"_s] = QString::number(static_cast<int>(model.unit()));
        QStringList rows;
        for (int r = 0; r < model.rows().rowCount(); ++r)
            rows << model.rows().index(r, 0).data().toString();
        s[u"rows"_s] = rows.join(u' ');
        s[u"current"_s] =
            u"%1 %2"_s.arg(model.currentRow()).arg(model.currentRowSelected() ? u"selected" : u"not selected");
        s[u"Par"_s] = u"%1 %2 %3 %4"_s.arg(model.ParWidth).arg(model.ParHeight).arg(model.ParLeft).arg(model.ParTop);
        s[u"percent"_s] = QString::number(state.ScalePercent);
        s[u"CurMetka"_s] = QString::number(state.marks.CurMetka());
        return s;
    }

    Module1 state;
    ParametersModel model{state};
    QAbstractItemModelTester tester{&model.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    bool readoutShown = false;
    QStringList log;
};

} // namespace

class TestParametersModel : public QObject {
    Q_OBJECT
private slots:
    void scripts_data();
    void scripts();
};

void TestParametersModel::scripts_data()
{
    QTest::addColumn<QStringList>("steps");
    // "name=value" for each thing checked at the end; the others are not looked at.
    QTest::addColumn<QStringList>("expected");
    // What the dialog asked of the others after the step "log", in order.
    QTest::addColumn<QStringList>("asked");

    // 12,5 cm: the comma is replaced at once, and the field follows the corrected text:
    // 12.5 * 567 = 7087.5, rounded half to even = 7088.
    QTest::newRow("comma typed into the width") << QStringList{"load", "geometry 5670 1134 0 0", "log", "type 0 12,5"}
                                                << QStringList{"box0=12.5", "Par=7088 1134 0 0"} << QStringList{};
    // 1234.5 twips / 567 = 2.177249 cm, which reads back as 1234.5002 twips, rounded 1235;
    // -300 / 567 = -0.5291005 cm.
    QTest::newRow("geometry in cm") << QStringList{"load", "geometry 5670 1134 1234.5 -300"}
                                    << QStringList{"box0=10", "box1=2", "box2=2.177249", "box3=-0.5291005",
                                                   "Par=5670 1134 1235 -300"}
                                    << QStringList{};
    QTest::newRow("geometry before a unit: fields stand for nothing")
        << QStringList{"geometry 5670 1134 0 0"} << QStringList{"box0=0", "Par=0 0 0 0"} << QStringList{};
    // Emptied, the box becomes "1", which is handled inside; then the outer change ends. Each rebuild of
    // the empty list asks for the clear command.
    QTest::newRow("zoom emptied") << QStringList{"load", "log", "zoom "} << QStringList{"zoom=1", "percent=1"}
                                  << QStringList{"zoom", "clear", "hide", "hide", "hide",
                                                 "zoom", "clear", "hide", "hide", "hide"};
    QTest::newRow("zoom kept to three characters")
        << QStringList{"load", "zoom 2500"} << QStringList{"zoom=250", "percent=250"} << QStringList{};
    QTest::newRow("pasted negative zoom")
        << QStringList{"load", "zoom -5"} << QStringList{"zoom=-5", "percent=1"} << QStringList{};
    QTest::newRow("the same zoom again runs nothing")
        << QStringList{"load", "log", "zoom 100"} << QStringList{"percent=100"} << QStringList{};
    // 2.5 cm = 1417.5 twips; in mm 25.0, at 200 % 12.5.
    QTest::newRow("unit and zoom rewrite the rows")
        << QStringList{"load", "mark 1417.5", "unit 1", "zoom 200"} << QStringList{"rows=12.5", "unit=1", "percent=200"}
        << QStringList{};
    QTest::newRow("the pixel unit") << QStringList{"load", "unit 4", "geometry 5670 1134 15 30"}
                                    << QStringList{"box0=378", "box2=1", "box3=2", "Par=5670 1134 15 30"}
                                    << QStringList{};
    // 15 twips a pixel across, 12 down: the width and the left edge read X, the height and the top Y.
    // 1134 / 12 = 94.5 and 1200 / 12 = 100; typed back, 100 px of height are 1200 twips, 50 of top 600.
    QTest::newRow("the pixel unit, pixels not square")
        << QStringList{"load", "unit 4 15 12", "geometry 5670 1134 1500 1200"}
        << QStringList{"box0=378", "box1=94.5", "box2=100", "box3=100"} << QStringList{};
    QTest::newRow("the pixel unit, pixels not square, typed")
        << QStringList{"load", "unit 4 15 12", "geometry 5670 1134 1500 1200", "type 1 100", "type 3 50"}
        << QStringList{"Par=5670 1200 1500 600"} << QStringList{};
    QTest::newRow("vertical, then again")
        << QStringList{"load", "log", "vertical", "vertical"}
        << QStringList{"style=1", "enabled0=0", "enabled1=1", "enabled2=1"} << QStringList{"orientation 1"};
    QTest::newRow("horizontal is selected from the start")
        << QStringList{"load", "log", "horizontal"} << QStringList{"style=0", "enabled0=1", "enabled1=0"}
        << QStringList{};
    QTest::newRow("the program selects a row")
        << QStringList{"load", "mark 567", "mark 1134", "log", "select 1"}
        << QStringList{"current=1 selected", "CurMetka=2"} << QStringList{"readout 2"};
    QTest::newRow("the same row again runs the handler again")
        << QStringList{"load", "mark 567", "select 0", "log", "select 0"} << QStringList{"current=0 selected"}
        << QStringList{"readout 1"};
    QTest::newRow("no row and a row beyond the list")
        << QStringList{"load", "mark 567", "select 0", "log", "select -1", "select 5"}
        << QStringList{"current=-1 not selected", "CurMetka=1"} << QStringList{"hide", "hide"};
    QTest::newRow("the user picks a row")
        << QStringList{"load", "mark 567", "mark 1134", "log", "click 0"}
        << QStringList{"current=0 selected", "CurMetka=1"} << QStringList{"readout 1"};
    // Emptying the list runs no handler; setting the current mark's row shows the readout on it, and it is
    // hidden again with the row, as it was hidden before.
    QTest::newRow("rebuilt with the readout hidden")
        << QStringList{"load", "mark 567", "mark 1134", "select 1", "log", "rebuild"}
        << QStringList{"current=-1 not selected", "CurMetka=2", "rows=1.0 2.0"}
        << QStringList{"readout 2", "hide", "hide"};
    QTest::newRow("rebuilt with the readout shown")
        << QStringList{"load", "mark 567", "mark 1134", "select 1", "readout shown", "log", "rebuild"}
        << QStringList{"current=1 selected", "CurMetka=2"} << QStringList{"readout 2"};
    QTest::newRow("the current mark removed, the last one")
        << QStringList{"load", "mark 567", "mark 1134", "mark 1701", "select 2", "readout shown", "remove 3"}
        << QStringList{"rows=1.0 2.0", "current=1 selected", "CurMetka=2"} << QStringList{};
    QTest::newRow("the only mark removed") << QStringList{"load", "mark 567", "select 0", "log", "remove 1"}
                                           << QStringList{"rows=", "current=-1 not selected", "CurMetka=0"}
                                           << QStringList{"hide", "clear", "hide", "hide", "hide"};
    // The editor writes the store at each keystroke; the list keeps the text of its last rebuild until
    // the editor closes, and then shows the typed value.
    QTest::newRow("typed in the editor") << QStringList{"load",   "mark 567", "mark 1134", "select 0",
                                                        "open 1", "edit 1 2", "edit 1 27"}
                                         << QStringList{"rows=1.0 2.0", "CurMetka=1"} << QStringList{};
    QTest::newRow("closed after typing") << QStringList{"load",   "mark 567",   "mark 1134",
                                                        "open 1", "edit 1 2.5", "close 1"}
                                         << QStringList{"rows=2.5 2.0"} << QStringList{};
    QTest::newRow("typing, a mark before it removed")
        << QStringList{"load", "mark 567", "mark 1134", "open 2", "edit 2 9.5", "remove 1"} << QStringList{"rows=2.0"}
        << QStringList{};
    // A 10 cm ruler. Below the minimum: 10 cm; beyond the desktop's 27.08995 cm (15360 twips): its width.
    QTest::newRow("limits: too short") << QStringList{"load", "horizontal", "type 0 3", "limits 0 0 15360 12288"}
                                       << QStringList{"box0=10", "Par=5670 0 0 0"} << QStringList{};
    QTest::newRow("limits: too long") << QStringList{"load", "horizontal", "type 0 40", "limits 0 0 15360 12288"}
                                      << QStringList{"box0=27.08995", "Par=15360 0 0 0"} << QStringList{};
    // -3 cm is within the ruler's length of the edge; -11 cm is not and goes to the desktop's edge. The
    // empty width box is below the minimum too.
    QTest::newRow("limits: left edge a little off")
        << QStringList{"load", "horizontal", "type 2 -3", "limits 0 0 15360 12288"}
        << QStringList{"box2=-3", "Par=5670 0 -1701 0"} << QStringList{};
    QTest::newRow("limits: left edge far off")
        << QStringList{"load", "horizontal", "type 2 -11", "limits 0 0 15360 12288"}
        << QStringList{"box2=0", "Par=5670 0 0 0"} << QStringList{};
    // A desktop that starts 19200 twips (1280 px) left of the primary screen: -19200 / 567 = -33.86243 cm;
    // -45 cm (-25515 twips) is 6315 twips past that edge, more than the ruler's 5670.
    QTest::newRow("limits: a desktop left of 0")
        << QStringList{"load", "horizontal", "type 2 -45", "limits -19200 0 38400 12288"}
        << QStringList{"box2=-33.86243", "Par=5670 0 -19200 0"} << QStringList{};
    // Past the bottom of a 12288-twip desktop: its bottom less the ruler's 1134, 11154 / 567 = 19.67196 cm.
    QTest::newRow("limits: top edge below the desktop")
        << QStringList{"load", "horizontal", "type 3 30", "limits 0 0 15360 12288"} << QStringList{"box3=19.67196"}
        << QStringList{};
}

void TestParametersModel::scripts()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, asked);
    Dialog d;
    for (const QString &step : steps)
        d.run(step);
    const QMap<QString, QString> shown = d.shown();
    for (const QString &e : expected) {
        const QString name = e.section(u'=', 0, 0);
        QVERIFY2(shown.contains(name), qPrintable(name));
        QCOMPARE(name + u'=' + shown.value(name), e);
    }
    if (steps.contains(u"log"_s))
        QCOMPARE(d.log, asked);
}

QTEST_GUILESS_MAIN(TestParametersModel)
#include "tst_parametersmodel.moc"
