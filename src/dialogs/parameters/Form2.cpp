#include "dialogs/parameters/Form2.h"

#include "dialogs/NumericInput.h"
#include "platform/Captions.h"
#include "platform/Controls.h"
#include "platform/Screen.h"
#include "platform/TrayIcon.h"
#include "platform/TwipGeometry.h"
#include "platform/Validation.h"
#include "platform/WindowState.h"
#include "resources/Texts.h"
#include "state/MarkListModel.h"
#include "state/Module1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

QFont boldButtonFont(QFont font)
{
    font.setBold(true);
    return font;
}

using rules::kMinLength;
constexpr int kZoomDigits = 3; // the zoom box's length

} // namespace

Form2::Form2(Module1 &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Form2"));
    // A fixed dialog without a close box, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    platform::askTitleOnly(this);
    setWindowTitle(texts::parametersCaption());
    setFont(platform::windowFont(font()));
    setFixedSize(platform::pixelsX(6705), platform::pixelsY(3795));
    setSizeGripEnabled(false);
    platform::keepOffTaskbar(this);
    // The rows live as long as the dialog: the list view comes with the other controls.
    m_rows = new MarkListModel(m_state.marks, this);
    // As the view's own: a reset of the rows takes the selection and the current row, silently.
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] {
        m_unbuilt.currentRow = -1;
        m_unbuilt.rowSelected = false;
    });
    m_unbuilt.unitCaption = rules::unitCaption(Unit::Cm);
}

Form2::~Form2() = default;

void Form2::buildControlsNow()
{
    if (m_built)
        return;
    buildControls();
    showUnbuiltState();
    m_built = true;
    // Wired last: carrying the state over runs no handler.
    wire();
}

void Form2::setVisible(bool visible)
{
    if (visible)
        buildControlsNow();
    QDialog::setVisible(visible);
}

void Form2::showUnbuiltState()
{
    const Unbuilt &u = m_unbuilt;
    for (int i = 0; i < 4; ++i) {
        Text1[i]->setText(u.text1[i]);
        Label2[i]->setText(u.unitCaption);
        Label2[i]->adjustSize();
        Text1[i]->setAccessibleDescription(u.unitCaption);
    }
    Text1[0]->setEnabled(u.sizeEnabled[0]);
    Text1[1]->setEnabled(u.sizeEnabled[1]);
    Text2->setText(u.text2);
    Option2[u.style]->setChecked(true);
    // As a list's current row: selected with it, unless the selection has gone since.
    if (u.currentRow >= 0) {
        List1->setCurrentIndex(m_rows->index(u.currentRow, 0));
        if (!u.rowSelected)
            List1->selectionModel()->clearSelection();
    }
}

QString Form2::boxText(int index) const
{
    return m_built ? Text1[index]->text() : m_unbuilt.text1[index];
}

// As QLineEdit::setText: the change handler runs inside, and only when the text changes.
void Form2::setBoxText(int index, const QString &text)
{
    if (m_built) {
        Text1[index]->setText(text);
    } else if (m_unbuilt.text1[index] != text) {
        m_unbuilt.text1[index] = text;
        Text1_Change(index);
    }
}

QString Form2::zoomText() const
{
    return m_built ? Text2->text() : m_unbuilt.text2;
}

void Form2::setZoomText(const QString &text)
{
    if (m_built) {
        Text2->setText(text);
        return;
    }
    const QString kept = text.left(kZoomDigits);
    if (m_unbuilt.text2 != kept) {
        m_unbuilt.text2 = kept;
        Text2_Change();
    }
}

void Form2::buildControls()
{
    auto frame = [this](const QString &caption, QRect rect, const char *name) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(rect);
        return box;
    };
    Frame2 = frame(texts::frameScale(), platform::twipRect(60, 60, 1335, 2175), "Frame2");
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new QRadioButton(rules::unitCaption(static_cast<Unit>(i)), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(platform::twipRect(180, 240 + 300 * i, 1035, 315));
    }
    Option1[0]->setChecked(true);

    Frame1 = frame(texts::framePlacement(), platform::twipRect(1500, 60, 3375, 2175), "Frame1");
    const QString rowCaptions[4] = {texts::rowWidth(), texts::rowHeight(), texts::rowLeft(), texts::rowTop()};
    const float labelWidths[4] = {585, 570, 915, 1035};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(rowCaptions[i], Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // The designed width, not the caption's: it keeps the caption clear of the box beside it.
        Label1[i]->setGeometry(platform::twipRect(180, 420 + 420 * i, labelWidths[i], 195));
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(platform::twipRect(1380, 360 + 420 * i, 915, 315));
        Label2[i] = new QLabel(rules::unitCaption(Unit::Cm), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->move(platform::twipRect(2400, 420 + 420 * i, 390, 195).topLeft());
        Label2[i]->adjustSize();
        // A screen reader names each box by its row's caption, not by the frame's, and tells its unit.
        // The captions carry no '&', so the buddies add no access keys.
        Label1[i]->setBuddy(Text1[i]);
        Text1[i]->setAccessibleDescription(Label2[i]->text());
    }

    Frame4 = frame(texts::frameZoom(), platform::twipRect(60, 2340, 1335, 735), "Frame4");
    Text2 = new QLineEdit(Frame4);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(platform::twipRect(240, 240, 855, 345));
    Text2->setMaxLength(kZoomDigits);

    Frame3 = frame(texts::frameStyle(), platform::twipRect(1500, 2340, 3375, 735), "Frame3");
    Option2[0] = new QRadioButton(texts::styleHorizontal(), Frame3);
    Option2[0]->setGeometry(platform::twipRect(120, 300, 1575, 255));
    Option2[1] = new QRadioButton(texts::styleVertical(), Frame3);
    Option2[1]->setGeometry(platform::twipRect(1860, 300, 1455, 255));
    for (int i = 0; i < 2; ++i)
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    Option2[0]->setChecked(true);

    Frame5 = frame(texts::frameMarks(), platform::twipRect(4980, 60, 1635, 3015), "Frame5");
    List1 = new QListView(Frame5);
    List1->setModel(m_rows);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(platform::twipRect(180, 360, 1275, 2010));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Unlike a box, a list is not named after its frame by itself.
    List1->setAccessibleName(texts::frameMarks().trimmed());
    Command3 = new QPushButton(texts::buttonClear(), Frame5);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(platform::twipRect(180, 2520, 1275, 375));

    Command1 = new QPushButton(texts::buttonOk(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(platform::twipRect(1657, 3240, 1635, 435));
    Command2 = new QPushButton(texts::buttonApply(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(platform::twipRect(3412, 3240, 1635, 435));
    for (QPushButton *button : {Command1, Command2})
        button->setFont(boldButtonFont(button->font()));
    Command1->setAutoDefault(false);
    Command2->setDefault(true);

    platform::fitCaptions({Frame1, Frame2, Frame3, Frame4, Frame5});
    platform::fitCaptions({Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5]});
    platform::fitCaptions({Label1[0], Label1[1], Label1[2], Label1[3]});
    platform::fitCaptions({Option2[0], Option2[1]});
    platform::fitCaptions({Command1, Command2});
    platform::fitCaptions({Command3});
}

// Which Qt signal stands for which event of the design:
// - a box's change is QLineEdit::textChanged, which fires inside setText() as the change handling must;
// - an option's click runs when it becomes selected, by the user or by setChecked (platform::onOptionClick);
// - the list's selection handler runs on the user's selection and inside platform::setListIndex.
void Form2::wire()
{
    for (int i = 0; i < 6; ++i)
        platform::onOptionClick(Option1[i], [this, i] { Option1_Click(i); });
    for (int i = 0; i < 2; ++i)
        platform::onOptionClick(Option2[i], [this, i] { Option2_Click(i); });
    for (int i = 0; i < 4; ++i) {
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        // The width and height refuse the minus sign; the edges may be negative.
        const bool noMinus = i < 2;
        platform::setKeyPressFilter(Text1[i], [noMinus](std::int16_t &key) { rules::FilterNumberKey(key, noMinus); });
        platform::installValidate(Text1[i], [this, i] { return Text1_Validate(i); });
    }
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    platform::setKeyPressFilter(Text2, [](std::int16_t &key) {
        if (key != rules::kBackspaceKey && (key < '0' || key > '9'))
            key = 0;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { emit clearRequested(); });

    platform::onListClick(List1, [this] { List1_Click(); });
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
}

void Form2::Form_Load()
{
    // Topmost comes with the window's flags.
    setZoomText(QStringLiteral("100"));
    Option1_Click(0);
}

void Form2::placeTwips(float left, float top)
{
    platform::moveWindowTwips(this, left, top);
}

void Form2::showGeometry(float width, float height, float left, float top)
{
    const Module1 &s = m_state;
    const float values[4] = {width * s.UnitsPerTwipX, height * s.UnitsPerTwipY, left * s.UnitsPerTwipX,
                             top * s.UnitsPerTwipY};
    for (int i = 0; i < 4; ++i)
        setBoxText(i, rules::boxText(values[i]));
}

void Form2::showOrientation(bool horizontal)
{
    const int style = horizontal ? 0 : 1;
    if (m_built) {
        Option2[style]->setChecked(true);
        Text1[0]->setEnabled(horizontal);
        Text1[1]->setEnabled(!horizontal);
        return;
    }
    // As setChecked: the click runs when the option becomes selected.
    if (m_unbuilt.style != style) {
        m_unbuilt.style = style;
        Option2_Click(style);
    }
    m_unbuilt.sizeEnabled = {horizontal, !horizontal};
}

void Form2::Option1_Click(int index)
{
    const platform::ScreenMetrics screen = platform::screen();
    rules::selectUnit(m_state, static_cast<Unit>(index), screen.twipsPerPixelX, screen.twipsPerPixelY);
    // Option `index`'s caption, which every row's unit label shows.
    const QString caption = rules::unitCaption(static_cast<Unit>(index));
    m_unbuilt.unitCaption = caption;
    if (m_built) {
        for (int i = 0; i < 4; ++i) {
            Label2[i]->setText(caption);
            Label2[i]->adjustSize();
            Text1[i]->setAccessibleDescription(Label2[i]->text());
        }
    }
    emit unitChosen();
    UpdateMetka();
}

void Form2::Option2_Click(int index)
{
    emit orientationChosen(index == 0);
}

void Form2::Text1_Change(int index)
{
    const Module1 &s = m_state;
    const float factor = (index == 0 || index == 2) ? s.UnitsPerTwipX : s.UnitsPerTwipY;
    const double value = rules::readNumber(boxText(index));
    // Before a unit is chosen the factor is 0; the field then stands for nothing.
    const std::int32_t twips = factor != 0.0f ? rules::roundToInt32(value / factor) : 0;
    std::int32_t *fields[4] = {&ParWidth, &ParHeight, &ParLeft, &ParTop};
    *fields[index] = twips;
    QString text = boxText(index);
    if (text.contains(QLatin1Char(','))) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        setBoxText(index, text);
    }
}

bool Form2::Text1_Validate(int index)
{
    if (BadNumber(Text1[index]->text(), this))
        return true;
    CheckLimits();
    return false;
}

void Form2::Text2_Change()
{
    if (rules::readNumber(zoomText()) == 0.0) {
        setZoomText(QStringLiteral("1"));
    }
    // Pasted text may read as negative or as a fraction that rounds to 0: the zoom stays within 1 ... 999.
    m_state.ScalePercent = std::clamp(rules::roundToInt32(rules::readNumber(zoomText())), 1, 999);
    emit zoomChosen();
    UpdateMetka();
    if (m_built && Text2->isVisible())
        Text2->setFocus();
}

void Form2::CheckLimits()
{
    const Module1 &s = m_state;
    // The limits are the desktop's: the smallest rectangle holding every screen.
    const platform::TwipRect desktop = platform::screens().bounds();
    const auto write = [this](int i, double value) { setBoxText(i, rules::boxText(value)); };
    if (s.fHorizontal) {
        if (ParWidth < kMinLength)
            write(0, s.UnitsPerTwipX * kMinLength);
        if (ParWidth > desktop.width)
            write(0, s.UnitsPerTwipX * desktop.width);
    } else {
        if (ParHeight < kMinLength)
            write(1, s.UnitsPerTwipY * kMinLength);
        if (ParHeight > desktop.height)
            write(1, s.UnitsPerTwipY * desktop.height);
    }
    const QSizeF ruler = rulerSize ? rulerSize() : QSizeF();
    const auto rulerWidth = static_cast<float>(ruler.width());
    const auto rulerHeight = static_cast<float>(ruler.height());
    if (ParLeft < desktop.left && std::fabs(static_cast<double>(ParLeft) - desktop.left) > rulerWidth)
        write(2, desktop.left * s.UnitsPerTwipX); // "0" where the desktop starts at 0
    if (ParLeft >= desktop.left && ParLeft > desktop.right())
        write(2, (desktop.right() - rulerWidth) * s.UnitsPerTwipX);
    if (ParTop < desktop.top && std::fabs(static_cast<double>(ParTop) - desktop.top) > rulerHeight)
        write(3, desktop.top * s.UnitsPerTwipY);
    if (ParTop >= desktop.top && ParTop > desktop.bottom())
        write(3, (desktop.bottom() - rulerHeight) * s.UnitsPerTwipY);
}

void Form2::Command2_Click()
{
    CheckLimits();
    // All four pending values are taken before any is assigned: the resize handling rewrites the boxes,
    // and an edge typed together with a new length would otherwise be lost.
    const std::int32_t width = ParWidth;
    const std::int32_t height = ParHeight;
    const std::int32_t left = ParLeft;
    const std::int32_t top = ParTop;
    emit geometryApplied(static_cast<float>(width), static_cast<float>(height), static_cast<float>(left),
                         static_cast<float>(top));
    UpdateMetka();
}

void Form2::Command1_Click()
{
    Command2_Click();
    hide();
}

// Escape presses "ОК": the values are applied and the dialog hides.
void Form2::reject()
{
    Command1_Click();
}

void Form2::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit exitRequested();
}
