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
    Form3 *ruler = m_forms.form3;
    const bool readoutWasVisible = ruler->readoutVisible();
    // One batched insert: the list may hold 32 767 marks. A mark still being placed gets its fresh text
    // but no row until it is fixed.
    QStringList rows;
    const int marks = static_cast<int>(ruler->Line1.size()) - 1;
    const int fixed = s.fPlacing ? marks - 1 : marks;
    rows.reserve(fixed);
    for (int n = 1; n <= marks; ++n) {
        const auto slot = static_cast<std::size_t>(n);
        s.MetkaText[slot] = rules::markValueText(s, s.MetkaPos[slot]);
        if (n <= fixed)
            rows.append(s.MetkaText[slot]);
    }
    List1->setUpdatesEnabled(false);
    List1->clear();
    List1->addItems(rows);
    List1->setUpdatesEnabled(true);
    // Only when there are no marks at all: a pending first mark has no row and is not cleared away.
    if (marks == 0)
        MnuFileClear_Click();
    if (s.MetkaCount < s.CurMetka)
        s.CurMetka = s.MetkaCount;
    platform::setListIndex(List1, s.CurMetka - 1);
    ruler->Label11->setText(List1->currentItem() ? List1->currentItem()->text() : QString());
    if (!readoutWasVisible) {
        platform::setListIndex(List1, -1);
        ruler->Label11->hide();
    }
}

void Form2::List1_Click()
{
    Module1 &s = m_forms.state;
    Form3 *ruler = m_forms.form3;
    const int row = List1->currentRow();
    const bool selected = row >= 0 && List1->currentItem() && List1->currentItem()->isSelected();
    const QString text = selected ? List1->currentItem()->text() : QString();
    int found = 0;
    if (selected) {
        for (int n = static_cast<int>(ruler->Line1.size()) - 1; n >= 1; --n) {
            if (s.MetkaText[static_cast<std::size_t>(n)] == text) {
                found = n;
                break;
            }
        }
    }
    if (found > 0 && ruler->Line1[static_cast<std::size_t>(found)].Visible) {
        ruler->Label11->setText(s.MetkaText[static_cast<std::size_t>(found)]);
        ruler->placeReadout(found);
        ruler->Label11->show();
    } else {
        ruler->Label11->hide();
    }
    if (selected)
        s.CurMetka = static_cast<std::int16_t>(row + 1);
}

void Form2::MnuMetkaDelete_Click()
{
    Module1 &s = m_forms.state;
    Form3 *ruler = m_forms.form3;
    const int m = s.CurMetka;
    const int N = static_cast<int>(ruler->Line1.size());
    if (m < 1 || m >= N)
        return;
    // The marks above m move down one place, keeping their order.
    ruler->Line1.erase(ruler->Line1.begin() + m);
    s.MetkaPos.erase(s.MetkaPos.begin() + m);
    s.MetkaText.erase(s.MetkaText.begin() + m);
    // The arrays keep their size; the slot past the last mark is no longer read.
    s.MetkaPos.push_back(0.0f);
    s.MetkaText.push_back(QString());
    s.MetkaCount = static_cast<std::int16_t>(s.MetkaCount - 1);
    ruler->Label11->hide();
    UpdateMetka();
    ruler->update();
}

void Form2::MnuFileClear_Click()
{
    Module1 &s = m_forms.state;
    Form3 *ruler = m_forms.form3;
    ruler->Line1.resize(1);
    s.MetkaCount = 0;
    s.CurMetka = 0;
    s.MetkaText.resize(1);
    s.MetkaPos.resize(1);
    ruler->Line1[0] = Form3::MarkLine{-100.0f, -100.0f, -100.0f, -100.0f, false};
    s.fPlacing = false;
    List1->clear();
    ruler->Label11->hide();
    ruler->update();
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
