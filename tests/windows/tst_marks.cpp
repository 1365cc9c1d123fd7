// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Marks on the offscreen platform: placement with Shift, hover, the list, deletion, the editor, new ruler.
#include "Fixture.h"

#include "state/MarkListModel.h"
#include "state/Units.h"
#include "widgets/Controls.h"
#include "widgets/Process.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>

namespace {

// The value a place shows, worked out here rather than by the rules: the place times the unit's factor for
// the axis, over the zoom, in the "0.0##" form (at 567 twips a centimetre, 1000 twips read 1.764).
QString valueAt(const Module1 &s, float place)
{
    const double factor = s.fHorizontal ? s.UnitsPerTwipX : s.UnitsPerTwipY;
    QString text = QString::number(place * factor * 100.0 / s.ScalePercent, 'f', 3);
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

// What the list shows after every step: one row per fixed mark, each reading the value of its mark's place.
void checkStore(Run &run)
{
    const Module1 &s = run.state();
    const int fixed = s.marks.fixedCount();
    QCOMPARE(rowCount(List1(&run.dialog())), fixed);
    for (int k = 0; k < fixed; ++k)
        QCOMPARE(rowText(List1(&run.dialog()), k), valueAt(s, s.marks.MetkaPos(k + 1)));
}

void shiftDown(Run &run)
{
    QTest::keyPress(&run.ruler(), Qt::Key_Shift, Qt::ShiftModifier);
}
void shiftUp(Run &run)
{
    QTest::keyRelease(&run.ruler(), Qt::Key_Shift, Qt::NoModifier);
}

void placeMark(Run &run, float x, float y = 567)
{
    shiftDown(run);
    hover(&run.ruler(), {x, y}, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    shiftUp(run);
}

} // namespace

class TestMarks : public QObject {
    Q_OBJECT
private slots:
    void placementSession();
    void bandLimits_data();
    void bandLimits();
    void fixBeforeAnyMove();
    void quickShiftClicks_data();
    void quickShiftClicks();
    void placementStopsAtTheLimit();
    void pendingMarkThroughRebuildAndHover();
    void hoverHits_data();
    void hoverHits();
    void hoverHigherIndexWins();
    void hoverBesideTheGrip_data();
    void hoverBesideTheGrip();
    void readoutPlacementAtWindowEnd();
    void deletion_data();
    void deletion();
    void listChoice_data();
    void listChoice();
    void equalTextsInList();
    void unitChangeRewritesTexts();
    void editorBound_data();
    void editorBound();
    void editorOkAndCancel();
    void editorEscapeSkipsFormatCheck_data();
    void editorEscapeSkipsFormatCheck();
    void newRulerArguments();
    void startResult();
    void linesDrawnRed_data();
    void linesDrawnRed();
};

void TestMarks::placementSession()
{
    Run run;
    Form3 &ruler = run.ruler();
    shiftDown(run);
    QVERIFY(run.state().marks.fPlacing());
    CHECKED(checkStore(run));
    hover(&ruler, {1134, 567}, Qt::ShiftModifier);
    QCOMPARE(run.state().marks.MetkaText(1), QStringLiteral("2.0"));
    QCOMPARE(ruler.Line1(1).X1, 1134.0f);
    QCOMPARE(ruler.Line1(1).Y2, 1134.0f);
    sendMouse(&ruler, QEvent::MouseButtonPress, {1134, 567}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    CHECKED(checkStore(run));
    // Shift still held: the next mark starts at once, as a key repeat would have started it.
    QVERIFY(run.state().marks.fPlacing());
    QCOMPARE(run.state().marks.MetkaCount(), 2);
    hover(&ruler, {2000, 567}, Qt::ShiftModifier);
    // Out of the band: discarded, and a new one starts when the pointer comes back with Shift held.
    hover(&ruler, {2500, 100}, Qt::ShiftModifier);
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    hover(&ruler, {2835, 567}, Qt::ShiftModifier);
    QCOMPARE(run.state().marks.MetkaCount(), 2);
    sendMouse(&ruler, QEvent::MouseButtonPress, {2835, 567}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    hover(&ruler, {3000, 567}, Qt::ShiftModifier);
    shiftUp(run);
    QVERIFY(!run.state().marks.fPlacing());
    QCOMPARE(run.state().marks.MetkaCount(), 2);
    CHECKED(checkStore(run));
    QCOMPARE(rowText(List1(&run.dialog()), 1), QStringLiteral("5.0"));
    // Shift with Ctrl: the pending mark does not follow.
    shiftDown(run);
    hover(&ruler, {4000, 567}, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(ruler.Line1(3).X1, ruler.Line1(0).X1);
    shiftUp(run);
    CHECKED(checkStore(run));
}

void TestMarks::bandLimits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<float>("across");
    QTest::addColumn<bool>("inside");
    // Inside the band only while 200 < across < 1134 - 200 = 934, across the ruler's thickness: Y on a
    // horizontal ruler, X on a vertical one.
    for (bool horizontal : {true, false}) {
        const char *name = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s, on the near margin", name) << horizontal << 200.0f << false;
        QTest::addRow("%s, just past the near margin", name) << horizontal << 201.0f << true;
        QTest::addRow("%s, just before the far margin", name) << horizontal << 933.0f << true;
        QTest::addRow("%s, on the far margin", name) << horizontal << 934.0f << false;
    }
}

void TestMarks::bandLimits()
{
    QFETCH(bool, horizontal);
    QFETCH(float, across);
    QFETCH(bool, inside);
    Run run(horizontal ? rules::Orientation::Horizontal : rules::Orientation::Vertical);
    shiftDown(run);
    hover(&run.ruler(), horizontal ? QPointF(1000, across) : QPointF(across, 1000), Qt::ShiftModifier);
    QCOMPARE(run.state().marks.fPlacing(), inside);
    QCOMPARE(run.state().marks.MetkaCount(), inside ? 1 : 0);
    if (inside)
        QCOMPARE(run.state().marks.MetkaPos(1), 1000.0f);
    shiftUp(run);
    CHECKED(checkStore(run));
}

void TestMarks::fixBeforeAnyMove()
{
    Run run;
    shiftDown(run);
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {1701, 567}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    shiftUp(run);
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    QCOMPARE(run.state().marks.MetkaPos(1), 1701.0f);
    QCOMPARE(run.state().marks.MetkaText(1), QStringLiteral("3.0"));
    CHECKED(checkStore(run));
}

void TestMarks::quickShiftClicks_data()
{
    QTest::addColumn<float>("second");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("rows");
    // 1134 / 567 = 2.0; 1179 / 567 = 2.079 (3 pixels further at 15 twips each).
    QTest::newRow("3 px further") << 1179.0f << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringList{"2.0", "2.079"};
    QTest::newRow("on the same spot") << 1134.0f << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                      << QStringList{"2.0", "2.0"};
    // Shift with Ctrl fixes nothing; the double-click does nothing either.
    QTest::newRow("Ctrl joins for the second")
        << 1179.0f << (Qt::ShiftModifier | Qt::ControlModifier) << QStringList{"2.0"};
}

// Two quick, close clicks with Shift held: Qt turns the second press into a double-click.
void TestMarks::quickShiftClicks()
{
    QFETCH(float, second);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, rows);
    Run run;
    Form3 &ruler = run.ruler();
    shiftDown(run);
    hover(&ruler, {1134, 567}, Qt::ShiftModifier);
    sendMouse(&ruler, QEvent::MouseButtonPress, {1134, 567}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(&ruler, QEvent::MouseButtonRelease, {1134, 567}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    if (second != 1134.0f)
        hover(&ruler, {second, 567}, modifiers);
    sendMouse(&ruler, QEvent::MouseButtonDblClick, {second, 567}, Qt::LeftButton, Qt::LeftButton, modifiers);
    sendMouse(&ruler, QEvent::MouseButtonRelease, {second, 567}, Qt::LeftButton, Qt::NoButton, modifiers);
    shiftUp(run);
    QStringList listed;
    for (int k = 0; k < rowCount(List1(&run.dialog())); ++k)
        listed << rowText(List1(&run.dialog()), k);
    QCOMPARE(listed, rows);
    QCOMPARE(run.state().marks.MetkaCount(), rows.size());
    QVERIFY(run.dialog().isHidden());
    QVERIFY(run.editor().isHidden());
    CHECKED(checkStore(run));
}

void TestMarks::placementStopsAtTheLimit()
{
    Run run;
    Module1 &s = run.state();
    // Fill the store directly up to the 16-bit limit, as 32 767 placements would.
    while (s.marks.startPending()) {
        s.marks.followPending(100.0f, QString());
        s.marks.fixPending();
    }
    shiftDown(run);
    QVERIFY(!s.marks.fPlacing());
    QCOMPARE(s.marks.MetkaCount(), rules::kMaxMarks);
    shiftUp(run);
    QCOMPARE(s.marks.MetkaCount(), rules::kMaxMarks);
}

void TestMarks::pendingMarkThroughRebuildAndHover()
{
    Run run;
    placeMark(run, 1000);
    // Shift held over the ruler, then Apply in the dialog: the pending mark is not listed, nor cleared.
    shiftDown(run);
    hover(&run.ruler(), {2000, 567}, Qt::ShiftModifier);
    Command2(&run.dialog())->click();
    CHECKED(checkStore(run));
    QVERIFY(run.state().marks.fPlacing());
    QCOMPARE(run.state().marks.MetkaCount(), 2);
    // The pointer rests on the pending mark without Shift, then Shift takes it out of the band.
    hover(&run.ruler(), {2005, 500});
    QCOMPARE(run.state().marks.CurMetka(), 2);
    hover(&run.ruler(), {2005, 50}, Qt::ShiftModifier);
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    QCOMPARE(run.state().marks.CurMetka(), 1);
    QVERIFY(Label11(&run.ruler())->isHidden());
    shiftUp(run);
    CHECKED(checkStore(run));
    // A pending first mark survives a rebuild too.
    run.commands().marks.MnuFileClear_Click();
    shiftDown(run);
    hover(&run.ruler(), {2000, 567}, Qt::ShiftModifier);
    Option1(&run.dialog(), 1)->click();
    QVERIFY(run.state().marks.fPlacing());
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    CHECKED(checkStore(run));
    shiftUp(run);
}

void TestMarks::hoverHits_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<float>("offset");
    QTest::addColumn<bool>("hit");
    for (int o : {int(rules::Orientation::Horizontal), int(rules::Orientation::Vertical)}) {
        const char *name = o == int(rules::Orientation::Horizontal) ? "horizontal" : "vertical";
        QTest::addRow("%s at the line", name) << o << 0.0f << false;
        QTest::addRow("%s 1 past", name) << o << 1.0f << true;
        QTest::addRow("%s 15 past", name) << o << 15.0f << true;
        QTest::addRow("%s 16 past", name) << o << 16.0f << false;
    }
}

void TestMarks::hoverHits()
{
    QFETCH(int, orientation);
    QFETCH(float, offset);
    QFETCH(bool, hit);
    Run run(static_cast<rules::Orientation>(orientation));
    const bool horizontal = run.state().fHorizontal;
    const float mark = 1500;
    horizontal ? placeMark(run, mark) : [&] {
        shiftDown(run);
        hover(&run.ruler(), {567, mark}, Qt::ShiftModifier);
        sendMouse(&run.ruler(), QEvent::MouseButtonPress, {567, mark}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        shiftUp(run);
    }();
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    const QPointF at = horizontal ? QPointF(mark + offset, 500) : QPointF(500, mark + offset);
    hover(&run.ruler(), at);
    QCOMPARE(run.ruler().readoutVisible(), hit);
    QCOMPARE(currentRow(List1(&run.dialog())), hit ? 0 : -1);
    if (hit) {
        QCOMPARE(run.state().marks.CurMetka(), 1);
        QCOMPARE(Label11(&run.ruler())->text(), run.state().marks.MetkaText(1));
    }
}

void TestMarks::hoverHigherIndexWins()
{
    Run run;
    placeMark(run, 1000);
    placeMark(run, 1010);
    hover(&run.ruler(), {1012, 500});
    QCOMPARE(run.state().marks.CurMetka(), 2);
    QCOMPARE(currentRow(List1(&run.dialog())), 1);
}

void TestMarks::hoverBesideTheGrip_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<float>("length");
    const int h = int(rules::Orientation::Horizontal);
    const int v = int(rules::Orientation::Vertical);
    // The grip's edge lies 100 twips inside the end: 5570 / 15 = 371.33 pixels, 5580 / 15 = 372.
    QTest::newRow("horizontal, edge a third into a pixel") << h << 5670.0f;
    QTest::newRow("horizontal, edge on a pixel") << h << 5680.0f;
    QTest::newRow("vertical, edge a third into a pixel") << v << 5670.0f;
}

// A mark one pixel before the last pixel of the face: the pointer on that last pixel reaches the face and
// shows the readout; one pixel further it is on the grip.
void TestMarks::hoverBesideTheGrip()
{
    QFETCH(int, orientation);
    QFETCH(float, length);
    Run run(static_cast<rules::Orientation>(orientation));
    Form3 &ruler = run.ruler();
    const bool horizontal = run.state().fHorizontal;
    horizontal ? ruler.twips().setWidth(length) : ruler.twips().setHeight(length);
    QVERIFY(QTest::qWaitForWindowExposed(&ruler));
    const float tpp = horizontal ? tppX() : tppY();
    // The face ends where the grip begins, at length - 100 twips.
    const int last = static_cast<int>(std::ceil((length - 100) / tpp)) - 1;
    const float mark = (last - 1) * tpp;
    const QPointF band = horizontal ? QPointF(mark, 567) : QPointF(567, mark);
    shiftDown(run);
    hover(&ruler, band, Qt::ShiftModifier);
    sendMouse(&ruler, QEvent::MouseButtonPress, band, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    shiftUp(run);
    QCOMPARE(run.state().marks.MetkaCount(), 1);
    const auto at = [horizontal](int along) { return horizontal ? QPoint(along, 30) : QPoint(30, along); };
    QCOMPARE(ruler.childAt(at(last + 1)), horizontal ? Image1(&ruler) : Image2(&ruler));
    // Through the window system, so the grip takes the pointer wherever it lies. The cursor comes from
    // elsewhere: Qt sends nothing for a cursor put where it already is.
    QTest::mouseMove(&ruler, at(last - 5));
    QVERIFY(!ruler.readoutVisible());
    QTest::mouseMove(&ruler, at(last));
    QVERIFY(ruler.readoutVisible());
    QCOMPARE(run.state().marks.CurMetka(), 1);
}

void TestMarks::readoutPlacementAtWindowEnd()
{
    Run run;
    Form3 &ruler = run.ruler();
    placeMark(run, 1000);
    hover(&ruler, {1005, 500});
    const float w = Label11(&ruler)->width() * tppX();
    // The mark is moved under the readout alone: the list, told of an edit, would rebuild and show it anew.
    const QSignalBlocker quiet(run.state().marks);
    // A readout that would end exactly at the window's end goes to the left of its line.
    run.state().marks.set(1, 5670 - w, QString());
    ruler.placeReadout(1);
    QCOMPARE(Label11(&ruler)->x(), platform::pixelsX(run.desktop, 5670 - w - w));
    run.state().marks.set(1, 5670 - w - 15, QString());
    ruler.placeReadout(1);
    QCOMPARE(Label11(&ruler)->x(), platform::pixelsX(run.desktop, 5670 - w - 15));
    QCOMPARE(Label11(&ruler)->y(), platform::pixelsY(run.desktop, 1134) - Label11(&ruler)->height());
}

void TestMarks::deletion_data()
{
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("2 of 4") << 4 << 2 << QStringList{"1.0", "3.0", "4.0"} << 2;
    QTest::newRow("the last, current") << 3 << 3 << QStringList{"1.0", "2.0"} << 2;
    QTest::newRow("the only one") << 1 << 1 << QStringList{} << 0;
}

void TestMarks::deletion()
{
    QFETCH(int, marks);
    QFETCH(int, current);
    QFETCH(QStringList, left);
    QFETCH(int, currentAfter);
    Run run;
    for (int i = 1; i <= marks; ++i)
        placeMark(run, 567.0f * i);
    run.dialog().selectMark(current);
    QCOMPARE(run.state().marks.CurMetka(), current);
    QTest::keyClick(List1(&run.dialog()), Qt::Key_Delete);
    CHECKED(checkStore(run));
    QStringList rows;
    for (int k = 0; k < rowCount(List1(&run.dialog())); ++k)
        rows << rowText(List1(&run.dialog()), k);
    QCOMPARE(rows, left);
    QCOMPARE(run.state().marks.CurMetka(), currentAfter);
    QVERIFY(Label11(&run.ruler())->isHidden());
    // The lines moved with their marks: the one that reads "3.0" stands at 3 x 567 twips.
    for (int i = 1; i <= run.state().marks.MetkaCount(); ++i)
        QCOMPARE(run.ruler().Line1(i).X1, left[i - 1].toFloat() * 567.0f);
}

void TestMarks::listChoice_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("mouse, first row") << true << 0 << QStringList{"2.0", "3.0"};
    QTest::newRow("mouse, middle row") << true << 1 << QStringList{"1.0", "3.0"};
    QTest::newRow("keyboard, first row") << false << 0 << QStringList{"2.0", "3.0"};
    QTest::newRow("keyboard, middle row") << false << 1 << QStringList{"1.0", "3.0"};
}

// The user picks a row of the list while another mark is current: the picked one is shown and deleted.
void TestMarks::listChoice()
{
    QFETCH(bool, mouse);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    Run run;
    for (int i = 1; i <= 3; ++i)
        placeMark(run, 567.0f * i);
    // The pointer rests on mark 3, then leaves it: mark 3 stays current, no row is.
    hover(&run.ruler(), {3 * 567 + 5, 500});
    hover(&run.ruler(), {300, 500});
    QCOMPARE(run.state().marks.CurMetka(), 3);
    QListView *list = List1(&run.dialog());
    QCOMPARE(currentRow(list), -1);
    run.dialog().show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.dialog()));
    if (mouse) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
    } else {
        // Focus alone makes the first row current without selecting it, so Home would not move.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Home);
        for (int k = 0; k < row; ++k)
            QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(currentRow(list), row);
    QCOMPARE(run.state().marks.CurMetka(), row + 1);
    QVERIFY(run.ruler().readoutVisible());
    QCOMPARE(Label11(&run.ruler())->text(), rowText(list, row));
    QCOMPARE(Label11(&run.ruler())->x(), platform::pixelsX(run.desktop, 567.0f * (row + 1)));
    QTest::keyClick(list, Qt::Key_Delete);
    QStringList rows;
    for (int k = 0; k < rowCount(list); ++k)
        rows << rowText(list, k);
    QCOMPARE(rows, left);
    CHECKED(checkStore(run));
}

void TestMarks::equalTextsInList()
{
    Run run;
    placeMark(run, 1000);
    placeMark(run, 2000);
    run.state().marks.setText(1, run.state().marks.MetkaText(2));
    // The list shows its texts as of its last rebuild: it is given the equal ones.
    run.dialog().model().rows().reload();
    run.dialog().selectMark(1);
    // The readout stands on the higher-numbered mark, the current mark follows the entry.
    QCOMPARE(run.state().marks.CurMetka(), 1);
    QVERIFY(run.ruler().readoutVisible());
    QCOMPARE(Label11(&run.ruler())->x(), platform::pixelsX(run.desktop, 2000));
}

void TestMarks::unitChangeRewritesTexts()
{
    Run run;
    placeMark(run, 2.5f * 567);
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("2.5"));
    Option1(&run.dialog(), 1)->click();
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("25.0"));
    Text2(&run.dialog())->setText(QStringLiteral("200"));
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("12.5"));
}

void TestMarks::editorBound_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // 15360 / 567 = 27.09 cm at 100 %; at 200 % 13.54, written as 14, which stays.
    QTest::newRow("30 cm at 100 %") << 100 << "30"
                                    << "27";
    QTest::newRow("30 cm at 200 %") << 200 << "30"
                                    << "14";
    QTest::newRow("comma and blanks") << 100 << " 1,5 "
                                      << "1.5";
    QTest::newRow("within the screen") << 100 << "20"
                                       << "20";
}

void TestMarks::editorBound()
{
    QFETCH(int, zoom);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FakeDesktop narrow;
    platform::ScreenMetrics screen = narrow.screen();
    screen.widthTwips = 15360;
    narrow.setScreen(screen);
    Run run(narrow);
    placeMark(run, 1000);
    Text2(&run.dialog())->setText(QString::number(zoom));
    run.state().marks.setCurrent(1);
    Text1(&run.editor())->setText(typed);
    QCOMPARE(Text1(&run.editor())->text(), shown);
    QCOMPARE(run.state().marks.MetkaText(1), shown);
}

void TestMarks::editorOkAndCancel()
{
    Run run;
    placeMark(run, 1000);
    placeMark(run, 2000);
    hover(&run.ruler(), {1005, 500});
    QCOMPARE(run.state().marks.CurMetka(), 1);
    QString caption;
    QString preset;
    QString rowWhileTyping;
    whenModal([&](QWidget *editor) {
        auto *e = qobject_cast<Form4 *>(editor);
        caption = e->windowTitle();
        preset = Text1(e)->selectedText();
        QTest::keyClicks(Text1(e), QStringLiteral("3,5"));
        rowWhileTyping = rowText(List1(&run.dialog()), 0);
        QTest::keyClick(Text1(e), Qt::Key_Escape);
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QCOMPARE(caption, QStringLiteral("Метка 1"));
    QCOMPARE(preset, QStringLiteral("1.764"));
    // The store takes every keystroke; the list keeps its row as it was until the editor closes.
    QCOMPARE(rowWhileTyping, QStringLiteral("1.764"));
    // Cancel restores the text and moves the mark to exactly the value it shows.
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("1.764"));
    QCOMPARE(run.state().marks.MetkaPos(1), rules::markPosition(run.state(), 1.764));
    whenModal([&](QWidget *editor) {
        auto *e = qobject_cast<Form4 *>(editor);
        QTest::keyClicks(Text1(e), QStringLiteral("3,5"));
        QTest::keyClick(Text1(e), Qt::Key_Return);
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("3.5"));
    QCOMPARE(run.ruler().Line1(1).X1, rules::markPosition(run.state(), 3.5));
    // OK with an empty box moves the mark to the start of the scale.
    whenModal([&](QWidget *editor) {
        auto *e = qobject_cast<Form4 *>(editor);
        Text1(e)->clear();
        Command1(e, 0)->click();
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QCOMPARE(run.state().marks.MetkaPos(1), 0.0f);
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("0.0"));
    CHECKED(checkStore(run));
}

void TestMarks::editorEscapeSkipsFormatCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two minus signs") << "2-3-4";
    QTest::newRow("minus after the point") << "1.5-";
}

void TestMarks::editorEscapeSkipsFormatCheck()
{
    QFETCH(QString, text);
    Run run;
    placeMark(run, 1000);
    hover(&run.ruler(), {1005, 500});
    // Notes and closes a message box that Escape would open, so that the fault fails here instead of hanging.
    QString warning;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&warning] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    bool leftOpen = false;
    whenModal([&](QWidget *editor) {
        auto *e = qobject_cast<Form4 *>(editor);
        Text1(e)->setText(text);
        watchdog.start(0);
        QTest::keyClick(Text1(e), Qt::Key_Escape);
        leftOpen = e->isVisible();
        if (leftOpen)
            e->done(QDialog::Rejected);
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QVERIFY2(warning.isEmpty(), qPrintable(QStringLiteral("Escape showed \"%1\"").arg(warning)));
    QVERIFY2(!leftOpen, "Escape left the editor open");
    QCOMPARE(run.state().marks.MetkaText(1), QStringLiteral("1.764"));
    QCOMPARE(rowText(List1(&run.dialog()), 0), QStringLiteral("1.764"));
}

void TestMarks::newRulerArguments()
{
    {
        Run run;
        QList<QStringList> &started = run.desktop.started;
        run.commands().program.MnuFileNew_Click();
        QCOMPARE(started, (QList<QStringList>{{widgets::ownExecutable(), QStringLiteral("FALSE")}}));
        started.clear();
        run.commands().windows.MnuFileVer_Click();
        run.commands().program.MnuFileNew_Click();
        QCOMPARE(started, (QList<QStringList>{{widgets::ownExecutable(), QStringLiteral("TRUE")}}));
    }
    QVERIFY(!widgets::isRegularFile(QStringLiteral("/nonexistent/tesmar")));
    QVERIFY(!widgets::isRegularFile(QStringLiteral("/tmp")));
}

// A file that is there but cannot run is a failed start, which the new-ruler command reports; a program
// that runs is a start.
void TestMarks::startResult()
{
    QTemporaryFile notAProgram;
    QVERIFY(notAProgram.open());
    QVERIFY(widgets::isRegularFile(notAProgram.fileName()));
    platform::QtDesktop desktop;
    QVERIFY(!desktop.startDetached(notAProgram.fileName(), {}));
    QVERIFY(desktop.startDetached(QStringLiteral("/bin/true"), {}));
}

void TestMarks::linesDrawnRed_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestMarks::linesDrawnRed()
{
    QFETCH(bool, horizontal);
    Run run(horizontal ? rules::Orientation::Horizontal : rules::Orientation::Vertical);
    const auto place = [&](float along) { horizontal ? placeMark(run, along) : placeMark(run, 567, along); };
    // 1500 and 3000 twips at 15 twips per pixel; 1507 twips are 100.47 px and 1508 are 100.53 px, each on
    // its nearest pixel.
    for (float along : {1500.0f, 3000.0f, 1507.0f, 1508.0f})
        place(along);
    const auto redLines = [&] {
        const QImage image = run.ruler().grab().toImage();
        const int length = horizontal ? image.width() : image.height();
        const int thickness = horizontal ? image.height() : image.width();
        const auto red = [&](int along, int across) {
            return image.pixelColor(horizontal ? along : across, horizontal ? across : along) == QColor(255, 0, 0);
        };
        QList<int> lines;
        for (int at = 0; at < length; ++at) {
            if (red(at, thickness / 2) && red(at, 0))
                lines << at;
        }
        return lines;
    };
    // Across the whole thickness.
    QCOMPARE(redLines(), (QList<int>{100, 101, 200}));
    // The pending mark of a held Shift, not yet moved, stays out of sight.
    shiftDown(run);
    QCOMPARE(redLines(), (QList<int>{100, 101, 200}));
    shiftUp(run);
}

QTEST_MAIN(TestMarks)
#include "tst_marks.moc"
