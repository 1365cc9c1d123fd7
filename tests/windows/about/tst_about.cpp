// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDesktop.h"
#include "dialogs/about/Form7.h"
#include "resources/Icon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Every text the box shows, by control, with the caption under the box's own name.
QMap<QString, QString> shownTexts(const Form7 &box)
{
    // The map is keyed by object name, so two controls with the same name would leave one entry. A
    // label with no text still gets an entry with an empty string, which is why a picture label
    // counts in the total of 8 checked further down.
    QMap<QString, QString> texts{{box.objectName(), box.windowTitle()}};
    for (const QLabel *label : box.findChildren<QLabel *>())
        texts.insert(label->objectName(), label->text());
    for (const QLineEdit *edit : box.findChildren<QLineEdit *>())
        texts.insert(edit->objectName(), edit->text());
    for (const QPushButton *button : box.findChildren<QPushButton *>())
        texts.insert(button->objectName(), button->text());
    return texts;
}

} // namespace

// Each test builds its own desktop and box, so no test depends on what another did to them. The
// slots ending in _data fill the table of the test with the same name, which Qt Test then runs
// once per row.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void contents();
    void versionLine_data();
    void versionLine();
    void closes_data();
    void closes();
    void secondShowingIsLikeTheFirst();
    void centredOnScreen();
    void icon();
};

void TestAbout::contents()
{
    FakeDesktop desktop;
    // The box is never shown here, so texts, fonts, flags and geometry must all be in place once
    // the constructor returns.
    const Form7 box(desktop, QStringLiteral("/usr/bin/tesmar"));
    QCOMPARE(box.windowTitle(), QStringLiteral(u"О Программе \"Tesmar\""));
    QCOMPARE(box.findChild<QLabel *>("Label1")->text(), QStringLiteral("Tesmar"));
    QVERIFY(box.findChild<QLabel *>("Label1")->font().bold());
    QCOMPARE(box.findChild<QLabel *>("Label2")->text(), QStringLiteral("E-mail:"));
    QVERIFY(!box.findChild<QLabel *>("Label3")->text().isEmpty());

    const auto *address = box.findChild<QLineEdit *>("Text1");
    QVERIFY(address->text().contains(u'@'));
    QVERIFY(address->isReadOnly());
    QVERIFY(!address->hasFrame());
    QVERIFY(address->font().underline());

    const auto *ok = box.findChild<QPushButton *>("Command1");
    QCOMPARE(ok->text(), QStringLiteral(u"ОК"));
    QVERIFY(ok->isDefault());
    QVERIFY(ok->font().bold());

    // No system menu, hence no close box; nothing to minimise, maximise or resize.
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QVERIFY(flags & Qt::WindowStaysOnTopHint);

    // Every text fits, whole, inside the box, in whatever font this system gives it.
    for (const QLabel *label : box.findChildren<QLabel *>()) {
        // A label's geometry is relative to its parent, while box.rect() starts at 0,0. The two
        // compare correctly only for labels that are direct children of the box.
        QVERIFY2(box.rect().contains(label->geometry()), qPrintable(label->objectName()));
        // The size hint is the width the label asks for in the current font; anything narrower
        // would cut the text off.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
    QVERIFY(box.rect().contains(address->geometry()));
    // A line edit scrolls text that is too wide instead of growing, so its text is measured here.
    // The strict comparison leaves at least one pixel spare.
    QVERIFY(address->fontMetrics().horizontalAdvance(address->text()) + address->textMargins().left() <
            address->width());

    // 4695 x 2760 twips at 15 twips per pixel.
    QCOMPARE(box.minimumSize(), QSize(313, 184));
    // With minimum and maximum equal, the size is fixed whatever the window flags allow.
    QCOMPARE(box.maximumSize(), QSize(313, 184));
}

void TestAbout::versionLine_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("line");
    const auto row = [](const char *name, const QString &executable, const QString &line) {
        // Values are matched to columns by position, so this order must follow the addColumn calls
        // above.
        QTest::newRow(name) << executable << line;
    };
    row("installed, no extension", QStringLiteral("/usr/bin/tesmar"), QStringLiteral(u"TESMAR.EXE  Версия 1.4.14"));
    // The old extension goes before .EXE is added: scale.exe becomes SCALE.EXE, not SCALE.EXE.EXE.
    row("renamed, lower-case .exe", QStringLiteral("/opt/x/scale.exe"), QStringLiteral(u"SCALE.EXE  Версия 1.4.14"));
    row("upper-case extension", QStringLiteral("/mnt/tools/Scale.EXE"), QStringLiteral(u"SCALE.EXE  Версия 1.4.14"));
    row("only the last extension goes", QStringLiteral("/home/u/My.Ruler.bin"),
        QStringLiteral(u"MY.RULER.EXE  Версия 1.4.14"));
    row("Cyrillic name", QStringLiteral(u"/home/u/линейка"), QStringLiteral(u"ЛИНЕЙКА.EXE  Версия 1.4.14"));
    // The path is one file name and not a command line: cutting it at the blank would give MY.EXE.
    row("blank in the path", QStringLiteral("/home/u/My Apps/tesmar"), QStringLiteral(u"TESMAR.EXE  Версия 1.4.14"));
}

void TestAbout::versionLine()
{
    QFETCH(QString, executable);
    QFETCH(QString, line);
    FakeDesktop desktop;
    const Form7 box(desktop, executable);
    QCOMPARE(box.findChild<QLabel *>("Label4")->text(), line);
}

void TestAbout::closes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key"); // 0: a mouse click on the button

    const QString button = QStringLiteral("Command1");
    const QString address = QStringLiteral("Text1");
    QTest::newRow("click") << button << 0;
    // Key_Enter is the keypad's key and Key_Return the main one; Qt reports them separately, so
    // each has a row.
    QTest::newRow("Enter") << button << int(Qt::Key_Enter);
    QTest::newRow("Return") << button << int(Qt::Key_Return);
    QTest::newRow("Escape") << button << int(Qt::Key_Escape);
    // The address box takes the focus on a click; the keys still press the button from there.
    QTest::newRow("Return in the address") << address << int(Qt::Key_Return);
    QTest::newRow("Escape in the address") << address << int(Qt::Key_Escape);
}

void TestAbout::closes()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    FakeDesktop desktop;
    Form7 box(desktop, QStringLiteral("/usr/bin/tesmar"));
    // The spy must be connected before exec(), which returns only after the signal has been sent.
    QSignalSpy finished(&box, &QDialog::finished);
    // Noted inside the timer's function and checked after exec(), because a failed check in the
    // lambda would return from the lambda alone.
    bool wasModal = false;
    // exec() blocks, so the input is queued first: the zero timer fires once the dialog's own
    // event loop is running.
    QTimer::singleShot(0, &box, [&] {
        wasModal = QApplication::activeModalWidget() == &box;
        auto *target = box.findChild<QWidget *>(focus);
        target->setFocus();
        if (key == 0)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            QTest::keyClick(target, Qt::Key(key));
    });
    // Fails the row instead of hanging if the box stays open.
    QTimer::singleShot(5000, &box, [&] { box.done(-1); });

    // Escape has to give Accepted as well, where a plain QDialog would give Rejected. The fallback
    // timer's done(-1) makes exec() return -1, which fails this comparison.
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(wasModal);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!box.isVisible());
}

void TestAbout::secondShowingIsLikeTheFirst()
{
    FakeDesktop desktop;
    QMap<QString, QString> first;
    {
        Form7 box(desktop, QStringLiteral("/opt/x/scale.exe"));
        // Taken before the box is shown or touched, to match the second box, which is only
        // constructed.
        first = shownTexts(box);
        QTimer::singleShot(0, &box, [&] {
            // What the user may do to the first box: select the address, move the box.
            box.findChild<QLineEdit *>("Text1")->selectAll();
            box.move(box.pos() + QPoint(40, 30));
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
    }
    const Form7 second(desktop, QStringLiteral("/opt/x/scale.exe"));
    QCOMPARE(shownTexts(second), first);
    QVERIFY(!second.findChild<QLineEdit *>("Text1")->hasSelectedText());
    QCOMPARE(first.size(), 8); // the caption and seven controls with a text or a picture
}

void TestAbout::centredOnScreen()
{
    // The owner stands in a corner; a dialog would otherwise be centred over it.
    QWidget ruler;
    ruler.setGeometry(20, 20, 300, 40);
    ruler.show();
    // With no screens set, this desktop reports the platform's own, so the primary screen read
    // from Qt below is the right reference.
    FakeDesktop desktop;
    Form7 box(desktop, QStringLiteral("/usr/bin/tesmar"), &ruler);
    box.show();
    // The window's final position and frame are dependable only once the window system has shown
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // The frame is measured, title bar included, against the whole screen and not the area left
    // free by panels. The tolerance of 2 is the sum of both axes, such as one pixel across and one
    // down.
    const QPoint boxCentre = box.frameGeometry().center();
    // Half-pixel rounding of the twips either way.
    QVERIFY2((boxCentre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre %1,%2, screen centre %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

void TestAbout::icon()
{
    const QIcon icon = appIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // The stored sizes are checked because pixmap() can scale a larger picture down, which would
    // hide a missing size.
    for (const int size : {16, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));

    // The box shows the same picture at 32 pixels.
    FakeDesktop desktop;
    const Form7 box(desktop, QStringLiteral("/usr/bin/tesmar"));
    const QPixmap shown = box.findChild<QLabel *>("Picture1")->pixmap();
    QCOMPARE(shown.size(), QSize(32, 32));
    // QPixmap has no equality operator, so both are converted to images and compared by content.
    QCOMPARE(shown.toImage(), icon.pixmap(32, 32).toImage());
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
