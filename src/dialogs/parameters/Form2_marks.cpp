// The marks list of the parameters dialog.
#include "dialogs/parameters/Form2.h"

#include "platform/Controls.h"
#include "state/MarkListModel.h"
#include "state/Module1.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStringList>

void Form2::UpdateMetka()
{
    Module1 &s = m_state;
    const bool readoutWasVisible = readoutShown && readoutShown();
    // A mark still being placed gets its fresh text but no row until it is fixed.
    s.marks.retext([&s](float pos, QString &text) { rules::writeMarkValueText(s, pos, text); });
    // As a list cleared and filled again: the selection goes first, and its handler sees it go.
    clearListSelection();
    m_rows->reload();
    afterRowsChanged(readoutWasVisible);
}

void Form2::afterRowsChanged(bool readoutWasVisible)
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

bool Form2::removeMark(int index)
{
    if (!m_state.marks.contains(index))
        return false;
    const bool readoutWasVisible = readoutShown && readoutShown();
    // As when the list is cleared: the selection goes first, and its handler sees it go, so that moving
    // rows cannot make another mark current.
    clearListSelection();
    m_rows->removeMark(index);
    // The other marks keep their texts: nothing is written anew, one row goes.
    afterRowsChanged(readoutWasVisible);
    return true;
}

void Form2::selectMark(int index)
{
    setListIndex(index - 1);
}

void Form2::appendMark(int index)
{
    m_rows->appendRow(index);
}

void Form2::clearMarks()
{
    clearListSelection();
    m_rows->reload();
}

int Form2::currentRow() const
{
    return m_built ? List1->currentIndex().row() : m_unbuilt.currentRow;
}

QString Form2::currentRowText() const
{
    const QModelIndex current = m_rows->index(currentRow(), 0);
    return current.isValid() ? current.data().toString() : QString();
}

bool Form2::currentRowSelected() const
{
    if (!m_built)
        return m_unbuilt.rowSelected;
    const QModelIndex current = List1->currentIndex();
    return current.isValid() && List1->selectionModel()->isSelected(current);
}

void Form2::setListIndex(int row)
{
    if (m_built)
        return platform::setListIndex(List1, row);
    // A row outside the list leaves none current; a current row is the only one selected.
    const bool valid = row >= 0 && row < m_rows->rowCount();
    m_unbuilt.currentRow = valid ? row : -1;
    m_unbuilt.rowSelected = valid;
    List1_Click();
}

void Form2::clearListSelection()
{
    if (m_built)
        return List1->selectionModel()->clear();
    // The selection goes first, its handler seeing the row still current; a reset of the rows would
    // take both silently.
    const bool wasSelected = m_unbuilt.rowSelected;
    m_unbuilt.rowSelected = false;
    if (wasSelected)
        List1_Click();
    m_unbuilt.currentRow = -1;
}

void Form2::List1_Click()
{
    MarkStore &marks = m_state.marks;
    const int row = currentRow();
    const bool selected = currentRowSelected();
    // The mark is looked up by its text, from the last one down.
    int found = 0;
    if (selected) {
        const QString text = currentRowText();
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
    const bool selected = currentRowSelected();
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
            const QModelIndex item = List1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item.isValid())
                List1->setCurrentIndex(item);
            if (currentRowSelected())
                emit markEditRequested();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
