// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks list's rows: one row per fixed mark as of the list's last rebuild, showing its value text.
#pragma once

#include "state/MarkStore.h"

#include <QAbstractListModel>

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
    // Mark `index` is about to leave the store, and has left it: its row goes with it.
    void markAboutToBeRemoved(int index);
    void markRemoved(int index);
    // Mark `index` is about to be typed over in its editor: its row goes on showing the text it shows now
    // until the list is rebuilt.
    void holdRow(int index);

private:
    MarkStore &m_marks;
    // The rows shown; the store may have outgrown them (a mark fixed before appendRow).
    int m_rows = 0;
    // The mark whose row shows m_heldText rather than the store's text, 0 for none. A row reads the store
    // otherwise: a rebuild of 32 767 rows then copies no text.
    int m_held = 0;
    QString m_heldText;
    // Between the two halves of a removal: the row that goes, 0 when the mark has none.
    int m_removing = 0;
};
