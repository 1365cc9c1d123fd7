// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/ParametersModel.h"

#include "state/MarkListModel.h"
#include "state/NumberText.h"
#include "state/Units.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <cmath>

ParametersModel::ParametersModel(Module1 &state, QObject *parent)
    : QObject(parent), m_state(state), m_rows(new MarkListModel(state.marks, this)),
      m_selection(new QItemSelectionModel(m_rows, this))
{
    MarkStore &marks = state.marks;
    connect(&marks, &MarkStore::fixed, this, [this](int index) { m_rows->appendRow(index); });
    connect(&marks, &MarkStore::cleared, this, &ParametersModel::marksCleared);
    connect(&marks, &MarkStore::aboutToRemove, this, &ParametersModel::markAboutToBeRemoved);
    connect(&marks, &MarkStore::removed, this, &ParametersModel::markRemoved);
    connect(&marks, &MarkStore::edited, this, &ParametersModel::UpdateMetka);
}

ParametersModel::~ParametersModel() = default;

void ParametersModel::setBoxText(int index, const QString &text)
{
    QString &box = m_boxes[static_cast<std::size_t>(index)];
    if (box == text)
        return;
    box = text;
    emit boxTextShown(index);
    Text1_Change(index);
}

void ParametersModel::setZoomText(const QString &text)
{
    const QString kept = text.left(kZoomDigits);
    if (m_zoom == kept)
        return;
    m_zoom = kept;
    emit zoomTextShown();
    Text2_Change();
}

void ParametersModel::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleShown();
    emit orientationChosen(style == 0);
}

void ParametersModel::chooseUnit(Unit unit, float twipsPerPixelX, float twipsPerPixelY)
{
    rules::selectUnit(m_state, unit, twipsPerPixelX, twipsPerPixelY);
    // Every row's unit label shows the option's caption before the ruler rewrites the boxes.
    emit unitShown();
    emit unitChosen();
    UpdateMetka();
}

void ParametersModel::showGeometry(float width, float height, float left, float top)
{
    const Module1 &s = m_state;
    const float values[4] = {width * s.UnitsPerTwipX, height * s.UnitsPerTwipY, left * s.UnitsPerTwipX,
                             top * s.UnitsPerTwipY};
    for (int i = 0; i < 4; ++i)
        setBoxText(i, rules::boxText(values[i]));
}

void ParametersModel::showOrientation(bool horizontal)
{
    setStyle(horizontal ? 0 : 1);
    m_sizeEnabled = {horizontal, !horizontal};
    emit boxEnabledShown();
}

void ParametersModel::Text1_Change(int index)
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

void ParametersModel::Text2_Change()
{
    if (rules::readNumber(zoomText()) == 0.0)
        setZoomText(QStringLiteral("1"));
    // Pasted text may read as negative or as a fraction that rounds to 0: the zoom stays within 1 ... 999.
    m_state.ScalePercent = std::clamp(rules::roundToInt32(rules::readNumber(zoomText())), 1, 999);
    emit zoomChosen();
    UpdateMetka();
    emit zoomBoxHandled();
}

void ParametersModel::CheckLimits(const rules::TwipRect &desktop, float rulerWidth, float rulerHeight)
{
    const Module1 &s = m_state;
    const auto write = [this](int i, double value) { setBoxText(i, rules::boxText(value)); };
    if (s.fHorizontal) {
        if (ParWidth < rules::kMinLength)
            write(0, s.UnitsPerTwipX * rules::kMinLength);
        if (ParWidth > desktop.width)
            write(0, s.UnitsPerTwipX * desktop.width);
    } else {
        if (ParHeight < rules::kMinLength)
            write(1, s.UnitsPerTwipY * rules::kMinLength);
        if (ParHeight > desktop.height)
            write(1, s.UnitsPerTwipY * desktop.height);
    }
    if (ParLeft < desktop.left && std::fabs(static_cast<double>(ParLeft) - desktop.left) > rulerWidth)
        write(2, desktop.left * s.UnitsPerTwipX); // "0" where the desktop starts at 0
    if (ParLeft >= desktop.left && ParLeft > desktop.right())
        write(2, (desktop.right() - rulerWidth) * s.UnitsPerTwipX);
    if (ParTop < desktop.top && std::fabs(static_cast<double>(ParTop) - desktop.top) > rulerHeight)
        write(3, desktop.top * s.UnitsPerTwipY);
    if (ParTop >= desktop.top && ParTop > desktop.bottom())
        write(3, (desktop.bottom() - rulerHeight) * s.UnitsPerTwipY);
}

int ParametersModel::currentRow() const
{
    return m_selection->currentIndex().row();
}

bool ParametersModel::currentRowSelected() const
{
    const QModelIndex current = m_selection->currentIndex();
    return current.isValid() && m_selection->isSelected(current);
}

void ParametersModel::UpdateMetka()
{
    Module1 &s = m_state;
    const bool readoutWasVisible = readoutVisible();
    // A mark still being placed gets its fresh text but no row until it is fixed.
    s.marks.retext([&s](float pos, QString &text) { rules::writeMarkValueText(s, pos, text); });
    // The list is emptied and filled again without its selection handler: the reset of the rows takes the
    // selection and the current row silently, and the handler runs when the current mark's row is set.
    m_rows->reload();
    afterRowsChanged(readoutWasVisible);
}

void ParametersModel::afterRowsChanged(bool readoutWasVisible)
{
    const MarkStore &marks = m_state.marks;
    // Only when there are no marks at all: a pending first mark has no row and is not cleared away.
    if (marks.MetkaCount() == 0)
        emit clearRequested();
    // The selection handler shows the current mark's text in the readout.
    setListIndex(marks.CurMetka() - 1);
    if (!readoutWasVisible) {
        setListIndex(-1);
        emit readoutHideRequested();
    }
}

void ParametersModel::setListIndex(int row)
{
    m_selecting = true;
    // A row outside the list leaves none current, and none selected.
    const QModelIndex index = m_rows->index(row, 0);
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (!index.isValid())
        m_selection->clearSelection();
    m_selecting = false;
    List1_Click();
}

void ParametersModel::userSelected()
{
    if (!m_selecting)
        List1_Click();
}

void ParametersModel::clearChosen()
{
    emit clearRequested();
}

void ParametersModel::clearListSelection()
{
    const bool wasSelected = !m_selection->selection().isEmpty();
    m_selecting = true;
    m_selection->clearSelection();
    m_selecting = false;
    if (wasSelected)
        List1_Click();
    m_selection->clearCurrentIndex();
}

void ParametersModel::marksCleared()
{
    clearListSelection();
    m_rows->reload();
}

void ParametersModel::markAboutToBeRemoved(int index)
{
    m_readoutBeforeRemoval = readoutVisible();
    // As when the list is cleared: the selection goes first, and its handler sees it go, so that moving
    // rows cannot make another mark current.
    clearListSelection();
    m_rows->markAboutToBeRemoved(index);
}

void ParametersModel::markRemoved(int index)
{
    m_rows->markRemoved(index);
    // The other marks keep their texts: nothing is written anew, one row goes.
    afterRowsChanged(m_readoutBeforeRemoval);
}

void ParametersModel::editStarted(int index)
{
    m_rows->holdRow(index);
}

void ParametersModel::List1_Click()
{
    MarkStore &marks = m_state.marks;
    const bool selected = currentRowSelected();
    const int row = currentRow();
    // The mark is looked up by its text, from the last one down.
    int found = 0;
    if (selected) {
        const QString text = m_rows->index(row, 0).data().toString();
        for (int n = marks.MetkaCount(); n >= 1; --n) {
            if (marks.MetkaText(n) == text) {
                found = n;
                break;
            }
        }
    }
    if (found > 0)
        emit readoutRequested(found);
    else
        emit readoutHideRequested();
    if (selected)
        marks.setCurrent(row + 1);
}
