// The notification-area icon: added, removed, and its mouse events reported as the design's message codes.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

class QSystemTrayIcon;
class QWidget;

namespace platform {

// Codes of the mouse events over the icon.
enum TrayCode : int {
    kTrayMouseMove = 512,
    kTrayLeftDown = 513,
    kTrayLeftUp = 514,
    kTrayLeftDouble = 515,
    kTrayRightDown = 516,
    kTrayRightUp = 517,
    kTrayRightDouble = 518,
};

class TrayIcon final : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Adds the icon with its tooltip cut to the first 63 characters. On X11 an icon added without a
    // notification area waits and appears as soon as one starts.
    void add(const QIcon &icon, const QString &tip);
    // Removes the icon.
    void remove();

    // True while the icon stands in a notification area, so that a hidden window can be brought back.
    bool isShown() const;
    QString toolTip() const;

    // Each mouse event over the icon, as its code. A left press is 513, a right press 516, and the second
    // press of a double click 515 (Qt reports a double click as a press, then the double click).
    std::function<void(int code)> onMessage;
    // The notification area appeared or went away.
    std::function<void()> onAvailabilityChanged;

    // Tests stand in for the desktop: whether a notification area is there.
    static void setAvailableForTests(const bool *available);

private slots:
    void notificationAreaChanged();
    // The icon's window asks the notification area for a slot of its conventional size in device pixels.
    void fitIconWindow();

private:
    QSystemTrayIcon *m_icon = nullptr;
    bool m_added = false;
    bool m_fitsNewWindows = false;
};

// Keeps the window off the taskbar and the pager whenever it is shown: hidden windows are unmapped and
// listed nowhere, shown ones carry the skip-taskbar and skip-pager hints. A no-op off X11.
void keepOffTaskbar(QWidget *window);

} // namespace platform
