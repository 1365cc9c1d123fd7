// One real set of windows per test, started as the program starts them, and pointer events in twips.
#pragma once

#include "app/Forms.h"
#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/Screen.h"
#include "ruler/Form3.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>

// Calls a helper that checks, and ends the test there when one of its checks failed: a failed Qt check
// returns only from the function it is written in. The tests include <QTest> themselves; the mark
// editor's fuzz target shares this header and is built without Qt Test.
#define CHECKED(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

struct Run {
    explicit Run(rules::Orientation orientation = rules::Orientation::Horizontal)
    {
        forms.form3 = new Form3(forms);
        forms.loaded.emplace_back(forms.form3);
        forms.form3->Form_Load(orientation);
        forms.form3->show();
    }
    ~Run()
    {
        for (auto it = forms.loaded.rbegin(); it != forms.loaded.rend(); ++it)
            delete it->data();
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    Form3 &ruler() { return *forms.form3; }
    Form2 &dialog() { return *forms.form2; }
    Form4 &editor() { return *forms.form4; }
    Module1 &state() { return forms.state; }

    Forms forms;
};

inline float tppX()
{
    return platform::screen().twipsPerPixelX;
}
inline float tppY()
{
    return platform::screen().twipsPerPixelY;
}

// Sends a mouse event to widget at a point given in twips from the widget's top-left corner.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPointF twips, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(twips.x() / tppX(), twips.y() / tppY());
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent event(type, local, global, button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void hover(QWidget *widget, QPointF twips, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(widget, QEvent::MouseMove, twips, Qt::NoButton, Qt::NoButton, modifiers);
}

// Runs `inside` once the next modal window (message box, editor, menu) is up, then returns.
inline void whenModal(std::function<void(QWidget *)> inside)
{
    QTimer::singleShot(0, [inside] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            modal = QApplication::activePopupWidget();
        inside(modal);
    });
}
