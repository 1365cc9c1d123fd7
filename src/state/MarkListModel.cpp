// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/MarkListModel.h"

namespace {

QList<QString> fixedTexts(const MarkStore &marks)
{
    QList<QString> texts;
    texts.reserve(marks.fixedCount());
    for (int i = 1; i <= marks.fixedCount(); ++i)
        texts.append(marks.MetkaText(i));
    return texts;
}

} // namespace

MarkListModel::MarkListModel(MarkStore &marks, QObject *parent)
    : QAbstractListModel(parent), m_marks(marks), m_texts(fixedTexts(marks))
{
}

int MarkListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

QVariant MarkListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return m_texts.at(index.row());
}

void MarkListModel::reload()
{
    beginResetModel();
    m_texts = fixedTexts(m_marks);
    endResetModel();
}

void MarkListModel::appendRow(int index)
{
    // A mark is fixed as the last one; its row goes after every row shown.
    const int rows = m_marks.fixedCount();
    const int shown = static_cast<int>(m_texts.size());
    if (index != rows || rows <= shown)
        return reload();
    beginInsertRows(QModelIndex(), shown, rows - 1);
    for (int i = shown + 1; i <= rows; ++i)
        m_texts.append(m_marks.MetkaText(i));
    endInsertRows();
}

bool MarkListModel::removeMark(int index)
{
    if (!m_marks.contains(index))
        return false;
    // The pending mark has no row: removing it changes none.
    if (index > m_marks.fixedCount() || index > m_texts.size()) {
        m_marks.remove(index);
        if (m_texts.size() > m_marks.fixedCount())
            reload();
        return true;
    }
    beginRemoveRows(QModelIndex(), index - 1, index - 1);
    m_marks.remove(index);
    m_texts.removeAt(index - 1);
    endRemoveRows();
    return true;
}
