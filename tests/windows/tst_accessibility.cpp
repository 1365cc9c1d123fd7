// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technologies are told of the windows, read through QAccessible as a screen reader reads
// it: every box is named by its own caption and tells its unit, the ruler says its orientation, unit, length
// and zoom, the readout gives its value and the marks list their rows. That the changes are announced is seen
// through AT-SPI (tests/e2e/accessibility.sh): the offscreen platform sends no accessibility events.
#include "Fixture.h"

#include "widgets/Captions.h"

#include <QAccessible>
#include <QTest>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}
QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}
QString descriptionOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Description);
}

void placeMark(Run &run, float x)
{
    QTest::keyPress(&run.ruler(), Qt::Key_Shift, Qt::ShiftModifier);
    hover(&run.ruler(), {x, 567}, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, {x, 567}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonRelease, {x, 567}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    QTest::keyRelease(&run.ruler(), Qt::Key_Shift, Qt::NoModifier);
}

// What changes the ruler in rulerDescribed.
enum Step { None, Millimetres, Pixels, Zoom250, ZoomCleared, OtherOrientation, Stretch };

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void boxesNamedByCaptions_data();
    void boxesNamedByCaptions();
    void boxesTellTheirUnit_data();
    void boxesTellTheirUnit();
    void rulerDescribed_data();
    void rulerDescribed();
    void readoutAndMarks();
    void gripsNamed_data();
    void gripsNamed();
};

void TestAccessibility::boxesNamedByCaptions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("captionControl");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    // The list is named by its frame's caption without the blank that pads it on screen; the zoom box takes
    // its frame's caption as it stands.
    QTest::newRow("width") << "Text1_0"
                           << "Label1_0" << QStringLiteral(u"Ширина") << QStringLiteral(u"Ширина");
    QTest::newRow("height") << "Text1_1"
                            << "Label1_1" << QStringLiteral(u"Высота") << QStringLiteral(u"Высота");
    QTest::newRow("left edge") << "Text1_2"
                               << "Label1_2" << QStringLiteral(u"Левый край") << QStringLiteral(u"Левый край");
    QTest::newRow("top edge") << "Text1_3"
                              << "Label1_3" << QStringLiteral(u"Верхний край") << QStringLiteral(u"Верхний край");
    QTest::newRow("zoom") << "Text2"
                          << "Frame4" << QStringLiteral(u"Масштаб, % ") << QStringLiteral(u"Масштаб, % ");
    QTest::newRow("marks") << "List1"
                           << "Frame5" << QStringLiteral(u"Метки ") << QStringLiteral(u"Метки");
}

void TestAccessibility::boxesNamedByCaptions()
{
    QFETCH(QString, box);
    QFETCH(QString, captionControl);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    Run run;
    run.dialog().show();
    QCOMPARE(nameOf(control<QWidget>(&run.dialog(), box)), name);
    // The caption on screen is left exactly as it was, with no access key.
    QCOMPARE(widgets::captionOf(control<QWidget>(&run.dialog(), captionControl)), caption);
}

void TestAccessibility::boxesTellTheirUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("caption");
    QTest::newRow("cm") << 0 << QStringLiteral(u"см");
    QTest::newRow("mm") << 1 << QStringLiteral(u"мм");
    QTest::newRow("inch") << 2 << QStringLiteral(u"дюйм");
    QTest::newRow("twip") << 3 << QStringLiteral(u"твип");
    QTest::newRow("pixel") << 4 << QStringLiteral(u"пиксел");
    QTest::newRow("point") << 5 << QStringLiteral(u"пункт");
}

// The four boxes and the mark editor's box, which has no caption and is named after its mark.
void TestAccessibility::boxesTellTheirUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, caption);
    Run run;
    placeMark(run, 1000);
    placeMark(run, 2000);
    Option1(&run.dialog(), unit)->click();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(descriptionOf(Text1(&run.dialog(), i)), caption);
    hover(&run.ruler(), {2005, 500});
    QCOMPARE(run.state().marks.CurMetka(), 2);
    QString name;
    QString description;
    whenModal([&](QWidget *editor) {
        name = nameOf(Text1(editor));
        description = descriptionOf(Text1(editor));
        QTest::keyClick(Text1(editor), Qt::Key_Escape);
    });
    run.commands().marks.MnuMetkaEdit_Click();
    QCOMPARE(name, QStringLiteral(u"Метка 2"));
    QCOMPARE(description, caption);
}

void TestAccessibility::rulerDescribed_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const int h = int(rules::Orientation::Horizontal);
    const int v = int(rules::Orientation::Vertical);
    const QString hor = QStringLiteral(u"Горизонтальная линейка");
    const QString ver = QStringLiteral(u"Вертикальная линейка");
    QTest::newRow("horizontal at the start")
        << h << int(None) << hor << QStringLiteral(u"Горизонтальная линейка, см, длина 10, масштаб 100 %");
    QTest::newRow("vertical at the start")
        << v << int(None) << ver << QStringLiteral(u"Вертикальная линейка, см, длина 10, масштаб 100 %");
    QTest::newRow("millimetres") << h << int(Millimetres) << hor
                                 << QStringLiteral(u"Горизонтальная линейка, мм, длина 100, масштаб 100 %");
    // 5670 twips high at 15 twips per pixel.
    QTest::newRow("vertical in pixels") << v << int(Pixels) << ver
                                        << QStringLiteral(u"Вертикальная линейка, пиксел, длина 378, масштаб 100 %");
    QTest::newRow("zoom 250") << h << int(Zoom250) << hor
                              << QStringLiteral(u"Горизонтальная линейка, см, длина 10, масштаб 250 %");
    // The emptied box is written "1" by its own change handling.
    QTest::newRow("zoom cleared") << h << int(ZoomCleared) << hor
                                  << QStringLiteral(u"Горизонтальная линейка, см, длина 10, масштаб 1 %");
    QTest::newRow("to vertical") << h << int(OtherOrientation) << ver
                                 << QStringLiteral(u"Вертикальная линейка, см, длина 10, масштаб 100 %");
    QTest::newRow("to horizontal") << v << int(OtherOrientation) << hor
                                   << QStringLiteral(u"Горизонтальная линейка, см, длина 10, масштаб 100 %");
    // 5670 + 2835 twips (189 pixels) = 15 cm.
    QTest::newRow("stretched") << h << int(Stretch) << hor
                               << QStringLiteral(u"Горизонтальная линейка, см, длина 15, масштаб 100 %");
    QTest::newRow("vertical stretched") << v << int(Stretch) << ver
                                        << QStringLiteral(u"Вертикальная линейка, см, длина 15, масштаб 100 %");
}

void TestAccessibility::rulerDescribed()
{
    QFETCH(int, orientation);
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Run run(static_cast<rules::Orientation>(orientation));
    Form3 &ruler = run.ruler();
    switch (Step(step)) {
    case None:
        break;
    case Millimetres:
        Option1(&run.dialog(), 1)->click();
        break;
    case Pixels:
        Option1(&run.dialog(), 4)->click();
        break;
    case Zoom250:
        Text2(&run.dialog())->setText(QStringLiteral("250"));
        break;
    case ZoomCleared:
        Text2(&run.dialog())->clear();
        break;
    case OtherOrientation:
        Option2(&run.dialog(), run.state().fHorizontal ? 1 : 0)->click();
        break;
    case Stretch: {
        const bool horizontal = run.state().fHorizontal;
        QWidget *grip = horizontal ? Image1(&ruler) : Image2(&ruler);
        sendMouse(grip, QEvent::MouseButtonPress, {60, 60}, Qt::LeftButton, Qt::LeftButton);
        const QPointF to = horizontal ? QPointF(60 + 2835, 60) : QPointF(60, 60 + 2835);
        sendMouse(grip, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(grip, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        break;
    }
    }
    QCOMPARE(nameOf(&ruler), name);
    QCOMPARE(descriptionOf(&ruler), description);
}

void TestAccessibility::readoutAndMarks()
{
    Run run;
    QLabel *readout = Label11(&run.ruler());
    QListView *list = List1(&run.dialog());
    placeMark(run, 1134);
    placeMark(run, 2835);
    const auto rows = [list] {
        // The list's interface keeps its rows until it hears of the rebuild, which Qt passes on only while
        // an assistive technology listens; here a fresh one is asked each time.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible(list)));
        QStringList texts;
        QAccessibleInterface *iface = accessible(list);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *row = iface->child(i);
            texts << (row->role() == QAccessible::ListItem ? row->text(QAccessible::Name) : QStringLiteral("?"));
        }
        return texts;
    };
    QCOMPARE(rows(), QStringList({QStringLiteral("2.0"), QStringLiteral("5.0")}));

    hover(&run.ruler(), {2840, 500});
    QVERIFY(run.ruler().readoutVisible());
    QCOMPARE(nameOf(readout), QStringLiteral("5.0"));
    QCOMPARE(descriptionOf(readout), QStringLiteral(u"Метка 2, см"));

    // A new unit: the readout and the rows follow.
    Option1(&run.dialog(), 1)->click();
    QCOMPARE(nameOf(readout), QStringLiteral("50.0"));
    QCOMPARE(descriptionOf(readout), QStringLiteral(u"Метка 2, мм"));
    QCOMPARE(rows(), QStringList({QStringLiteral("20.0"), QStringLiteral("50.0")}));

    hover(&run.ruler(), {1140, 500});
    QCOMPARE(nameOf(readout), QStringLiteral("20.0"));
    QCOMPARE(descriptionOf(readout), QStringLiteral(u"Метка 1, мм"));

    // "Очистить": the hidden readout tells nothing of the marks that are gone.
    Command3(&run.dialog())->click();
    QVERIFY(!run.ruler().readoutVisible());
    QCOMPARE(nameOf(readout), QString());
    QCOMPARE(descriptionOf(readout), QString());
    QCOMPARE(rows(), QStringList());
}

// The end grip of either orientation is named by what dragging it does.
void TestAccessibility::gripsNamed_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("grip");
    QTest::addColumn<QString>("description");
    QTest::newRow("horizontal") << int(rules::Orientation::Horizontal) << "Image1"
                                << QStringLiteral(u"Тянуть вправо или влево");
    QTest::newRow("vertical") << int(rules::Orientation::Vertical) << "Image2"
                              << QStringLiteral(u"Тянуть вниз или вверх");
}

void TestAccessibility::gripsNamed()
{
    QFETCH(int, orientation);
    QFETCH(QString, grip);
    QFETCH(QString, description);
    Run run(static_cast<rules::Orientation>(orientation));
    QWidget *shown = control<QWidget>(&run.ruler(), grip);
    QVERIFY(shown->isVisible());
    QCOMPARE(nameOf(shown), QStringLiteral(u"Изменить длину линейки"));
    QCOMPARE(descriptionOf(shown), description);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
