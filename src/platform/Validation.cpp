/*
 * Runs a line edit's rule when Tab, Backtab or a mouse press is about to take the focus from it,
 * and keeps the focus there if the rule returns true. One event filter on the application sees
 * these events before the widgets do, and looks the rule up by box. Focus moved by other keys or
 * by code runs no rule.
 */
#include "platform/Validation.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace platform {

namespace {

class ValidateFilter final : public QObject {
public:
    explicit ValidateFilter(QObject *parent) : QObject(parent) {}
    QHash<QLineEdit *, std::function<bool()>> rules;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return mousePress(watched, event);
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            // The key passes through the window object first; the cast waits for its delivery to
            // the box.
            auto *box = qobject_cast<QLineEdit *>(watched);
            return box && box->hasFocus() && rules.contains(box) && runRule(box);
        }
        default:
            return false;
        }
    }

private:
    bool mousePress(QObject *watched, QEvent *event)
    {
        // A press that a child ignores travels on to its parents as the same event: judge it once.
        if (event == m_lastEvent)
            return false;
        m_lastEvent = event;
        auto *target = qobject_cast<QWidget *>(watched);
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!target || !box || !rules.contains(box) || box == target || box->isAncestorOf(target) ||
            target->window() != box->window())
            return false;
        // Only a control that takes the focus on a click moves it away from the box.
        QWidget *taker = target;
        // Climbs no further than the window: a press on a label counts for the click-focus panel
        // holding it.
        while (taker && !(taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)))
            taker = taker->isWindow() ? nullptr : taker->parentWidget();
        if (!taker || taker == box)
            return false;
        return runRule(box);
    }

    bool runRule(QLineEdit *box)
    {
        const QPointer<QLineEdit> guard(box);
        // Called on a copy, since the rule may delete the box and so its entry; the guard covers
        // the box.
        const bool cancel = rules.value(box)();
        if (cancel && guard)
            box->setFocus(Qt::OtherFocusReason);
        // True also swallows the event, so the focus never moves.
        return cancel;
    }

    const QEvent *m_lastEvent = nullptr;
};

ValidateFilter *filter()
{
    static QPointer<ValidateFilter> instance;
    // The filter dies with the application object, which clears the pointer.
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
    f->rules.insert(box, std::move(validate));
    // Otherwise a later box at the same address would inherit the rule.
    QObject::connect(box, &QObject::destroyed, f, [f, box] { f->rules.remove(box); });
}

} // namespace platform
