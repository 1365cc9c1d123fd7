// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop as Qt alone reports it, for any windowing platform: what the program asks of every desktop.
#pragma once

#include "platform/Desktop.h"

namespace platform {

// Screens and their changes from QGuiApplication, the notification area from QSystemTrayIcon, programs
// started by QProcess, positions from the toolkit's moves of the window. No window-manager hints, no moves
// handed to a compositor, nothing of the display server beyond what Qt does by itself.
class QtDesktop : public Desktop {
public:
    ScreenMetrics screen() const override;
    Screens screens() const override;
    void onScreensChanged(QObject *context, std::function<void()> changed) override;
    QList<ScreenReport> screenReports() const override;
    double largestWindow() const override;
    QSize deviceSize(const QWidget *window) override;
    void repaintOnDeviceResize(QWidget *window) override;

    bool notificationAreaAvailable() const override;
    void onNotificationAreaChanged(QObject *context, std::function<void()> changed) override;
    void showTrayIcon(QSystemTrayIcon *icon, QMenu *menu) override;

    bool startDetached(const QString &program, const QStringList &arguments) override;

    void keepOffTaskbar(QWidget *window) override;
    void askTitleOnly(QWidget *window) override;
    void askNoMaximise(QWidget *window) override;
    void onFrameChanged(QWidget *window, std::function<void(QMargins)> changed) override;
    void prepareActivation(QWidget *window) override;
    void activateWindow(QWidget *window) override;
    void afterFocusSettles(QObject *context, std::function<void()> then) override;
    bool startSystemMove(QWidget *window) override;
    bool startSystemResize(QWidget *window, Qt::Edges edges) override;
    bool askPlace(QWidget *window, QPoint pixels) override;
    QString limits() const override;

    void watchPosition(QObject *owner, QWidget *window,
                       std::function<void(QPoint pixels, PositionReport kind)> report) override;
    void syncWithDisplay() override;

protected:
    // The size of the window's backing store in device pixels: Qt sizes it so, rounding each side to the
    // nearest device pixel.
    static QSize backingStoreSize(const QWidget *window);
    // Starts the program with `startupId` as its DESKTOP_STARTUP_ID, none where it is empty, and without the
    // activation tokens of this process's own launch.
    static bool start(const QString &program, const QStringList &arguments, const QByteArray &startupId);
};

} // namespace platform
