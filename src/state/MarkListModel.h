// The marks list's rows, read from the mark store: one row per fixed mark, its value text.
#pragma once

#include "state/MarkStore.h"

#include <QAbstractListModel>

class MarkListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MarkListModel(MarkStore &marks, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Every row may have changed (texts rewritten, marks cleared): the views read them all again.
    void reload();
    // Mark `index` was just fixed: its row is added at the end.
    void appendRow(int index);
    // Removes mark `index` from the store, and its row with it; false, changing nothing, without such a mark.
    bool removeMark(int index);

private:
    MarkStore &m_marks;
    // The rows the views were told of, which the store may have outgrown (a fix before appendRow).
    int m_rows = 0;
};
