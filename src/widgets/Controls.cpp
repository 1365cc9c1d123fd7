// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Controls.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSignalBlocker>

namespace widgets {

namespace {

// The one control character a key filter is given: the code Backspace types.
constexpr char16_t kBackspace = 8;

class KeyPressFilter final : public QObject {
public:
    KeyPressFilter(QLineEdit *box, std::function<void(std::int16_t &)> filter)
        : QObject(box), m_box(box), m_filter(std::move(filter))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() != 1)
            return false;
        const char16_t ch = text.at(0).unicode();
        if (ch < 32 && ch != kBackspace)
            return false;
        std::int16_t code = static_cast<std::int16_t>(std::min<int>(ch, 32767));
        m_filter(code);
        if (code == 0)
            return true;
        if (code == static_cast<std::int16_t>(std::min<int>(ch, 32767)))
            return false;
        m_box->insert(QString(QChar(static_cast<char16_t>(code))));
        return true;
    }

private:
    QLineEdit *m_box;
    std::function<void(std::int16_t &)> m_filter;
};

// Holds a list's selection handler; a child of the list, so it lives as long as the list.
class ListClick final : public QObject {
public:
    ListClick(QListView *list, std::function<void()> click) : QObject(list), run(std::move(click))
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("tesmar_listClick"); }
    std::function<void()> run;
    // While the program sets the current entry itself, the selection's own signals do not run it.
    bool muted = false;
};

} // namespace

void setKeyPressFilter(QLineEdit *box, std::function<void(std::int16_t &)> filter)
{
    new KeyPressFilter(box, std::move(filter));
}

void onOptionClick(QRadioButton *option, std::function<void()> click)
{
    QObject::connect(option, &QRadioButton::toggled, option, [click = std::move(click)](bool on) {
        if (on)
            click();
    });
}

void onListClick(QListView *list, std::function<void()> click)
{
    auto *holder = new ListClick(list, std::move(click));
    // Once the selection stands: a mouse press makes the row current first and selects it after, so the
    // current row's signal would find nothing selected yet. The keyboard selects before it moves the
    // current row; either way this fires with both in place.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, holder, [holder] {
        if (!holder->muted)
            holder->run();
    });
}

} // namespace widgets
