// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The notification-area icon: added, removed, and its mouse events reported as the design's message codes.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWindow;

namespace platform {

class Desktop;

// Codes of the mouse events the icon reports.
enum TrayCode : int {
    kTrayLeftDown = 513,
    kTrayLeftDouble = 515,
    kTrayRightDown = 516,
};

class TrayIcon final : public QObject {
    Q_OBJECT
public:
    // The desktop outlives the icon.
    explicit TrayIcon(Desktop &desktop, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Adds the icon with its tooltip cut to the first 63 characters, and `menu` for the notification areas
    // that show the icon's menu themselves (Desktop::showTrayIcon). On X11 an icon added without a
    // notification area waits and appears as soon as one starts.
    void add(const QIcon &icon, const QString &tip, QMenu *menu);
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

private:
    Desktop &m_desktop;
    QSystemTrayIcon *m_icon = nullptr;
    bool m_added = false;
};

// The window keeps taking the pointer while a modal box is open, as the icon's window must: Qt lets a modal
// box block every other window of the program, but not the windows that are transient for it, so the window
// is made transient for the open modal box (the latest one, where boxes are stacked) and for nothing once
// none is open. It never becomes modal itself, and its stacking and placement stay the window manager's
// (a transient parent set on a mapped window is not passed on to the X server).
void answerUnderModalBoxes(QWindow *window);

} // namespace platform
