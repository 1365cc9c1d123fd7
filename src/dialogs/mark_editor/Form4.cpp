// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/mark_editor/Form4.h"

#include "dialogs/NumericInput.h"
#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/TwipGeometry.h"
#include "resources/Texts.h"
#include "state/NumberText.h"
#include "state/Units.h"
#include "widgets/Captions.h"
#include "widgets/Controls.h"
#include "widgets/Validation.h"
#include "widgets/WindowState.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
// Client area, twips. The controls were laid out for a box 1890 wide under a title bar without buttons.
// Some window managers draw their buttons whatever the window asks for (openbox: three and the window's
// icon), which leaves room only for "…" of the caption at that width; at 2400 "Метка " and a number of
// two digits show whole. The controls keep their places relative to each other, centred.
constexpr float kWidth = 2400.0f;
constexpr float kHeight = 1095.0f;
constexpr float kLeft = (kWidth - 1890.0f) / 2.0f;
} // namespace

Form4::Form4(Module1 &state, platform::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_state(state), m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_desktop.askTitleOnly(this);
    widgets::refuseMinimise(this);
    setWindowTitle(texts::markEditorCaption());
    setFont(widgets::windowFont(font()));
    setFixedSize(platform::pixelsX(m_desktop, kWidth), platform::pixelsY(m_desktop, kHeight));
    setModal(true);
    m_desktop.keepOffTaskbar(this);
}

Form4::~Form4() = default;

void Form4::buildControlsNow()
{
    if (Text1)
        return;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(platform::twipRect(m_desktop, kLeft + 120, 120, 1635, 375));
    Command1[0] = new QPushButton(texts::buttonOk(), this);
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    Command1[0]->setGeometry(platform::twipRect(m_desktop, kLeft + 120, 600, 795, 375));
    Command1[0]->setDefault(true);
    Command1[2] = new QPushButton(texts::buttonCancel(), this);
    Command1[2]->setObjectName(QStringLiteral("Command1_2"));
    Command1[2]->setGeometry(platform::twipRect(m_desktop, kLeft + 960, 600, 795, 375));
    Command1[2]->setAutoDefault(false);
    widgets::fitCaptions({Command1[0], Command1[2]});

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    widgets::setKeyPressFilter(Text1, [](std::int16_t &key) { rules::FilterNumberKey(key, true); });
    widgets::installValidate(Text1, [this] { return BadNumber(m_desktop, Text1->text(), this); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
}

void Form4::setVisible(bool visible)
{
    if (visible)
        buildControlsNow();
    // Left with its text typed into the store while the line stays put, the mark would show one value and
    // stand at another.
    else if (m_editing && isVisible())
        finishEdit(m_editText);
    QDialog::setVisible(visible);
}

bool Form4::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && Text1 && Text1->isVisible())
        Text1->setFocus();
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        m_placeBeside && frameGeometry().size() != m_placedOuterSize) {
        m_placedOuterSize = frameGeometry().size();
        m_placeBeside();
    }
    return QDialog::event(event);
}

QSizeF Form4::outerSizeTwips() const
{
    return {platform::outerWidthTwips(m_desktop, this), platform::outerHeightTwips(m_desktop, this)};
}

void Form4::placeTwips(float left, float top)
{
    platform::moveWindowTwips(m_desktop, this, left, top);
}

void Form4::beginEdit(int m, const QString &text, std::function<void()> placeBeside)
{
    m_placeBeside = std::move(placeBeside);
    m_editText = text;
    buildControlsNow();
    Text1->setText(text);
    Text1->setSelection(0, static_cast<int>(Text1->text().size()));
    setWindowTitle(texts::markEditorCaptionPrefix() + QString::number(m));
    m_editing = true;
    // The box has no caption of its own: a screen reader names it after the mark, and tells its unit.
    Text1->setAccessibleName(windowTitle());
    Text1->setAccessibleDescription(rules::unitCaption(m_state.unit));
}

void Form4::runEdit()
{
    exec();
}

void Form4::Text1_Change()
{
    Module1 &s = m_state;
    const QString text = Text1->text();
    const QString normalised = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    if (normalised != text)
        Text1->setText(normalised);

    // Bounded by the desktop's length, not the ruler's: a mark may lie beyond the ruler's end.
    const platform::TwipRect desktop = m_desktop.screens().bounds();
    const float limit = s.fHorizontal ? desktop.width : desktop.height;
    const float position = rules::markPosition(s, rules::readNumber(Text1->text()));
    if (position > limit) {
        const double bound = rules::markValue(s, limit);
        Text1->setText(QString::number(static_cast<long long>(std::round(bound))));
    }

    s.marks.setText(s.marks.CurMetka(), Text1->text());
}

void Form4::Command1_Click(int index)
{
    // OK from the keyboard does not move the focus, so the format check runs here too; Escape cancels
    // without it.
    if (index == 0 && BadNumber(m_desktop, Text1->text(), this))
        return;
    finishEdit(index == 0 ? Text1->text() : m_editText);
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void Form4::finishEdit(const QString &text)
{
    Module1 &s = m_state;
    m_editing = false;
    m_placeBeside = nullptr;
    const int m = s.marks.CurMetka();
    if (!s.marks.contains(m))
        return;
    // The line follows the mark's new place and the list is rebuilt from the texts, before the editor closes.
    s.marks.set(m, rules::markPosition(s, rules::readNumber(text)), text);
}

// Escape presses "Отмена".
void Form4::reject()
{
    Command1_Click(2);
}
