// The marks list of the parameters dialog.
#include "dialogs/parameters/Form2.h"

#include "platform/Controls.h"
#include "state/Module1.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

void Form2::UpdateMetka()
{
    Module1 &s = m_state;
    MarkStore &marks = s.marks;
    const bool readoutWasVisible = readoutShown && readoutShown();
    // One batched insert: the list may hold 32 767 marks. A mark still being placed gets its fresh text
    // but no row until it is fixed.
    marks.retext([&s](float pos) { return rules::markValueText(s, pos); });
    QStringList rows;
    rows.reserve(marks.fixedCount());
    for (int n = 1; n <= marks.fixedCount(); ++n)
        rows.append(marks.MetkaText(n));
    List1->setUpdatesEnabled(false);
    List1->clear();
    List1->addItems(rows);
    List1->setUpdatesEnabled(true);
    // Only when there are no marks at all: a pending first mark has no row and is not cleared away.
    if (marks.MetkaCount() == 0)
        emit clearRequested();
    // The selection handler shows the current mark's fresh text in the readout.
    platform::setListIndex(List1, marks.CurMetka() - 1);
    if (!readoutWasVisible) {
        platform::setListIndex(List1, -1);
        emit readoutHideRequested();
    }
}

void Form2::selectMark(int index)
{
    platform::setListIndex(List1, index - 1);
}

void Form2::appendMark(int index)
{
    List1->addItem(m_state.marks.MetkaText(index));
}

void Form2::clearMarks()
{
    List1->clear();
}

void Form2::List1_Click()
{
    MarkStore &marks = m_state.marks;
    const int row = List1->currentRow();
    const bool selected = row >= 0 && List1->currentItem() && List1->currentItem()->isSelected();
    // The mark is looked up by its text, from the last one down.
    int found = 0;
    if (selected) {
        const QString text = List1->currentItem()->text();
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

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    const bool selected = List1->currentItem() && List1->currentItem()->isSelected();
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
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            QListWidgetItem *item = List1->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item)
                List1->setCurrentItem(item);
            if (List1->currentItem() && List1->currentItem()->isSelected())
                emit markEditRequested();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
