// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TrayIcon.h"

#include <QApplication>
#include <QMetaMethod>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <cmath>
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

// Connects the xcb platform's signal that the notification area's window changed (a tray host started or
// ended) to `slot`. The signal lives in the platform plugin, so it is connected by name; elsewhere there is
// no such signal and nothing is connected.
void onTrayWindowChange(QObject *receiver, const char *slot)
{
    QObject *native = reinterpret_cast<QObject *>(QGuiApplication::platformNativeInterface());
    if (!native)
        return;
    const int signal = native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)");
    const int method = receiver->metaObject()->indexOfSlot(slot);
    if (signal >= 0 && method >= 0)
        QObject::connect(native, native->metaObject()->method(signal), receiver,
                         receiver->metaObject()->method(method));
}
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
    onTrayWindowChange(this, "notificationAreaChanged()");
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
    fitIconWindow();
    // Qt makes a new icon window for each new notification area, in a handler it connects at the first
    // show; connected after it, this one finds that window made.
    if (!m_fitsNewWindows) {
        onTrayWindowChange(this, "fitIconWindow()");
        m_fitsNewWindows = true;
    }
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

// Qt's own icon window on X11 (the XEmbed one, used where the desktop offers no icon service) asks for at
// least 22 x 22 logical pixels. A tray slot is counted in device pixels, and a host that keeps its panel's
// height (trayer) takes the width from that minimum: at a device pixel ratio of 2 the slot was 44 wide and
// 22 high, with the picture in its middle half. The window asks for 22 device pixels instead, and paints
// its picture into whatever size the host gives it. Each icon window also keeps answering while a modal box
// is open.
void TrayIcon::fitIconWindow()
{
    constexpr double kIconSlotDevicePixels = 22.0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("QSystemTrayIconSys"))
            continue;
        const int side = static_cast<int>(std::ceil(kIconSlotDevicePixels / window->devicePixelRatioF()));
        window->setMinimumSize(side, side);
        window->resize(side, side);
        // The icon answers whatever box is open.
        answerUnderModalBoxes(window->windowHandle());
    }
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
