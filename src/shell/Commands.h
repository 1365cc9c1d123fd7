// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the three pop-up menus, one QAction each, reached in the same way from the ruler, the
// dialog's list, the notification icon and the keys; and the menus that hold them.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
struct Forms;

class Commands final : public QObject {
    Q_OBJECT
public:
    // The menus are children of `menuParent` (the parameters dialog), as pop-ups need a widget.
    Commands(Forms &forms, QWidget *menuParent);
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
    // Ends the program: the notification icon first, then the windows, the most recently loaded first, except
    // the parameters dialog, which goes last: the commands live in it, so it is only hidden here.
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

    Forms &m_forms;
    bool m_exiting = false;
};
