// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/MarkListModel.h"

MarkListModel::MarkListModel(MarkStore &marks, QObject *parent)
    : QAbstractListModel(parent), m_marks(marks), m_rows(marks.fixedCount())
{
}

int MarkListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant MarkListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const int mark = index.row() + 1;
    return mark == m_held ? m_heldText : m_marks.MetkaText(mark);
}

void MarkListModel::reload()
{
    beginResetModel();
    m_rows = m_marks.fixedCount();
    m_held = 0;
    m_heldText.clear();
    endResetModel();
}

void MarkListModel::appendRow(int index)
{
    // A mark is fixed as the last one; its row goes after every row shown.
    const int rows = m_marks.fixedCount();
    if (index != rows || rows <= m_rows)
        return reload();
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

void MarkListModel::markAboutToBeRemoved(int index)
{
    // The pending mark has no row, nor has a mark fixed since the rows were last read.
    m_removing = index <= m_marks.fixedCount() && index <= m_rows ? index : 0;
    if (m_removing)
        beginRemoveRows(QModelIndex(), index - 1, index - 1);
}

void MarkListModel::markRemoved(int index)
{
    if (!m_removing) {
        if (m_rows > m_marks.fixedCount())
            reload();
        return;
    }
    m_removing = 0;
    --m_rows;
    // The held row moves down with the marks after the one removed, or goes with it.
    if (index == m_held)
        m_held = 0;
    else if (index < m_held)
        --m_held;
    endRemoveRows();
}

void MarkListModel::holdRow(int index)
{
    if (index < 1 || index > m_rows)
        return;
    m_held = index;
    m_heldText = m_marks.MetkaText(index);
}
