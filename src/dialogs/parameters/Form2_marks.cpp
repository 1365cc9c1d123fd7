// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks list of the parameters dialog.
#include "dialogs/parameters/Form2.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

// Hands mark calls to the model and turns input on List1 into signals. eventFilter() takes Insert
// and Delete from the list itself, but mouse presses from its viewport, where an item view
// receives them. Input it handles stops there with true; the rest goes on to QDialog.
void Form2::UpdateMetka()
{
    m_model->UpdateMetka();
}

void Form2::selectMark(int index)
{
    // Counted from 1 here and from 0 in the model: 1 becomes 0, and 0 becomes -1.
    m_model->setListIndex(index - 1);
}

void Form2::editStarted(int index)
{
    m_model->editStarted(index);
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    const bool selected = m_model->currentRowSelected();
    if (watched == List1 && event->type() == QEvent::KeyPress && selected) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            emit markEditRequested();
            return true;
        }
        if (key == Qt::Key_Delete) {
            emit markDeleteRequested();
            return true;
        }
    }
    if (watched == List1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // The right button leaves the selection alone; the menu acts on the entry selected.
                const bool plain = !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
                if (plain && selected)
                    emit metkaMenuRequested();
                // Swallowed even with a modifier held or nothing selected, or the list could move
                // its selection on the press.
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const QModelIndex item = List1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item.isValid())
                List1->setCurrentIndex(item);
            // Asked afresh, since the current index may just have moved; on blank space the entry
            // still selected is edited.
            if (m_model->currentRowSelected())
                emit markEditRequested();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
