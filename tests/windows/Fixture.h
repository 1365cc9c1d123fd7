// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One real set of windows per test, started as the program starts them, and pointer events in twips.
#pragma once

#include "FakeDesktop.h"
#include "app/Session.h"
#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/TwipGeometry.h"
#include "ruler/Form3.h"
#include "shell/Commands.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

// Calls a helper that checks, and ends the test there when one of its checks failed: a failed Qt check
// returns only from the function it is written in. The tests include <QTest> themselves; the mark
// editor's fuzz target shares this header and is built without Qt Test.
#define CHECKED(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// One run of the program's windows, started and ended as the program starts and ends them.
struct Run {
    // As the program stands once the ruler's first frame is on screen, on a desktop of its own: the
    // platform's screens and no notification area.
    explicit Run(rules::Orientation orientation = rules::Orientation::Horizontal) : Run(nullptr, orientation) {}
    // The same on a desktop the test has set up, which outlives the run.
    explicit Run(FakeDesktop &desktop, rules::Orientation orientation = rules::Orientation::Horizontal)
        : Run(&desktop, orientation)
    {
    }

    Form3 &ruler() { return session.ruler(); }
    Form2 &dialog() { return session.dialog(); }
    Form4 &editor() { return session.editor(); }
    Commands &commands() { return session.commands(); }
    Module1 &state() { return session.state(); }

private:
    // Before the desktop it may be and the session that uses it.
    std::optional<FakeDesktop> m_ownDesktop;

    Run(FakeDesktop *given, rules::Orientation orientation)
        : desktop(given ? *given : m_ownDesktop.emplace()), session(desktop, orientation)
    {
        session.finishStart();
    }

public:
    FakeDesktop &desktop;
    app::Session session;
};

// A window's control by its object name: the design's name, with "_i" for element i of a control array.
template <class T> T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}
template <class T> T *control(QWidget *window, const char *name, int index)
{
    return control<T>(window, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
}

// The parameters dialog's controls.
inline QLineEdit *Text1(QWidget *w, int i)
{
    return control<QLineEdit>(w, "Text1", i);
}
inline QRadioButton *Option1(QWidget *w, int i)
{
    return control<QRadioButton>(w, "Option1", i);
}
inline QRadioButton *Option2(QWidget *w, int i)
{
    return control<QRadioButton>(w, "Option2", i);
}
inline QLabel *Label1(QWidget *w, int i)
{
    return control<QLabel>(w, "Label1", i);
}
inline QLabel *Label2(QWidget *w, int i)
{
    return control<QLabel>(w, "Label2", i);
}
inline QLineEdit *Text2(QWidget *w)
{
    return control<QLineEdit>(w, QStringLiteral("Text2"));
}
inline QListView *List1(QWidget *w)
{
    return control<QListView>(w, QStringLiteral("List1"));
}
inline QPushButton *Command1(QWidget *w)
{
    return control<QPushButton>(w, QStringLiteral("Command1"));
}
inline QPushButton *Command2(QWidget *w)
{
    return control<QPushButton>(w, QStringLiteral("Command2"));
}
inline QPushButton *Command3(QWidget *w)
{
    return control<QPushButton>(w, QStringLiteral("Command3"));
}
// The marks list's rows as the user sees them.
inline int rowCount(QListView *list)
{
    return list->model()->rowCount();
}
inline QString rowText(QListView *list, int row)
{
    return list->model()->index(row, 0).data().toString();
}
inline int currentRow(QListView *list)
{
    return list->currentIndex().row();
}
inline QRect rowRect(QListView *list, int row)
{
    return list->visualRect(list->model()->index(row, 0));
}

// The mark editor's box and its buttons 0 ("ОК") and 2 ("Отмена").
inline QLineEdit *Text1(QWidget *w)
{
    return control<QLineEdit>(w, QStringLiteral("Text1"));
}
inline QPushButton *Command1(QWidget *w, int i)
{
    return control<QPushButton>(w, "Command1", i);
}
// The ruler's readout and end grips.
inline QLabel *Label11(QWidget *w)
{
    return control<QLabel>(w, QStringLiteral("Label11"));
}
inline QWidget *Image1(QWidget *w)
{
    return control<QWidget>(w, QStringLiteral("Image1"));
}
inline QWidget *Image2(QWidget *w)
{
    return control<QWidget>(w, QStringLiteral("Image2"));
}

// The platform's twips per pixel, which every test's desktop keeps.
inline float tppX()
{
    return platform::QtDesktop().screen().twipsPerPixelX;
}
inline float tppY()
{
    return platform::QtDesktop().screen().twipsPerPixelY;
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

// As a window system that pays no heed to the size hints resizes a window (no window manager, or one that
// ignores them): past the least and greatest sizes the window holds, which are left to the window to set again.
inline void windowSystemResizes(QWidget *window, QSize pixels)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The toolkit's window changes size, and the widget is told, as it is of the window system's answers.
    window->windowHandle()->resize(pixels);
}
