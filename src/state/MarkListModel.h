// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks list's rows: one row per fixed mark, its value text as of the list's last rebuild.
#pragma once

#include "state/MarkStore.h"

#include <QAbstractListModel>
#include <QList>

class MarkListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MarkListModel(MarkStore &marks, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Every row is read again from the store (texts rewritten, marks cleared).
    void reload();
    // Mark `index` was just fixed: its row is added at the end.
    void appendRow(int index);
    // Removes mark `index` from the store, and its row with it; false, changing nothing, without such a mark.
    bool removeMark(int index);

private:
    MarkStore &m_marks;
    // The texts the rows were given, which the store may have outgrown (a fix before appendRow) or
    // rewritten since (a value being typed in the editor): a list holds its own entries until it is
    // rebuilt.
    QList<QString> m_texts;
};
