// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at the device pixel ratio QT_SCALE_FACTOR sets (ctest runs this at 1, 1.25, 1.5 and 2, in Russian
// and in English): every caption fits inside its control and keeps clear of its neighbours, and the ruler's frame
// lies on its last pixels.
#include "Fixture.h"
#include "app/Translations.h"
#include "dialogs/about/Form7.h"
#include "resources/Texts.h"
#include "widgets/Captions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Where the style puts a frame's border and its title.
struct GroupBoxParts {
    QRect frame;
    QRect title;
};
GroupBoxParts partsOf(const QGroupBox *box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QStyle *style = box->style();
    return {style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box),
            style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box)};
}

// The width of the area the style draws the caption into, less the margins it keeps inside that area; logical
// pixels.
int roomFor(const QWidget *control)
{
    const QStyle *style = control->style();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        if (qobject_cast<const QRadioButton *>(button))
            return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, button).width();
        if (qobject_cast<const QCheckBox *>(button))
            return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, button).width();
        if (const auto *push = qobject_cast<const QPushButton *>(button)) {
            if (push->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width() -
                   style->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
        }
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(control)) {
        // The title keeps as far from the frame's right end as from its left.
        const GroupBoxParts parts = partsOf(box);
        return parts.frame.right() - parts.title.left() + 1 - (parts.title.left() - parts.frame.left());
    }
    return 0;
}

// Horizontally, where a control's parent has room for its children: within a frame, off its border lines.
QRect insideOf(const QWidget *parent)
{
    if (const auto *box = qobject_cast<const QGroupBox *>(parent))
        return partsOf(box).frame.adjusted(1, 0, -1, 0);
    return parent->rect();
}

// Logical pixels a caption keeps from the next control in its row.
constexpr int kGap = 2;

// What is wrong with the window's captions, one line for each fault.
QStringList captionFaults(const QWidget *window)
{
    QStringList faults;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        const QString text = widgets::captionOf(control);
        if (text.isEmpty() || !control->isVisibleTo(window))
            continue;
        const QString name = control->objectName() + QStringLiteral(" \"") + text + u'"';
        const qreal advance = QFontMetricsF(control->font(), control).horizontalAdvance(text);
        if (advance > roomFor(control))
            faults << QStringLiteral("%1: %2 px of text in %3 px").arg(name).arg(advance).arg(roomFor(control));

        const QRect rect = control->geometry();
        const QRect inside = insideOf(control->parentWidget());
        if (rect.left() < inside.left() || rect.right() > inside.right())
            faults << QStringLiteral("%1 reaches its frame's border").arg(name);
        for (const QWidget *other : control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect o = other->geometry();
            if (other == control || !other->isVisibleTo(window))
                continue;
            // In the same row: the middle of one lies within the other's height.
            if (!(rect.top() <= o.center().y() && o.center().y() <= rect.bottom()) &&
                !(o.top() <= rect.center().y() && rect.center().y() <= o.bottom()))
                continue;
            if (o.left() - (rect.right() + 1) < kGap && rect.left() - (o.right() + 1) < kGap)
                faults << QStringLiteral("%1 runs into %2").arg(name, other->objectName());
        }
    }
    return faults;
}

} // namespace

class TestPixelRatio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsFit_data();
    void captionsFit();
    void frameOnLastPixels_data();
    void frameOnLastPixels();
};

void TestPixelRatio::initTestCase()
{
    // Otherwise every registration of this test would run at the same ratio.
    bool given = false;
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    QVERIFY(given);
    QCOMPARE(qApp->devicePixelRatio(), ratio);
    // In the language of the locale ctest gives, as the program chooses it.
    const app::Language language = app::interfaceLanguage(QLocale::system().uiLanguages());
    app::installTranslators(language, QStringLiteral(TESMAR_BUILD_TRANSLATIONS));
    QCOMPARE(texts::buttonApply(), language == app::Language::English ? u"Apply"_s : u"Применить"_s);
}

void TestPixelRatio::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("parameters") << QStringLiteral("Form2");
    QTest::newRow("mark editor") << QStringLiteral("Form4");
    QTest::newRow("about") << QStringLiteral("Form7");
}

void TestPixelRatio::captionsFit()
{
    QFETCH(QString, window);
    QStringList faults;
    if (window == QLatin1String("Form7")) {
        FakeDesktop desktop;
        Form7 box(desktop, QStringLiteral("/usr/bin/tesmar"));
        box.show();
        faults = captionFaults(&box);
    } else {
        Run run;
        QDialog &dialog = window == QLatin1String("Form2") ? static_cast<QDialog &>(run.dialog()) : run.editor();
        dialog.show();
        faults = captionFaults(&dialog);
        // The unit labels take the name of each unit in turn.
        for (QRadioButton *unit :
             dialog.findChildren<QRadioButton *>(QRegularExpression(QStringLiteral("^Option1_")))) {
            unit->click();
            faults << captionFaults(&dialog);
        }
        faults.removeDuplicates();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestPixelRatio::frameOnLastPixels_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("windowManagerShortens");
    const int horizontal = int(rules::Orientation::Horizontal);
    const int vertical = int(rules::Orientation::Vertical);
    QTest::newRow("horizontal") << horizontal << false;
    QTest::newRow("vertical") << vertical << false;
    // As a window manager does at the ratio 1.5: the window it maps is a pixel shorter than asked for.
    QTest::newRow("horizontal, shortened by the window manager") << horizontal << true;
    QTest::newRow("vertical, shortened by the window manager") << vertical << true;
}

void TestPixelRatio::frameOnLastPixels()
{
    QFETCH(int, orientation);
    QFETCH(bool, windowManagerShortens);
    Run run(static_cast<rules::Orientation>(orientation));
    Form3 &ruler = run.ruler();
    const bool horizontal = run.state().fHorizontal;
    if (windowManagerShortens) {
        // Longer than the minimum first, so that the shorter window stands.
        horizontal ? ruler.twips().setWidth(8000) : ruler.twips().setHeight(8000);
        const QSize shorter = ruler.size() - (horizontal ? QSize(1, 0) : QSize(0, 1));
        windowSystemResizes(&ruler, shorter);
        QTRY_COMPARE(ruler.size(), shorter);
    }

    // The window's device pixels as its backing store holds them, anything left unpainted in magenta.
    const qreal dpr = ruler.devicePixelRatioF();
    QImage image(ruler.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::magenta);
    ruler.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // The last column and row, whole: the frame's right and bottom lines.
    const QRgb black = qRgb(0, 0, 0);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int y = 0; y <= bottom; ++y)
        QVERIFY2(image.pixel(right, y) == black, qPrintable(QStringLiteral("column %1, row %2").arg(right).arg(y)));
    for (int x = 0; x <= right; ++x)
        QVERIFY2(image.pixel(x, bottom) == black, qPrintable(QStringLiteral("row %1, column %2").arg(bottom).arg(x)));
}

QTEST_MAIN(TestPixelRatio)
#include "tst_pixelratio.moc"
