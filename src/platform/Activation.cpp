// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Activation.h"

#include "platform/Desktop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

class FocusReturn final : public QObject {
public:
    FocusReturn(Desktop &desktop, QWidget *box, QWidget *owner) : QObject(box), m_desktop(desktop), m_owner(owner)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // At the hide event the box's window still has the focus: the window system has not been told yet
        // (QApplication::activeWindow() is already cleared then).
        const QWindow *handle = static_cast<QWidget *>(watched)->windowHandle();
        if (event->type() == QEvent::Hide && m_owner && handle && handle == QGuiApplication::focusWindow())
            m_desktop.activateWindow(m_owner);
        return QObject::eventFilter(watched, event);
    }

private:
    Desktop &m_desktop;
    QPointer<QWidget> m_owner;
};

} // namespace

QByteArray startupId()
{
    return qgetenv("DESKTOP_STARTUP_ID");
}

void returnFocusOnClose(Desktop &desktop, QWidget *box, QWidget *owner)
{
    new FocusReturn(desktop, box, owner);
}

} // namespace platform
