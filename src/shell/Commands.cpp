// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Commands.h"

#include "platform/TrayIcon.h"
#include "resources/Texts.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

// Builds the pop-up menus and routes each item's trigger to the command group that carries it out.
// buildMenus has to run before wire, which connects actions that are null until then. The groups
// are copied into members and the connected lambdas call those copies, so what a group keeps in
// itself, such as the exit flag in program, lives in this object. Calls such as orientationShown
// and trayHidden go the other way: they only bring check marks and enabled states into line with
// the ruler.
Commands::Commands(const MarkCommands &marks, const WindowCommands &windows, const ProgramCommands &program,
                   QWidget &menuParent)
    : marks(marks), windows(windows), program(program)
{
    buildMenus(&menuParent);
    wire();
}

Commands::~Commands() = default;

void Commands::buildMenus(QWidget *parent)
{
    // The menu owns the action it returns, so the member pointers only borrow it. The object name
    // repeats the member's name, which lets findChild reach an item whatever its caption says.
    auto item = [](QMenu *menu, const QString &caption, const char *name) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    MnuFile = new QMenu(texts::menuFile(), parent);
    MnuFile->setObjectName(QStringLiteral("MnuFile"));
    MnuFileClear = item(MnuFile, texts::menuFileClear(), "MnuFileClear");
    MnuFile->addSeparator();
    MnuFileNew = item(MnuFile, texts::menuFileNew(), "MnuFileNew");
    MnuFile->addSeparator();
    MnuFileHor = item(MnuFile, texts::menuFileHor(), "MnuFileHor");
    MnuFileVer = item(MnuFile, texts::menuFileVer(), "MnuFileVer");
    // Check marks, not an exclusive group's radio marks: the pair's marks are set by orientationShown alone.
    MnuFileHor->setCheckable(true);
    MnuFileVer->setCheckable(true);
    // A starting mark only, set before wire; orientationShown replaces it once a layout reports.
    MnuFileHor->setChecked(true);
    MnuFile->addSeparator();
    MnuFilePar = item(MnuFile, texts::menuFilePar(), "MnuFilePar");
    MnuFile->addSeparator();
    MnuFileAbout = item(MnuFile, texts::menuFileAbout(), "MnuFileAbout");
    MnuFile->addSeparator();
    MnuFileTray = item(MnuFile, texts::menuFileTray(), "MnuFileTray");
    MnuFile->addSeparator();
    MnuFileExit = item(MnuFile, texts::menuExit(), "MnuFileExit");

    MnuTray = new QMenu(texts::menuTray(), parent);
    MnuTray->setObjectName(QStringLiteral("MnuTray"));
    MnuTrayShow = item(MnuTray, texts::menuTrayShow(), "MnuTrayShow");
    MnuTrayHide = item(MnuTray, texts::menuTrayHide(), "MnuTrayHide");
    MnuTray->addSeparator();
    MnuTrayExit = item(MnuTray, texts::menuExit(), "MnuTrayExit");

    MnuMetka = new QMenu(texts::menuMetka(), parent);
    MnuMetka->setObjectName(QStringLiteral("MnuMetka"));
    MnuMetkaEdit = item(MnuMetka, texts::menuMetkaEdit(), "MnuMetkaEdit");
    MnuMetka->addSeparator();
    MnuMetkaDelete = item(MnuMetka, texts::menuMetkaDelete(), "MnuMetkaDelete");
}

// Each connection has this object as its context, so Qt drops it when the object is destroyed,
// even if a menu and its actions live longer.
void Commands::wire()
{
    connect(MnuFileClear, &QAction::triggered, this, [this] { marks.MnuFileClear_Click(); });
    connect(MnuFileNew, &QAction::triggered, this, [this] { program.MnuFileNew_Click(); });
    // A trigger toggles its own item: the pair goes back to the orientation in force, which it shows until
    // the layout that the command runs turns it (orientationShown, before anything else is told).
    connect(MnuFileHor, &QAction::triggered, this, [this] {
        orientationShown(windows.horizontal());
        windows.MnuFileHor_Click();
    });
    connect(MnuFileVer, &QAction::triggered, this, [this] {
        // On a horizontal ruler the click has just checked MnuFileVer, so both items are checked;
        // orientationShown(true) leaves only MnuFileHor checked before the command runs.
        orientationShown(windows.horizontal());
        windows.MnuFileVer_Click();
    });
    connect(MnuFilePar, &QAction::triggered, this, [this] { windows.MnuFilePar_Click(); });
    connect(MnuFileAbout, &QAction::triggered, this, [this] { program.MnufileAbout_Click(); });
    // Shares its handler with MnuTrayHide, though the two items are enabled separately: this one
    // in notificationAreaChanged, the other in trayHidden and trayShown.
    connect(MnuFileTray, &QAction::triggered, this, [this] { windows.MnuTrayHide_Click(); });
    connect(MnuFileExit, &QAction::triggered, this, [this] { program.Exit(); });
    connect(MnuTrayShow, &QAction::triggered, this, [this] { windows.MnuTrayShow_Click(); });
    connect(MnuTrayHide, &QAction::triggered, this, [this] { windows.MnuTrayHide_Click(); });
    // Both exit items call the same program member, so its flag makes a second exit do nothing,
    // whichever menu it comes from.
    connect(MnuTrayExit, &QAction::triggered, this, [this] { program.Exit(); });
    connect(MnuMetkaEdit, &QAction::triggered, this, [this] { marks.MnuMetkaEdit_Click(); });
    connect(MnuMetkaDelete, &QAction::triggered, this, [this] { marks.MnuMetkaDelete_Click(); });
}

QAction *Commands::orientationAction(bool horizontal) const
{
    return horizontal ? MnuFileHor : MnuFileVer;
}

void Commands::orientationShown(bool horizontal)
{
    // setChecked does not emit triggered, the signal wire connects, so showing an orientation
    // never runs its command again.
    MnuFileHor->setChecked(horizontal);
    MnuFileVer->setChecked(!horizontal);
}

void Commands::popupFileMenu()
{
    MnuFile->exec(QCursor::pos());
}
void Commands::popupMetkaMenu()
{
    MnuMetka->exec(QCursor::pos());
}
void Commands::popupTrayMenu()
{
    MnuTray->exec(QCursor::pos());
}

void Commands::trayHidden()
{
    MnuTrayShow->setEnabled(true);
    MnuTrayHide->setEnabled(false);
}

void Commands::trayShown()
{
    MnuTrayShow->setEnabled(false);
    MnuTrayHide->setEnabled(true);
}

void Commands::TrayMessage(int code)
{
    switch (code) {
    case platform::kTrayLeftDown:
        windows.TrayLeftDown();
        break;
    case platform::kTrayRightDown:
        // Returns only after the menu has closed, because exec runs an event loop of its own.
        popupTrayMenu();
        break;
    default:
        break;
    }
}

void Commands::notificationAreaChanged()
{
    // Asks hideOffered afresh at each change instead of keeping a copy of the answer here.
    MnuFileTray->setEnabled(windows.hideOffered());
    windows.notificationAreaChanged();
}
