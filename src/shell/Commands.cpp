// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Commands.h"

#include "dialogs/about/Form7.h"
#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "platform/Process.h"
#include "platform/Screen.h"
#include "platform/TrayIcon.h"
#include "platform/TwipGeometry.h"
#include "platform/WindowState.h"
#include "resources/Texts.h"
#include "ruler/Form3.h"
#include "shell/Tray.h"
#include "state/Module1.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <cstdio>

Commands::Commands(Module1 &state, platform::Desktop &desktop, Form3 &ruler, Form2 &dialog, Form4 &editor,
                   std::vector<QPointer<QWidget>> &loaded, const QPointer<platform::TrayIcon> &tray)
    : m_state(state), m_desktop(desktop), m_ruler(ruler), m_dialog(dialog), m_editor(editor), m_loaded(loaded),
      m_tray(tray)
{
    buildMenus(&dialog);
    wire();
}

Commands::~Commands() = default;

void Commands::buildMenus(QWidget *parent)
{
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
    MnuFileHor->setCheckable(true);
    MnuFileVer->setCheckable(true);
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

void Commands::wire()
{
    connect(MnuFileClear, &QAction::triggered, this, [this] { MnuFileClear_Click(); });
    connect(MnuFileNew, &QAction::triggered, this, [this] { MnuFileNew_Click(); });
    // The orientation items keep their check marks themselves, in the commands.
    connect(MnuFileHor, &QAction::triggered, this, [this] {
        MnuFileHor->setChecked(m_state.fHorizontal);
        MnuFileHor_Click();
    });
    connect(MnuFileVer, &QAction::triggered, this, [this] {
        MnuFileVer->setChecked(!m_state.fHorizontal);
        MnuFileVer_Click();
    });
    connect(MnuFilePar, &QAction::triggered, this, [this] { MnuFilePar_Click(); });
    connect(MnuFileAbout, &QAction::triggered, this, [this] { MnufileAbout_Click(); });
    connect(MnuFileTray, &QAction::triggered, this, [this] { MnuTrayHide_Click(); });
    connect(MnuFileExit, &QAction::triggered, this, [this] { Exit(); });
    connect(MnuTrayShow, &QAction::triggered, this, [this] { MnuTrayShow_Click(); });
    connect(MnuTrayHide, &QAction::triggered, this, [this] { MnuTrayHide_Click(); });
    connect(MnuTrayExit, &QAction::triggered, this, [this] { Exit(); });
    connect(MnuMetkaEdit, &QAction::triggered, this, [this] { MnuMetkaEdit_Click(); });
    connect(MnuMetkaDelete, &QAction::triggered, this, [this] { MnuMetkaDelete_Click(); });
}

void Commands::MnuFileClear_Click()
{
    m_state.marks.clear();
    m_dialog.clearMarks();
    m_ruler.clearMarkLines();
}

void Commands::MnuMetkaDelete_Click()
{
    const int current = m_state.marks.CurMetka();
    if (!m_state.marks.contains(current))
        return;
    m_ruler.hideReadout();
    // The marks above the current one move down one place, keeping their order.
    m_dialog.removeMark(current);
    m_ruler.update();
}

void Commands::MnuFileNew_Click()
{
    const QString program = platform::ownExecutable();
    if (!platform::isRegularFile(program))
        return;
    // The new ruler comes up in the other orientation. A file that is there but will not start (no right
    // to run it, not a program) is told on stderr: the user sees no new ruler and nothing else.
    if (!m_desktop.startDetached(program, {m_state.fHorizontal ? QStringLiteral("FALSE") : QStringLiteral("TRUE")}))
        std::fprintf(stderr, "tesmar: cannot start a new ruler: %s\n", program.toLocal8Bit().constData());
}

void Commands::MnufileAbout_Click()
{
    // Built afresh for every showing; listed among the loaded windows while it is open. On the heap: an exit
    // chosen while it is open (from the icon's menu) destroys it with the other windows.
    QPointer<Form7> box = new Form7(m_desktop, platform::ownExecutable());
    m_desktop.keepOffTaskbar(box);
    platform::returnFocusOnClose(m_desktop, box, &m_ruler);
    m_loaded.emplace_back(box.data());
    box->exec();
    if (box && !m_exiting) {
        std::erase(m_loaded, QPointer<QWidget>(box.data()));
        delete box.data();
    }
}

// Places the editor beside mark m by the editor's outer size, on the screen the mark stands on.
void Commands::placeEditor(int m)
{
    const Module1 &s = m_state;
    if (!s.marks.contains(m))
        return;
    const Form3::MarkLine line = m_ruler.Line1(m);
    const platform::TwipGeometry &R = m_ruler.twips();
    const platform::TwipRect ruler{R.left(), R.top(), R.width(), R.height()};
    // The mark's point across the middle of the ruler; where that lies on no screen, the nearest one.
    const platform::TwipRect mark = s.fHorizontal
                                        ? platform::TwipRect{R.left() + line.X1, R.top() + R.height() / 2, 0, 0}
                                        : platform::TwipRect{R.left() + R.width() / 2, R.top() + line.Y1, 0, 0};
    const platform::TwipRect place = rules::editorBeside(
        s.fHorizontal, ruler, s.fHorizontal ? line.X1 : line.Y1, platform::outerWidthTwips(m_desktop, &m_editor),
        platform::outerHeightTwips(m_desktop, &m_editor), m_desktop.screens().nearest(mark));
    platform::moveWindowTwips(m_desktop, &m_editor, place.left, place.top);
}

bool Commands::startMarkEdit()
{
    Module1 &s = m_state;
    const int m = s.marks.CurMetka();
    if (!s.marks.contains(m))
        return false;
    placeEditor(m);
    // Before its first showing the window manager's frame is not known yet; the editor places itself
    // again once it is.
    m_editor.placeBeside = [this, m] { placeEditor(m); };
    s.MetkaEditText = s.marks.MetkaText(m);
    m_dialog.model().editStarted(m);
    m_editor.beginEdit(m, s.MetkaEditText);
    return true;
}

void Commands::MnuMetkaEdit_Click()
{
    if (!startMarkEdit())
        return;
    m_editor.exec();
    m_editor.placeBeside = nullptr;
}

void Commands::MnuTrayShow_Click()
{
    m_ruler.MeShow();
}

void Commands::MnuTrayHide_Click()
{
    m_ruler.MeHide();
}

void Commands::Exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    // The parameters dialog unloads: the notification icon goes before any window, then every other window,
    // the most recently loaded first, and the dialog itself last (app::Session::~Session, once the event loop
    // has ended). A command may run from inside a window's own handler (a menu popped up on the ruler), so the
    // windows hide now and are destroyed once control is back in the event loop, in the same order.
    TrayDelete(m_tray);
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) {
        if (!*it || it->data() == &m_dialog)
            continue;
        (*it)->hide();
        (*it)->deleteLater();
    }
    m_dialog.hide();
    QCoreApplication::exit(0);
}

void Commands::MnuFileHor_Click()
{
    Module1 &s = m_state;
    if (s.fHorizontal)
        return;
    MnuFileHor->setChecked(true);
    s.fHorizontal = true;
    MnuFileVer->setChecked(false);
    m_ruler.MeResize(s.fHorizontal);
}

void Commands::MnuFileVer_Click()
{
    Module1 &s = m_state;
    if (!s.fHorizontal)
        return;
    MnuFileVer->setChecked(true);
    MnuFileHor->setChecked(false);
    s.fHorizontal = false;
    m_ruler.MeResize(s.fHorizontal);
}

void Commands::MnuFilePar_Click()
{
    // Also when the window manager has minimised the dialog, or it was hidden with the ruler while minimised.
    platform::showWindow(&m_dialog, platform::Forward::Yes);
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
        if (m_ruler.fVisible)
            m_ruler.MeHide();
        else
            m_ruler.MeShow();
        break;
    case platform::kTrayRightDown:
        popupTrayMenu();
        break;
    default:
        break;
    }
}

void Commands::notificationAreaChanged()
{
    MnuFileTray->setEnabled(TrayCanHide(m_tray));
    // The notification area went away while the ruler was hidden: nothing could bring it back but this.
    if (!m_ruler.fVisible && !TrayCanHide(m_tray))
        m_ruler.MeShow();
}
