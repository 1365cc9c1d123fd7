// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the three pop-up menus, one QAction each, reached in the same way from the ruler, the
// dialog's list, the notification icon and the keys; and the menus that hold them.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QWidget;
class Form2;
class Form3;
class Form4;
struct Module1;
namespace platform {
class Desktop;
class TrayIcon;
} // namespace platform

class Commands final : public QObject {
    Q_OBJECT
public:
    // The commands act on the shared state and on each window through its public operations. `loaded` is the
    // run's list of loaded windows, in the order of loading: the About box joins it while it is open, and the
    // exit walks it. `tray` is the notification icon, once it is added. The menus belong to the parameters
    // dialog (pop-ups need a widget) and go with it.
    Commands(Module1 &state, platform::Desktop &desktop, Form3 &ruler, Form2 &dialog, Form4 &editor,
             std::vector<QPointer<QWidget>> &loaded, const QPointer<platform::TrayIcon> &tray);
    ~Commands() override;

    void MnuFileClear_Click();
    void MnuFileNew_Click();
    void MnuFileHor_Click();
    void MnuFileVer_Click();
    void MnuFilePar_Click();
    void MnufileAbout_Click();
    void MnuMetkaEdit_Click();
    void MnuMetkaDelete_Click();
    void MnuTrayShow_Click();
    void MnuTrayHide_Click();
    // Ends the program: the notification icon first, then every other window, the most recently loaded first,
    // and the parameters dialog last.
    void Exit();

    // What the edit command does before the editor's modal loop: false, doing nothing, without a current mark.
    bool startMarkEdit();

    // The menus pop up modally at the pointer; the chosen command has run when they return.
    void popupFileMenu();
    void popupMetkaMenu();
    void popupTrayMenu();
    // A mouse event over the icon, by its code: a left press hides a shown ruler or shows a hidden one, a
    // right press opens the tray menu; the other codes do nothing.
    void TrayMessage(int code);
    // The notification area appeared or went away: hiding is offered only while the icon could bring the
    // ruler back, and a ruler hidden when it went away comes back.
    void notificationAreaChanged();
    // The ruler hid to the icon, or came back: the icon's menu offers the other one.
    void trayHidden();
    void trayShown();

    QMenu *MnuFile = nullptr;
    QAction *MnuFileClear = nullptr;
    QAction *MnuFileNew = nullptr;
    QAction *MnuFileHor = nullptr;
    QAction *MnuFileVer = nullptr;
    QAction *MnuFilePar = nullptr;
    QAction *MnuFileAbout = nullptr;
    QAction *MnuFileTray = nullptr;
    QAction *MnuFileExit = nullptr;
    QMenu *MnuTray = nullptr;
    QAction *MnuTrayShow = nullptr;
    QAction *MnuTrayHide = nullptr;
    QAction *MnuTrayExit = nullptr;
    QMenu *MnuMetka = nullptr;
    QAction *MnuMetkaEdit = nullptr;
    QAction *MnuMetkaDelete = nullptr;

private:
    void buildMenus(QWidget *parent);
    void wire();
    void placeEditor(int m);

    Module1 &m_state;
    platform::Desktop &m_desktop;
    Form3 &m_ruler;
    Form2 &m_dialog;
    Form4 &m_editor;
    std::vector<QPointer<QWidget>> &m_loaded;
    const QPointer<platform::TrayIcon> &m_tray;
    bool m_exiting = false;
};
