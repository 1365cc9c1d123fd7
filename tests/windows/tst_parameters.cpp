// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters dialog on the offscreen platform: boxes, limits, Apply, OK, zoom, the format check.
#include "Fixture.h"
#include "state/NumberText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Exercises the parameters dialog from the outside and checks what reaches its boxes, its model,
// the zoom and the ruler's geometry. Each test builds its own Run, so no state passes from one to
// the next. Text arrives either through setText, which stands for pasting and sends no key events,
// or through key clicks, which must pass the key filter. Effects are then read back from the box
// texts and from the ruler's size and position in twips, at 567 to the centimetre. Tests that
// depend on leaving a box first show and activate the dialog, because focus moves only there.
class TestParameters : public QObject {
    Q_OBJECT
private slots:
    void commaBecomesPoint();
    // Qt Test pairs slots by name: this one fills a table, and keyFilter() runs once for each of
    // its rows.
    void keyFilter_data();
    void keyFilter();
    void checkLimits_data();
    void checkLimits();
    void applyTakesAllFourValues();
    void escapeAppliesAndHides();
    void boxesInPoints();
    void applyRightAfterStartUp_data();
    void applyRightAfterStartUp();
    void zoomBox_data();
    void zoomBox();
    void malformedNumberKeepsFocus();
    void hostilePastedText_data();
    void hostilePastedText();
};

void TestParameters::commaBecomesPoint()
{
    Run run;
    QLineEdit *width = Text1(&run.dialog(), 0);
    width->setText(QStringLiteral("12,5"));
    QCOMPARE(width->text(), QStringLiteral("12.5"));
    // 12.5 cm is 7087.5 twips, to even.
    QCOMPARE(run.dialog().model().ParWidth, 7088);
    // A comma is where the reading stops: the field briefly stood for 12 cm.
    QSignalBlocker block(width);
    // With signals blocked nothing reacts to the new text, so the comma stays in the box until
    // textChanged is emitted by hand below.
    width->setText(QStringLiteral("12,5"));
    block.unblock();
    Q_EMIT width->textChanged(width->text());
    QCOMPARE(width->text(), QStringLiteral("12.5"));
}

void TestParameters::keyFilter_data()
{
    // The number indexes Text1: 0 is the width, 1 the height, 2 the left edge, 3 the top edge.
    // Only the edges can sensibly be negative.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma in the width") << 0 << "1,5"
                                        << "1.5";
    QTest::newRow("minus refused in the width") << 0 << "-5"
                                                << "5";
    QTest::newRow("minus refused in the height") << 1 << "-5"
                                                 << "5";
    QTest::newRow("minus allowed in the left edge") << 2 << "-5"
                                                    << "-5";
    QTest::newRow("blank, plus, slash, letter dropped") << 3 << "1 +/a2"
                                                        << "12";
}

void TestParameters::keyFilter()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Run run;
    QLineEdit *edit = Text1(&run.dialog(), box);
    // A disabled widget ignores key events, so the box is enabled whatever state the dialog gave
    // it.
    edit->setEnabled(true);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), expected);
    // Backspace arrives as a key press too and must get past the filter: "1.5" becomes "1.".
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), expected.chopped(1));
}

void TestParameters::checkLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const platform::ScreenMetrics screen = FakeDesktop().screen();
    QTest::newRow("length below 10 cm") << 0 << "4"
                                        << "10";
    // The upper limit is the screen width in centimetres. It is computed with the single-precision
    // factor, since a double could give other last digits in the text.
    QTest::newRow("length above the screen") << 0 << "1000" << rules::boxText(float(1 / 567.0) * screen.widthTwips);
    QTest::newRow("left -3 cm accepted") << 2 << "-3"
                                         << "-3";
    // At -11 cm a 10 cm ruler would end at -1 cm, wholly off the screen, so the edge returns to 0;
    // at -3 cm, 7 cm of it remain in view.
    QTest::newRow("left -11 cm") << 2 << "-11"
                                 << "0";
    // The largest left edge is the one that still leaves room for the whole 5670-twip ruler.
    QTest::newRow("left beyond the screen")
        << 2 << "1000" << rules::boxText((screen.widthTwips - 5670) * float(1 / 567.0));
    // The same reasoning with the 2 cm height: at -3 cm nothing would be visible, at -1 cm half of
    // it is.
    QTest::newRow("top -3 cm") << 3 << "-3"
                               << "0";
    QTest::newRow("top -1 cm accepted") << 3 << "-1"
                                        << "-1";
}

void TestParameters::checkLimits()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Run run;
    run.dialog().show();
    QApplication::setActiveWindow(&run.dialog());
    QLineEdit *edit = Text1(&run.dialog(), box);
    edit->setFocus();
    edit->setText(typed);
    // Leaving the box by a click on another control runs the check and then the limits.
    QTest::mouseClick(Text2(&run.dialog()), Qt::LeftButton);
    QCOMPARE(edit->text(), expected);
}

void TestParameters::applyTakesAllFourValues()
{
    Run run;
    Form2 &d = run.dialog();
    Text1(&d, 0)->setText(QStringLiteral("12"));
    Text1(&d, 2)->setText(QStringLiteral("1"));
    Text1(&d, 3)->setText(QStringLiteral("2"));
    Command2(&d)->click();
    const platform::TwipGeometry &g = run.ruler().twips();
    QCOMPARE(g.width(), 12.0f * 567);
    QCOMPARE(g.left(), 567.0f);
    QCOMPARE(g.top(), 1134.0f);
    // The box shows the single-precision product: 567 * float(1/567) = 0.99999994.
    QCOMPARE(Text1(&d, 2)->text(), rules::boxText(567 * run.state().UnitsPerTwipX));
    QCOMPARE(Text1(&d, 0)->text(), QStringLiteral("12"));
}

// Escape does not discard here: the width entered just before must reach the ruler, 15 x 567 =
// 8505 twips.
void TestParameters::escapeAppliesAndHides()
{
    Run run;
    Form2 &d = run.dialog();
    run.commands().windows.MnuFilePar_Click();
    Text1(&d, 0)->setText(QStringLiteral("15"));
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isHidden());
    QCOMPARE(run.ruler().twips().width(), 15.0f * 567);
}

void TestParameters::boxesInPoints()
{
    Run run;
    Form2 &d = run.dialog();
    Option1(&d, 5)->click();
    QCOMPARE(Option1(&d, 5)->text(), QStringLiteral("пункт"));
    QCOMPARE(Label2(&d, 0)->text(), QStringLiteral("пункт"));
    // The point is 0.239 mm: 5670 twips are 10 cm = 100 / 0.239 = 418.410 points, 1134 twips 83.68201.
    QCOMPARE(Text1(&d, 0)->text(), QStringLiteral("418.41"));
    // Both texts carry seven significant digits with trailing zeros dropped, so 418.4100 reads
    // 418.41.
    QCOMPARE(Text1(&d, 1)->text(), QStringLiteral("83.68201"));
}

void TestParameters::applyRightAfterStartUp_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("how");
    for (const QString &how : {u"Apply"_qs, u"OK"_qs, u"Esc"_qs}) {
        QTest::addRow("horizontal, %s", qPrintable(how)) << int(rules::Orientation::Horizontal) << how;
        QTest::addRow("vertical, %s", qPrintable(how)) << int(rules::Orientation::Vertical) << how;
    }
}

// The boxes stand for the centred ruler from the start: applying them leaves it where it is.
void TestParameters::applyRightAfterStartUp()
{
    QFETCH(int, orientation);
    QFETCH(QString, how);
    Run run(static_cast<rules::Orientation>(orientation));
    Form2 &d = run.dialog();
    const platform::TwipGeometry &g = run.ruler().twips();
    // Copied beforehand, because g refers to the ruler's live geometry and would show any change
    // on both sides of the comparison.
    const float left = g.left();
    const float top = g.top();
    run.commands().windows.MnuFilePar_Click();
    if (how == u"Apply")
        Command2(&d)->click();
    else if (how == u"OK")
        Command1(&d)->click();
    else
        QTest::keyClick(&d, Qt::Key_Escape);
    // The edges went through box text and back; QCOMPARE on floats allows a relative difference of
    // about 1 in 100 000, which absorbs the rounding.
    QCOMPARE(g.left(), left);
    QCOMPARE(g.top(), top);
    // A vertical ruler swaps the two sides, so the product serves both orientations.
    QCOMPARE(g.width() * g.height(), 5670.0f * 1134);
}

void TestParameters::zoomBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Kept apart from the shown text because the two may differ: "-50" stays in the box while the
    // zoom in force is 1.
    QTest::addColumn<int>("percent");
    QTest::newRow("200") << "200"
                         << "200" << 200;
    QTest::newRow("cleared") << ""
                             << "1" << 1;
    QTest::newRow("zero") << "0"
                          << "1" << 1;
    QTest::newRow("pasted negative") << "-50"
                                     << "-50" << 1;
    QTest::newRow("pasted fraction") << "0.4"
                                     << "0.4" << 1;
    // Only the first three characters are kept, in the box and in the zoom alike.
    QTest::newRow("pasted long") << "12345"
                                 << "123" << 123;
}

void TestParameters::zoomBox()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, percent);
    Run run;
    Text2(&run.dialog())->setText(text);
    QCOMPARE(Text2(&run.dialog())->text(), shown);
    QCOMPARE(run.state().ScalePercent, percent);
    // Typed letters do nothing.
    Text2(&run.dialog())->setText(QStringLiteral("5"));
    // The minus is refused from the keyboard, although a pasted one stays in the box.
    QTest::keyClicks(Text2(&run.dialog()), QStringLiteral("a-"));
    QCOMPARE(Text2(&run.dialog())->text(), QStringLiteral("5"));
}

void TestParameters::malformedNumberKeepsFocus()
{
    Run run;
    Form2 &d = run.dialog();
    d.show();
    QApplication::setActiveWindow(&d);
    Text1(&d, 2)->setFocus();
    Text1(&d, 2)->setText(QStringLiteral("1.2.3"));
    int warnings = 0;
    QString text;
    // Set up before the click: the message box blocks in its own event loop, so the click returns
    // only once this callback has closed it.
    whenModal([&](QWidget *box) {
        ++warnings;
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            text = message->text();
            message->accept();
        }
    });
    QTest::mouseClick(Command2(&d), Qt::LeftButton);
    QCOMPARE(warnings, 1);
    QCOMPARE(text, QStringLiteral("Неправильный формат числа!"));
    QCOMPARE(d.focusWidget(), Text1(&d, 2));
    // The click took no effect: nothing was applied.
    QCOMPARE(Text1(&d, 2)->text(), QStringLiteral("1.2.3"));
    // Still the centred position from start-up, so the Apply button never acted.
    QCOMPARE(run.ruler().twips().left(), (run.desktop.screen().widthTwips - 5670) / 2);
    // Tab is stopped the same way.
    QApplication::setActiveWindow(&d);
    whenModal([&](QWidget *box) {
        ++warnings;
        if (box)
            static_cast<QDialog *>(box)->accept();
    });
    QTest::keyClick(Text1(&d, 2), Qt::Key_Tab);
    // The counter runs on from the click, so 2 means one more warning for Tab.
    QCOMPARE(warnings, 2);
    QCOMPARE(d.focusWidget(), Text1(&d, 2));
}

void TestParameters::hostilePastedText_data()
{
    QTest::addColumn<QString>("text");
    // Beyond the range of a double, which ends near 1.8e308; 1e999 is as well.
    QTest::newRow("400 digits") << QString(400, u'9');
    QTest::newRow("exponent") << "1e999";
    // Ordered comparisons with NaN are false, so a plain below-or-above limit test would let it
    // through.
    QTest::newRow("nan") << "nan";
    QTest::newRow("infinity sign") << u"∞"_qs;
    QTest::newRow("20 000 characters") << QString(20000, u'7');
    QTest::newRow("negative huge") << u"-"_qs + QString(400, u'9');
}

void TestParameters::hostilePastedText()
{
    QFETCH(QString, text);
    Run run;
    Form2 &d = run.dialog();
    for (int i = 0; i < 4; ++i)
        Text1(&d, i)->setText(text);
    Command2(&d)->click();
    const platform::TwipGeometry &g = run.ruler().twips();
    for (float v : {g.left(), g.top(), g.width(), g.height()})
        QVERIFY(std::isfinite(v));
    // Being finite is not enough: the width must also lie between 10 cm and the screen width, the
    // limits checkLimits() tests.
    QVERIFY(g.width() >= 5670 && g.width() <= run.desktop.screen().widthTwips);
}

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after it, or
// linking fails.
QTEST_MAIN(TestParameters)
#include "tst_parameters.moc"
