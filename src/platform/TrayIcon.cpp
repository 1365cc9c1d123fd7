#include "platform/TrayIcon.h"

#include "platform/Desktop.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {
constexpr int kMaxTip = 63;
} // namespace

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
                code = kTrayRightDown;
                break;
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

void TrayIcon::add(const QIcon &icon, const QString &tip)
{
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip.left(kMaxTip));
    m_desktop.showTrayIcon(m_icon);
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
