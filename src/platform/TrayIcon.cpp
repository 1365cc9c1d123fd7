// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TrayIcon.h"

#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWindow>

namespace platform {

namespace {
constexpr int kMaxTip = 63;

// Follows the modal boxes for one window. A box that opens sends the window WindowBlocked; one that closes,
// with another still open, sends it nothing (the window is not blocked by then), so the transient parent is
// brought up to date again on every press, before Qt asks whether the window may have it.
class ModalFollower final : public QObject {
public:
    explicit ModalFollower(QWindow *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowBlocked:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto *window = static_cast<QWindow *>(watched);
            QWindow *modal = QGuiApplication::modalWindow();
            if (window->transientParent() != modal && modal != window)
                window->setTransientParent(modal);
            break;
        }
        default:
            break;
        }
        return false;
    }
};
} // namespace

void answerUnderModalBoxes(QWindow *window)
{
    if (window && !window->findChild<ModalFollower *>(QString(), Qt::FindDirectChildrenOnly))
        new ModalFollower(window);
}

TrayIcon::TrayIcon(Desktop &desktop, QObject *parent)
    : QObject(parent), m_desktop(desktop), m_icon(new QSystemTrayIcon(this))
{
    // Queued: the handling may remove the icon (the tray menu's exit), and the icon's own window is still
    // inside its mouse handler when it reports the activation.
    connect(
        m_icon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            int code = 0;
            switch (reason) {
            case QSystemTrayIcon::Trigger:
                code = kTrayLeftDown;
                break;
            case QSystemTrayIcon::DoubleClick:
                code = kTrayLeftDouble;
                break;
            case QSystemTrayIcon::Context:
                // The menu it pops up would close at once should the ruler have had the focus a moment ago
                // (a left press hid it, and the right one follows).
                m_desktop.afterFocusSettles(this, [this] {
                    if (onMessage)
                        onMessage(kTrayRightDown);
                });
                return;
            default:
                return;
            }
            if (onMessage)
                onMessage(code);
        },
        Qt::QueuedConnection);
    m_desktop.onNotificationAreaChanged(this, [this] {
        if (onAvailabilityChanged)
            onAvailabilityChanged();
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add(const QIcon &icon, const QString &tip, QMenu *menu)
{
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip.left(kMaxTip));
    m_desktop.showTrayIcon(m_icon, menu);
    m_added = true;
}

void TrayIcon::remove()
{
    m_icon->hide();
    m_added = false;
}

bool TrayIcon::isShown() const
{
    return m_added && m_desktop.notificationAreaAvailable();
}

QString TrayIcon::toolTip() const
{
    return m_icon->toolTip();
}

} // namespace platform
