#include "state/MarkListModel.h"

MarkListModel::MarkListModel(MarkStore &marks, QObject *parent) : QAbstractListModel(parent), m_marks(marks)
{
    m_rows = m_marks.fixedCount();
}

int MarkListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant MarkListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return m_marks.MetkaText(index.row() + 1);
}

void MarkListModel::reload()
{
    beginResetModel();
    m_rows = m_marks.fixedCount();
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

bool MarkListModel::removeMark(int index)
{
    if (!m_marks.contains(index))
        return false;
    // The pending mark has no row: removing it changes none.
    if (index > m_marks.fixedCount() || index > m_rows) {
        m_marks.remove(index);
        if (m_rows > m_marks.fixedCount())
            reload();
        return true;
    }
    beginRemoveRows(QModelIndex(), index - 1, index - 1);
    m_marks.remove(index);
    --m_rows;
    endRemoveRows();
    return true;
}
