// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Activation.h"

#include "platform/Desktop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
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

LatestInput::LatestInput(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool LatestInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The latest to come, whatever its number: the clock goes round.
        if (const auto stamp = static_cast<ServerTime>(static_cast<QInputEvent *>(event)->timestamp()))
            m_time = stamp;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
