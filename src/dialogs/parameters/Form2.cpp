// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/parameters/Form2.h"

#include "dialogs/NumericInput.h"
#include "platform/Desktop.h"
#include "platform/TwipGeometry.h"
#include "resources/Texts.h"
#include "state/MarkListModel.h"
#include "state/NumberText.h"
#include "state/ParametersModel.h"
#include "state/Units.h"
#include "widgets/Captions.h"
#include "widgets/Controls.h"
#include "widgets/Validation.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

QFont boldButtonFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

Form2::Form2(Module1 &state, platform::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_model(new ParametersModel(state, this)), m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form2"));
    // A fixed dialog without a close box, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_desktop.askTitleOnly(this);
    setWindowTitle(texts::parametersCaption());
    setFont(widgets::windowFont(font()));
    setFixedSize(platform::pixelsX(m_desktop, 6705), platform::pixelsY(m_desktop, 3795));
    setSizeGripEnabled(false);
    m_desktop.keepOffTaskbar(this);
    m_model->readoutShown = [this] { return readoutShown && readoutShown(); };
}

Form2::~Form2() = default;

void Form2::buildControlsNow()
{
    if (controlsBuilt())
        return;
    buildControls();
    bindView();
}

void Form2::setVisible(bool visible)
{
    if (visible)
        buildControlsNow();
    QDialog::setVisible(visible);
}

void Form2::buildControls()
{
    auto frame = [this](const QString &caption, QRect rect, const char *name) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(rect);
        return box;
    };
    Frame2 = frame(texts::frameScale(), platform::twipRect(m_desktop, 60, 60, 1335, 2175), "Frame2");
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new QRadioButton(rules::unitCaption(static_cast<Unit>(i)), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(platform::twipRect(m_desktop, 180, 240 + 300 * i, 1035, 315));
    }

    Frame1 = frame(texts::framePlacement(), platform::twipRect(m_desktop, 1500, 60, 3375, 2175), "Frame1");
    const QString rowCaptions[4] = {texts::rowWidth(), texts::rowHeight(), texts::rowLeft(), texts::rowTop()};
    const float labelWidths[4] = {585, 570, 915, 1035};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(rowCaptions[i], Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // The designed width, not the caption's: it keeps the caption clear of the box beside it.
        Label1[i]->setGeometry(platform::twipRect(m_desktop, 180, 420 + 420 * i, labelWidths[i], 195));
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(platform::twipRect(m_desktop, 1380, 360 + 420 * i, 915, 315));
        Label2[i] = new QLabel(Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->move(platform::twipRect(m_desktop, 2400, 420 + 420 * i, 390, 195).topLeft());
        // A screen reader names each box by its row's caption, not by the frame's, and tells its unit
        // (showUnit). The captions carry no '&', so the buddies add no access keys.
        Label1[i]->setBuddy(Text1[i]);
    }

    Frame4 = frame(texts::frameZoom(), platform::twipRect(m_desktop, 60, 2340, 1335, 735), "Frame4");
    Text2 = new QLineEdit(Frame4);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(platform::twipRect(m_desktop, 240, 240, 855, 345));
    Text2->setMaxLength(ParametersModel::kZoomDigits);

    Frame3 = frame(texts::frameStyle(), platform::twipRect(m_desktop, 1500, 2340, 3375, 735), "Frame3");
    Option2[0] = new QRadioButton(texts::styleHorizontal(), Frame3);
    Option2[0]->setGeometry(platform::twipRect(m_desktop, 120, 300, 1575, 255));
    Option2[1] = new QRadioButton(texts::styleVertical(), Frame3);
    Option2[1]->setGeometry(platform::twipRect(m_desktop, 1860, 300, 1455, 255));
    for (int i = 0; i < 2; ++i)
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));

    Frame5 = frame(texts::frameMarks(), platform::twipRect(m_desktop, 4980, 60, 1635, 3015), "Frame5");
    List1 = new QListView(Frame5);
    // The rows and their selection are the model's: the view's own selection model goes.
    List1->setModel(&m_model->rows());
    QItemSelectionModel *own = List1->selectionModel();
    List1->setSelectionModel(&m_model->selection());
    delete own;
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(platform::twipRect(m_desktop, 180, 360, 1275, 2010));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Unlike a box, a list is not named after its frame by itself.
    List1->setAccessibleName(texts::frameMarks().trimmed());
    Command3 = new QPushButton(texts::buttonClear(), Frame5);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(platform::twipRect(m_desktop, 180, 2520, 1275, 375));

    Command1 = new QPushButton(texts::buttonOk(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(platform::twipRect(m_desktop, 1657, 3240, 1635, 435));
    Command2 = new QPushButton(texts::buttonApply(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(platform::twipRect(m_desktop, 3412, 3240, 1635, 435));
    for (QPushButton *button : {Command1, Command2})
        button->setFont(boldButtonFont(button->font()));
    Command1->setAutoDefault(false);
    Command2->setDefault(true);

    widgets::fitCaptions({Frame1, Frame2, Frame3, Frame4, Frame5});
    widgets::fitCaptions({Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5]});
    widgets::fitCaptions({Label1[0], Label1[1], Label1[2], Label1[3]});
    widgets::fitCaptions({Option2[0], Option2[1]});
    widgets::fitCaptions({Command1, Command2});
    widgets::fitCaptions({Command3});
}

void Form2::showBox(int index)
{
    // Only a text the box does not show yet: setText would also move the caret of the box being typed in.
    if (Text1[index]->text() != m_model->boxText(index))
        Text1[index]->setText(m_model->boxText(index));
}

void Form2::showEnabled()
{
    for (int i = 0; i < 2; ++i)
        Text1[i]->setEnabled(m_model->boxEnabled(i));
}

void Form2::showZoom()
{
    if (Text2->text() != m_model->zoomText())
        Text2->setText(m_model->zoomText());
}

void Form2::showStyle()
{
    Option2[m_model->style()]->setChecked(true);
}

void Form2::showUnit()
{
    const auto unit = static_cast<int>(m_model->unit());
    Option1[unit]->setChecked(true);
    // Option `unit`'s caption, which every row's unit label shows.
    const QString caption = rules::unitCaption(m_model->unit());
    for (int i = 0; i < 4; ++i) {
        Label2[i]->setText(caption);
        Label2[i]->adjustSize();
        Text1[i]->setAccessibleDescription(caption);
    }
}

// The controls first show the model, and are wired after: showing it runs no handler. Which Qt signal
// stands for which event of the design:
// - a box's change is QLineEdit::textChanged, which fires inside setText(); the model's setter runs the
//   change handling only when the text differs from its own, so the model's writes coming back run none;
// - an option's click runs when it becomes selected (widgets::onOptionClick); the model's own selection
//   coming back is not a click;
// - the list shares the model's selection; the user's selections reach the model through
//   widgets::onListClick, the program's run the handler inside the model.
void Form2::bindView()
{
    for (int i = 0; i < 4; ++i)
        showBox(i);
    showEnabled();
    showZoom();
    showStyle();
    showUnit();

    const ParametersModel *model = m_model;
    connect(model, &ParametersModel::boxTextShown, this, &Form2::showBox);
    connect(model, &ParametersModel::boxEnabledShown, this, &Form2::showEnabled);
    connect(model, &ParametersModel::zoomTextShown, this, &Form2::showZoom);
    connect(model, &ParametersModel::styleShown, this, &Form2::showStyle);
    connect(model, &ParametersModel::unitShown, this, &Form2::showUnit);
    // The zoom box's change handling ends with the focus back in the box, when it is on screen.
    connect(model, &ParametersModel::zoomBoxHandled, this, [this] {
        if (Text2->isVisible())
            Text2->setFocus();
    });

    for (int i = 0; i < 6; ++i) {
        widgets::onOptionClick(Option1[i], [this, i] {
            if (m_model->unit() != static_cast<Unit>(i))
                Option1_Click(i);
        });
    }
    for (int i = 0; i < 2; ++i)
        widgets::onOptionClick(Option2[i], [this, i] { m_model->setStyle(i); });
    for (int i = 0; i < 4; ++i) {
        connect(Text1[i], &QLineEdit::textChanged, this,
                [this, i](const QString &text) { m_model->setBoxText(i, text); });
        // The width and height refuse the minus sign; the edges may be negative.
        const bool noMinus = i < 2;
        widgets::setKeyPressFilter(Text1[i], [noMinus](std::int16_t &key) { rules::FilterNumberKey(key, noMinus); });
        widgets::installValidate(Text1[i], [this, i] { return Text1_Validate(i); });
    }
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString &text) { m_model->setZoomText(text); });
    widgets::setKeyPressFilter(Text2, [](std::int16_t &key) {
        if (key != rules::kBackspaceKey && (key < '0' || key > '9'))
            key = 0;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { m_model->clearChosen(); });

    widgets::onListClick(List1, [this] { m_model->userSelected(); });
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
}

void Form2::Form_Load()
{
    // Topmost comes with the window's flags.
    m_model->setZoomText(QStringLiteral("100"));
    Option1_Click(0);
}

void Form2::placeTwips(float left, float top)
{
    platform::moveWindowTwips(m_desktop, this, left, top);
}

void Form2::showGeometry(float width, float height, float left, float top)
{
    m_model->showGeometry(width, height, left, top);
}

void Form2::showOrientation(bool horizontal)
{
    m_model->showOrientation(horizontal);
}

void Form2::Option1_Click(int index)
{
    const platform::ScreenMetrics screen = m_desktop.screen();
    m_model->chooseUnit(static_cast<Unit>(index), screen.twipsPerPixelX, screen.twipsPerPixelY);
}

bool Form2::Text1_Validate(int index)
{
    if (BadNumber(m_desktop, m_model->boxText(index), this))
        return true;
    CheckLimits();
    return false;
}

void Form2::CheckLimits()
{
    // The limits are the desktop's: the smallest rectangle holding every screen.
    const QSizeF ruler = rulerSize ? rulerSize() : QSizeF();
    m_model->CheckLimits(m_desktop.screens().bounds(), static_cast<float>(ruler.width()),
                         static_cast<float>(ruler.height()));
}

void Form2::Command2_Click()
{
    CheckLimits();
    // All four pending values are taken before any is assigned: the resize handling rewrites the boxes,
    // and an edge typed together with a new length would otherwise be lost.
    const std::int32_t width = m_model->ParWidth;
    const std::int32_t height = m_model->ParHeight;
    const std::int32_t left = m_model->ParLeft;
    const std::int32_t top = m_model->ParTop;
    emit geometryApplied(static_cast<float>(width), static_cast<float>(height), static_cast<float>(left),
                         static_cast<float>(top));
    m_model->UpdateMetka();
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

// A window manager may draw a close button on the dialog although it asks for none (openbox does), and
// close it on its own keys (Alt+F4): a user who closes a dialog means that dialog, so it closes as OK and Esc
// close it, applied and hidden, and the program goes on. The program ends by its exit commands. The close is
// accepted: at the end of the desktop session Qt closes every window shown, and one that refused would keep
// the session from ending.
void Form2::closeEvent(QCloseEvent *event)
{
    Command1_Click();
    event->accept();
}
