#include "platform/TrayIcon.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSystemTrayIcon>

#include <optional>
#include <utility>

namespace platform {

namespace {
std::optional<bool> &availableOverride()
{
    static std::optional<bool> value;
    return value;
}

bool notificationAreaAvailable()
{
    if (availableOverride())
        return *availableOverride();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

constexpr int kMaxTip = 63;
} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent), m_icon(new QSystemTrayIcon(this))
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
    // The xcb platform tells when the notification area's window changes (a tray host started or ended);
    // the signal lives in the platform plugin, so it is connected by name. Elsewhere there is no such
    // signal and the connection simply fails.
    if (QObject *native = reinterpret_cast<QObject *>(QGuiApplication::platformNativeInterface())) {
        const int signal = native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)");
        const int slot = metaObject()->indexOfSlot("notificationAreaChanged()");
        if (signal >= 0 && slot >= 0)
            connect(native, native->metaObject()->method(signal), this, metaObject()->method(slot));
    }
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add(const QIcon &icon, const QString &tip)
{
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip.left(kMaxTip));
    // Where the platform offers no tray icon of its own, QSystemTrayIcon falls back on its X11 one. Off xcb
    // that can never show the icon, and it warns on every start that it cannot watch for a notification
    // area; so there the icon is shown only when it can appear.
    if (QGuiApplication::platformName() == QLatin1String("xcb") || QSystemTrayIcon::isSystemTrayAvailable())
        m_icon->show();
    m_added = true;
}

void TrayIcon::remove()
{
    m_icon->hide();
    m_added = false;
}

bool TrayIcon::isShown() const
{
    return m_added && notificationAreaAvailable();
}

QString TrayIcon::toolTip() const
{
    return m_icon->toolTip();
}

void TrayIcon::notificationAreaChanged()
{
    if (onAvailabilityChanged)
        onAvailabilityChanged();
}

TrayAvailabilityOverride::TrayAvailabilityOverride(bool available)
    : m_previous(std::exchange(availableOverride(), available))
{
}

TrayAvailabilityOverride::~TrayAvailabilityOverride()
{
    availableOverride() = m_previous;
}

} // namespace platform
