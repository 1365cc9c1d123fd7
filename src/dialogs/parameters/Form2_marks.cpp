// The marks list of the parameters dialog and the commands on one mark.
#include "dialogs/parameters/Form2.h"

#include "app/Forms.h"
#include "platform/Controls.h"
#include "ruler/Form3.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

void Form2::UpdateMetka()
{
    Module1 &s = m_forms.state;
    MarkStore &marks = s.marks;
    Form3 *ruler = m_forms.form3;
    const bool readoutWasVisible = ruler->readoutVisible();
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
        MnuFileClear_Click();
    platform::setListIndex(List1, marks.CurMetka() - 1);
    ruler->Label11->setText(List1->currentItem() ? List1->currentItem()->text() : QString());
    if (!readoutWasVisible) {
        platform::setListIndex(List1, -1);
        ruler->Label11->hide();
    }
}

void Form2::List1_Click()
{
    MarkStore &marks = m_forms.state.marks;
    Form3 *ruler = m_forms.form3;
    const int row = List1->currentRow();
    const bool selected = row >= 0 && List1->currentItem() && List1->currentItem()->isSelected();
    const QString text = selected ? List1->currentItem()->text() : QString();
    int found = 0;
    if (selected) {
        for (int n = marks.MetkaCount(); n >= 1; --n) {
            if (marks.MetkaText(n) == text) {
                found = n;
                break;
            }
        }
    }
    if (found > 0 && ruler->Line1(found).Visible) {
        ruler->Label11->setText(marks.MetkaText(found));
        ruler->placeReadout(found);
        ruler->Label11->show();
    } else {
        ruler->Label11->hide();
    }
    if (selected)
        marks.setCurrent(row + 1);
}

void Form2::MnuMetkaDelete_Click()
{
    Form3 *ruler = m_forms.form3;
    // The marks above the current one move down one place, keeping their order.
    if (!m_forms.state.marks.remove(m_forms.state.marks.CurMetka()))
        return;
    ruler->Label11->hide();
    UpdateMetka();
    ruler->update();
}

void Form2::MnuFileClear_Click()
{
    Form3 *ruler = m_forms.form3;
    m_forms.state.marks.clear();
    List1->clear();
    ruler->clearMarkLines();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    const bool selected = List1->currentItem() && List1->currentItem()->isSelected();
    if (watched == List1 && event->type() == QEvent::KeyPress && selected) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            MnuMetkaEdit_Click();
            return true;
        }
        if (key == Qt::Key_Delete) {
            MnuMetkaDelete_Click();
            return true;
        }
    }
    if (watched == List1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // The right button leaves the selection alone; the menu acts on the entry selected.
                if (Form3::modifierMask(mouse->modifiers()) == 0 && selected)
                    popupMetkaMenu();
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            QListWidgetItem *item = List1->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item)
                List1->setCurrentItem(item);
            if (List1->currentItem() && List1->currentItem()->isSelected())
                MnuMetkaEdit_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
