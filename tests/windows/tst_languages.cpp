// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in the user's language: the language chosen from the user's languages, every window in
// English from the translation the build compiled, and Qt's own texts in the language of the program's.
#include "Fixture.h"
#include "app/Translations.h"
#include "dialogs/about/Form7.h"
#include "platform/TrayIcon.h"
#include "version.h"
#include "widgets/Captions.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>

#include <memory>

using app::Language;
using namespace Qt::StringLiterals;

namespace {

// What the user reads of the object of that name among the open windows: a window's caption, a menu's
// title, a command's item, a control's caption.
QString shownText(const QString &name)
{
    // Top-level widgets include hidden windows, so a form that was never shown is searched too.
    // The first window holding the name ends the search, and the order of the windows is not
    // fixed, so a name looked up here should be unique among them.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // findChild looks through the descendants at any depth but not at the window itself, whose
        // own name is therefore compared first.
        QObject *found = top->objectName() == name ? top : top->findChild<QObject *>(name);
        if (auto *action = qobject_cast<QAction *>(found))
            return action->text();
        // A QMenu is also a QWidget and a window, so it has to be tried before the widget case,
        // which would return its window title instead of its menu title.
        if (auto *menu = qobject_cast<QMenu *>(found))
            return menu->title();
        if (auto *widget = qobject_cast<QWidget *>(found))
            return widget->isWindow() ? widget->windowTitle() : widgets::captionOf(widget);
    }
    // A name found nowhere gives a text such as "(no Form9)", so the failed comparison says which
    // object was absent.
    return QStringLiteral("(no %1)").arg(name);
}

// The items of a text box's own context menu, as Qt makes it, without their shortcuts.
QStringList contextMenuItems()
{
    QLineEdit box;
    // The caller owns the menu that Qt returns. Declared after the box, it is destroyed first,
    // while the box it acts on still exists.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions()) {
        // Qt puts the shortcut after a tab, so "&Undo\tCtrl+Z" becomes "&Undo"; a text without a
        // tab stays whole.
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);
    }
    return items;
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void languageOfTheUser_data();
    void languageOfTheUser();
    void englishTexts_data();
    void englishTexts();
    void englishWarning();
    void qtTextsFollow_data();
    void qtTextsFollow();
    void missingTranslationStartsInRussian();
    // Qt Test calls this slot by its name after every data row, so each row starts without the
    // translators of the one before.
    void cleanup();
};

void TestLanguages::languageOfTheUser_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("language");
    // As QLocale::system().uiLanguages() gives them for LANG (and LANGUAGE, where it is set).
    QTest::newRow("ru_RU") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << Language::Russian;
    QTest::newRow("ru_UA") << QStringList{"ru-UA", "ru-Cyrl-UA", "ru"} << Language::Russian;
    // The C locale names no human language and gets Russian, the language the texts are written
    // in, unlike the empty list in the last row, which gives English.
    QTest::newRow("C and POSIX") << QStringList{"C"} << Language::Russian;
    QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << Language::English;
    QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB", "en"} << Language::English;
    // A language that is neither Russian nor English gets English.
    QTest::newRow("de_DE") << QStringList{"de-DE", "de-Latn-DE", "de"} << Language::English;
    // The order of the list decides: "de" and "de-DE" are passed over, and "ru" is the first entry
    // with a translation or source text. In the next row "en" comes first and wins, though "ru"
    // follows.
    QTest::newRow("LANGUAGE=de:ru, Russian before English")
        << QStringList{"de", "de-DE", "ru", "ru-RU"} << Language::Russian;
    QTest::newRow("LANGUAGE=en:ru") << QStringList{"en", "en-US", "ru", "ru-RU"} << Language::English;
    QTest::newRow("none") << QStringList{} << Language::English;
}

void TestLanguages::languageOfTheUser()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, language);
    QCOMPARE(app::interfaceLanguage(uiLanguages), language);
}

void TestLanguages::englishTexts_data()
{
    // The object name to look up, then its exact text: mnemonic ampersands, trailing spaces as in
    // "Scale " and dots all count in the comparison.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::newRow("parameters: caption") << "Form2"
                                         << "Ruler parameters";
    QTest::newRow("parameters: scale") << "Frame2"
                                       << "Scale ";
    QTest::newRow("parameters: placement") << "Frame1"
                                           << "Position ";
    QTest::newRow("parameters: zoom") << "Frame4"
                                      << "Zoom, % ";
    QTest::newRow("parameters: style") << "Frame3"
                                       << "Style ";
    QTest::newRow("parameters: marks") << "Frame5"
                                       << "Marks ";
    QTest::newRow("parameters: cm") << "Option1_0"
                                    << "cm";
    QTest::newRow("parameters: mm") << "Option1_1"
                                    << "mm";
    QTest::newRow("parameters: inch") << "Option1_2"
                                      << "inch";
    QTest::newRow("parameters: twip") << "Option1_3"
                                      << "twip";
    QTest::newRow("parameters: pixel") << "Option1_4"
                                       << "pixel";
    QTest::newRow("parameters: point") << "Option1_5"
                                       << "point";
    QTest::newRow("parameters: width") << "Label1_0"
                                       << "Width";
    QTest::newRow("parameters: height") << "Label1_1"
                                        << "Height";
    QTest::newRow("parameters: left") << "Label1_2"
                                      << "Left edge";
    QTest::newRow("parameters: top") << "Label1_3"
                                     << "Top edge";
    // The unit beside a box follows the chosen scale, so this row also relies on a fresh run
    // starting in centimetres.
    QTest::newRow("parameters: a box's unit") << "Label2_0"
                                              << "cm";
    QTest::newRow("parameters: horizontal") << "Option2_0"
                                            << "Horizontal";
    QTest::newRow("parameters: vertical") << "Option2_1"
                                          << "Vertical";
    QTest::newRow("parameters: clear") << "Command3"
                                       << "Clear";
    QTest::newRow("ruler's menu") << "MnuFile"
                                  << "&File";
    QTest::newRow("ruler's menu: clear") << "MnuFileClear"
                                         << "&Clear";
    QTest::newRow("ruler's menu: new ruler") << "MnuFileNew"
                                             << "&New ruler";
    QTest::newRow("ruler's menu: horizontal") << "MnuFileHor"
                                              << "&Horizontal";
    QTest::newRow("ruler's menu: vertical") << "MnuFileVer"
                                            << "&Vertical";
    QTest::newRow("ruler's menu: parameters") << "MnuFilePar"
                                              << "&Parameters...";
    QTest::newRow("ruler's menu: about") << "MnuFileAbout"
                                         << "&About...";
    QTest::newRow("ruler's menu: hide") << "MnuFileTray"
                                        << "&Hide";
    QTest::newRow("ruler's menu: exit") << "MnuFileExit"
                                        << "E&xit";
    QTest::newRow("icon's menu: show") << "MnuTrayShow"
                                       << "&Show";
    QTest::newRow("icon's menu: hide") << "MnuTrayHide"
                                       << "&Hide";
    QTest::newRow("icon's menu: exit") << "MnuTrayExit"
                                       << "E&xit";
    QTest::newRow("mark's menu: edit") << "MnuMetkaEdit"
                                       << "Edit...";
    QTest::newRow("mark's menu: delete") << "MnuMetkaDelete"
                                         << "Delete";
    QTest::newRow("mark editor: caption") << "Form4"
                                          << "Mark";
    QTest::newRow("mark editor: OK") << "Command1_0"
                                     << "OK";
    QTest::newRow("mark editor: cancel") << "Command1_2"
                                         << "Cancel";
    QTest::newRow("about: caption") << "Form7"
                                    << "About \"Tesmar\"";
    // The version comes from the build's macro, joined to the literal at compile time, so a new
    // version needs no change here.
    QTest::newRow("about: version") << "Label4" << QStringLiteral("TESMAR.EXE  Version " TESMAR_VERSION);
    QTest::newRow("about: notice") << "Label3"
                                   << "© 2026 The Tesmar developers, GPLv3+";
}

void TestLanguages::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    // Installed before any window is made, so that texts looked up during construction already
    // find the translation.
    app::installTranslators(Language::English, QStringLiteral(TESMAR_BUILD_TRANSLATIONS));
    Run run;
    // The about window is made here beside those the run loads, and has to live until the lookup
    // below. It uses the run's desktop, so it is declared after the run and destroyed before it.
    const Form7 about(run.desktop, QStringLiteral("/usr/bin/tesmar"));
    QCOMPARE(shownText(name), english);
    QCOMPARE(run.session.tray()->toolTip(), QStringLiteral("Tesmar"));
}

void TestLanguages::englishWarning()
{
    app::installTranslators(Language::English, QStringLiteral(TESMAR_BUILD_TRANSLATIONS));
    Run run;
    // A malformed number in the box that has the focus, and Apply.
    Form2 &d = run.dialog();
    d.show();
    // A widget gets the keyboard focus only in the active window, so the dialog is activated
    // before the box asks for it.
    QApplication::setActiveWindow(&d);
    Text1(&d, 0)->setFocus();
    Text1(&d, 0)->setText(QStringLiteral("1,,2"));
    QStringList shown;
    // Set up before the click, because a modal box holds the click until it is closed; accept()
    // below lets the test go on.
    whenModal([&](QWidget *box) {
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            shown << message->windowTitle() << message->text() << message->buttons().value(0)->text();
            message->accept();
        }
    });
    QTest::mouseClick(Command2(&d), Qt::LeftButton);
    // An empty list here would mean that no warning came up.
    QCOMPARE(shown, (QStringList{"Tesmar", "Wrong number format!", "OK"}));
}

void TestLanguages::qtTextsFollow_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("undo");
    QTest::newRow("English") << Language::English << "&Undo";
    // As Qt's Russian translation has it.
    QTest::newRow("Russian") << Language::Russian << u"&Отменить действие"_s;
}

void TestLanguages::qtTextsFollow()
{
    QFETCH(Language, language);
    QFETCH(QString, undo);
    app::installTranslators(language, QStringLiteral(TESMAR_BUILD_TRANSLATIONS));
    // value(0) gives an empty string when the menu has no items, so the row fails on the
    // comparison instead of reading past the end.
    QCOMPARE(contextMenuItems().value(0), undo);
}

// Without the compiled translation the program still starts, in the language its texts are written in.
void TestLanguages::missingTranslationStartsInRussian()
{
    app::installTranslators(Language::English, QStringLiteral("/nonexistent"));
    // Nothing at all may be installed, Qt's own translation included. The check relies on earlier
    // tests having removed theirs in cleanup().
    QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
    Run run;
    QCOMPARE(shownText(QStringLiteral("Form2")), u"Параметры линейки"_s);
}

void TestLanguages::cleanup()
{
    // findChildren returns a separate list, so deleting the application's children inside the loop
    // does not disturb it. Only translators parented to the application are found here; one with
    // another parent would stay installed for the next row.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
