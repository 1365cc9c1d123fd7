// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the three pop-up menus, one QAction each, reached in the same way from the ruler, the
// dialog, the notification icon, the keys and the start: whoever asks for a command triggers its action.
// And the menus that hold them.
#pragma once

#include "shell/MarkCommands.h"
#include "shell/ProgramCommands.h"
#include "shell/WindowCommands.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

class Commands final : public QObject {
    Q_OBJECT
public:
    // The commands come in three groups, each given only the parts of the windows it acts on. The menus
    // belong to the parameters dialog (pop-ups need a widget) and go with it.
    Commands(const MarkCommands &marks, const WindowCommands &windows, const ProgramCommands &program,
             QWidget &menuParent);
    ~Commands() override;

    MarkCommands marks;
    WindowCommands windows;
    ProgramCommands program;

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
    // The orientation command's item, which whoever asks for an orientation triggers.
    QAction *orientationAction(bool horizontal) const;
    // The ruler was laid out in this orientation: exactly its item is checked.
    void orientationShown(bool horizontal);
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
};
