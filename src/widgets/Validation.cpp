// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Validation.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace widgets {

namespace {

// Runs a line edit's rule when a click or Tab is about to take the focus away, and swallows that
// event if the rule returns true. A click takes two steps: the focus change only notes the box in
// m_leaving, and the press that follows runs the rule. Tab is judged at once, as the focus has not
// moved yet. One filter on the application serves every box through the shared rules table.
class ValidateFilter final : public QObject {
public:
    explicit ValidateFilter(QObject *parent) : QObject(parent) {}
    QHash<QLineEdit *, std::function<bool()>> rules;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusAboutToChange: {
            // Qt hands the focus to the control clicked before the press reaches it; the press that follows
            // is the one to judge.
            auto *box = qobject_cast<QLineEdit *>(watched);
            if (box && rules.contains(box) && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                m_leaving = box;
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A press seen by an object that is not a widget, such as a QWindow, keeps the note
            // for the widget's own press.
            if (!m_leaving || !watched->isWidgetType())
                return false;
            QLineEdit *box = m_leaving;
            // Cleared before the rule runs, so that a press handled while it runs does not judge
            // the same leave again.
            m_leaving = nullptr;
            if (static_cast<QWidget *>(watched)->window() != box->window())
                return false;
            return runRule(box);
        }
        case QEvent::MouseButtonRelease:
            m_leaving = nullptr;
            return false;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            auto *box = qobject_cast<QLineEdit *>(watched);
            return box && box->hasFocus() && rules.contains(box) && runRule(box);
        }
        default:
            return false;
        }
    }

private:
    bool runRule(QLineEdit *box)
    {
        // The rule may delete the box, which also drops its table entry: the guard then skips
        // setFocus(), and the copied function stays alive until it returns.
        const QPointer<QLineEdit> guard(box);
        const std::function<bool()> rule = rules.value(box);
        const bool cancel = rule && rule();
        if (cancel && guard)
            box->setFocus(Qt::OtherFocusReason);
        return cancel;
    }

    QPointer<QLineEdit> m_leaving;
};

ValidateFilter *filter()
{
    static QPointer<ValidateFilter> instance;
    if (!instance) {
        instance = new ValidateFilter(qApp);
        qApp->installEventFilter(instance);
    }
    return instance;
}

} // namespace

void installValidate(QLineEdit *box, std::function<bool()> validate)
{
    ValidateFilter *f = filter();
    // A second call for the same box replaces its rule.
    f->rules.emplace(box, std::move(validate));
    QObject::connect(box, &QObject::destroyed, f, [f, box] { f->rules.remove(box); });
}

} // namespace widgets
