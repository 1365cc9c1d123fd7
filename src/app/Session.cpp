// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Session.h"

#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/Termination.h"
#include "platform/TwipGeometry.h"
#include "resources/Icon.h"
#include "resources/Texts.h"
#include "ruler/Form3.h"
#include "shell/Commands.h"
#include "shell/Tray.h"
#include "widgets/WindowState.h"

#include <QApplication>
#include <QEvent>

#include <functional>

namespace app {

namespace {

// Runs `then` once the first paint of `window` has been handled. It is posted from that paint, not run
// inside it, so the frame goes to the screen first.
class AfterFirstPaint final : public QObject {
    Q_OBJECT
public:
    AfterFirstPaint(QWidget *window, std::function<void()> then) : QObject(window)
    {
        connect(
            this, &AfterFirstPaint::painted, this,
            [this, then = std::move(then)] {
                then();
                deleteLater();
            },
            Qt::QueuedConnection);
        window->installEventFilter(this);
    }

signals:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            emit painted();
        }
        return false;
    }
};

// Twips between the ruler and the parameters dialog placed below it (beside a vertical one) at the start.
constexpr float kDialogGap = 100.0f;

} // namespace

Session::Session(platform::Desktop &desktop, rules::Orientation orientation) : m_desktop(desktop)
{
    start(orientation);
    m_ruler->showFirst();
    new AfterFirstPaint(m_ruler, [this] { finishStart(); });
}

template <class Window> Window *Session::load(Window *window)
{
    m_loaded.emplace_back(window);
    return window;
}

// The ruler's start-up, step by step. Every connection is direct: a window's emit returns once the other side
// has run, which keeps the nested order the windows' handlers rely on.
void Session::start(rules::Orientation orientation)
{
    Module1 &s = m_state;
    // Topmost comes with the windows' flags.
    m_ruler = load(new Form3(s, m_desktop));
    // The dialog, then the editor, loaded hidden. The dialog's load selects the unit, which calls back into
    // the ruler and rebuilds the empty list, which runs the clear command: the commands are there before it.
    m_dialog = load(new Form2(s, m_desktop));
    m_editor = load(new Form4(s, m_desktop));
    // Each group of commands is given the windows it acts on, each as the part it needs.
    m_commands = std::make_unique<Commands>(MarkCommands(s, m_desktop, *m_ruler, *m_dialog, *m_editor),
                                            WindowCommands(s, m_desktop, *m_ruler, *m_dialog),
                                            ProgramCommands(s, m_desktop, *this), *m_dialog);
    wireRuler();
    wireDialog();
    wireMarks();
    // Closing the dialog or the editor gives the ruler the focus back.
    platform::returnFocusOnClose(m_desktop, m_dialog, m_ruler);
    platform::returnFocusOnClose(m_desktop, m_editor, m_ruler);
    m_dialog->Form_Load();
    wireEnd();

    // The opposite orientation first, so that the orientation command acts in full.
    const bool horizontal = orientation == rules::Orientation::Horizontal;
    s.fHorizontal = !horizontal;
    m_ruler->takeOppositeSize(horizontal);
    m_commands->orientationAction(horizontal)->trigger();
    // Already in that orientation: the length becomes the thickness and the minimum raises it again.
    m_ruler->MeResize(s.fHorizontal);

    m_ruler->centreOn(m_desktop.screens().primaryRect());
    const platform::TwipRect ruler = m_ruler->twipRect();
    if (s.fHorizontal)
        m_dialog->placeTwips(ruler.left, ruler.top + ruler.height + kDialogGap);
    else
        m_dialog->placeTwips(ruler.left + ruler.width + kDialogGap, ruler.top);

    // The marks start cleared: the store is made empty, and nothing of the ruler is to be told to a screen
    // reader before its window is mapped.
    s.TrayTip = texts::appTitle();
    // The ruler counts as shown from its first showing, right after this (Form3::showFirst). The notification
    // icon follows the ruler's first frame (finishStart); it may stand in the notification area a frame later.
}

void Session::finishStart()
{
    if (m_started)
        return;
    m_started = true;
    // The first frame goes on to the screen before the requests below.
    m_desktop.syncWithDisplay();
    // Built here, once: the notification icon shows the application's icon too.
    QApplication::setWindowIcon(appIcon());
    addTrayIcon();
    m_dialog->buildControlsNow();
    m_editor->buildControlsNow();
}

void Session::addTrayIcon()
{
    Commands *commands = m_commands.get();
    TrayAdd(
        m_desktop, m_tray, m_ruler, m_state.TrayTip, commands->MnuTray,
        [commands](int code) { commands->TrayMessage(code); }, [commands] { commands->notificationAreaChanged(); });
    // Hiding is offered only while the icon can bring the ruler back.
    commands->MnuFileTray->setEnabled(TrayCanHide(m_tray));
}

QWidget &Session::focusOwner()
{
    return *m_ruler;
}

void Session::loadBox(QWidget &box)
{
    m_loaded.emplace_back(&box);
}

void Session::unloadBox(QWidget &box)
{
    std::erase(m_loaded, QPointer<QWidget>(&box));
}

void Session::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    TrayDelete(m_tray);
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) {
        if (!*it || it->data() == m_dialog)
            continue;
        (*it)->hide();
        (*it)->deleteLater();
    }
    m_dialog->hide();
}

Session::~Session()
{
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) {
        if (it->data() != m_dialog)
            delete it->data();
    }
    delete m_dialog;
}

void Session::wireRuler()
{
    Form3 *ruler = m_ruler;
    Form2 *dialog = m_dialog;
    Form4 *editor = m_editor;
    Commands *commands = m_commands.get();
    ruler->canHide = [this] { return TrayCanHide(m_tray); };
    QObject::connect(ruler, &Form3::geometryShown, ruler,
                     [dialog](float w, float h, float l, float t) { dialog->showGeometry(w, h, l, t); });
    // The menu's check marks first, then the dialog's style option, whose click runs the orientation command
    // again: it finds the whole menu showing the new orientation already.
    QObject::connect(ruler, &Form3::orientationShown, ruler,
                     [commands](bool horizontal) { commands->orientationShown(horizontal); });
    QObject::connect(ruler, &Form3::orientationShown, ruler,
                     [dialog](bool horizontal) { dialog->showOrientation(horizontal); });
    QObject::connect(ruler, &Form3::markHovered, ruler, [dialog](int index) { dialog->selectMark(index); });
    QObject::connect(ruler, &Form3::parametersRequested, ruler, [commands] { commands->MnuFilePar->trigger(); });
    QObject::connect(ruler, &Form3::markEditRequested, ruler, [commands] { commands->MnuMetkaEdit->trigger(); });
    QObject::connect(ruler, &Form3::fileMenuRequested, ruler, [commands] { commands->popupFileMenu(); });
    QObject::connect(ruler, &Form3::metkaMenuRequested, ruler, [commands] { commands->popupMetkaMenu(); });
    QObject::connect(ruler, &Form3::exitRequested, ruler, [commands] { commands->MnuFileExit->trigger(); });
    QObject::connect(ruler, &Form3::dialogsHideRequested, dialog, &QWidget::hide);
    QObject::connect(ruler, &Form3::dialogsHideRequested, editor, &QWidget::hide);
    QObject::connect(ruler, &Form3::hiddenToTray, ruler, [commands] { commands->trayHidden(); });
    QObject::connect(ruler, &Form3::shownFromTray, ruler, [commands] { commands->trayShown(); });
    // After the ruler's own return onto the screens (it watches them from its making): the dialogs and boxes
    // that are shown come back the same way.
    m_desktop.onScreensChanged(ruler, [this, ruler] { widgets::bringShownWindowsOntoScreens(m_desktop, ruler); });
}

void Session::wireDialog()
{
    Form2 *dialog = m_dialog;
    Form3 *ruler = m_ruler;
    Commands *commands = m_commands.get();
    dialog->readoutShown = [ruler] { return ruler->readoutVisible(); };
    dialog->rulerSize = [ruler] { return ruler->twips().size(); };
    // The model's requests go straight to the ruler and the commands; Apply and the list's keys are the dialog's.
    const ParametersModel *model = &dialog->model();
    QObject::connect(model, &ParametersModel::unitChosen, dialog, [ruler] { ruler->unitChanged(); });
    QObject::connect(model, &ParametersModel::zoomChosen, dialog, [ruler] { ruler->describeScale(); });
    QObject::connect(model, &ParametersModel::orientationChosen, dialog,
                     [commands](bool horizontal) { commands->orientationAction(horizontal)->trigger(); });
    QObject::connect(model, &ParametersModel::readoutRequested, dialog,
                     [ruler](int index) { ruler->showReadout(index); });
    QObject::connect(model, &ParametersModel::readoutHideRequested, dialog, [ruler] { ruler->hideReadout(); });
    QObject::connect(model, &ParametersModel::clearRequested, dialog,
                     [commands] { commands->MnuFileClear->trigger(); });
    QObject::connect(dialog, &Form2::geometryApplied, dialog,
                     [ruler](float w, float h, float l, float t) { ruler->applyGeometry(w, h, l, t); });
    QObject::connect(dialog, &Form2::markEditRequested, dialog, [commands] { commands->MnuMetkaEdit->trigger(); });
    QObject::connect(dialog, &Form2::markDeleteRequested, dialog, [commands] { commands->MnuMetkaDelete->trigger(); });
    QObject::connect(dialog, &Form2::metkaMenuRequested, dialog, [commands] { commands->popupMetkaMenu(); });
}

void Session::wireEnd()
{
    Commands *commands = m_commands.get();
    // SIGTERM (a shutdown, kill) is an exit command: the icon goes first, then the windows in their order.
    new platform::TerminationRequest([commands] { commands->MnuFileExit->trigger(); }, m_dialog);
    // The loop may also end without the exit command: at the end of the desktop session, when no window is
    // shown that Qt could close (the ruler hidden to the icon). The windows are unloaded all the same, in the
    // exit's order, before anything of the run is destroyed.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_dialog, [this] { unload(); });
}

void Session::wireMarks()
{
    // After the dialog's list, which follows the store from the dialog's making on: the list has its rows
    // when the ruler paints its lines.
    Form3 *ruler = m_ruler;
    MarkStore &marks = m_state.marks;
    QObject::connect(&marks, &MarkStore::cleared, ruler, [ruler] { ruler->clearMarkLines(); });
    QObject::connect(&marks, &MarkStore::removed, ruler, [ruler] { ruler->markLinesChanged(); });
    QObject::connect(&marks, &MarkStore::edited, ruler, [ruler] { ruler->MePaint(); });
}

} // namespace app

#include "Session.moc"
