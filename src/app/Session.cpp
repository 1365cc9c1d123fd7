// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Session.h"

#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "resources/Icon.h"
#include "ruler/Form3.h"
#include "shell/Commands.h"
#include "shell/Tray.h"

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

} // namespace

// Every connection is direct: a window's emit returns once the other side has run, which keeps the nested
// order the windows' handlers rely on.
Session::Session(platform::Desktop &desktop, rules::Orientation orientation)
{
    forms.desktop = &desktop;
    forms.form3 = new Form3(forms.state, desktop);
    forms.loaded.emplace_back(forms.form3);
    wireRuler();
    forms.form3->Form_Load(orientation);
    forms.form3->show();
    forms.form3->prepareScale();
    new AfterFirstPaint(forms.form3, [this] { finishStart(); });
}

void Session::finishStart()
{
    if (m_started)
        return;
    m_started = true;
    // The first frame goes on to the screen before the requests below.
    forms.desktop->syncWithDisplay();
    // Built here, once: the notification icon shows the application's icon too.
    QApplication::setWindowIcon(appIcon());
    if (m_trayIconRequested)
        addTrayIcon();
    forms.form2->buildControlsNow();
    forms.form4->buildControlsNow();
}

void Session::addTrayIcon()
{
    Commands *commands = forms.commands;
    TrayAdd(
        forms, [commands](int code) { commands->TrayMessage(code); },
        [commands] { commands->notificationAreaChanged(); });
    // Hiding is offered only while the icon can bring the ruler back.
    commands->MnuFileTray->setEnabled(TrayCanHide(forms));
}

Session::~Session()
{
    for (auto it = forms.loaded.rbegin(); it != forms.loaded.rend(); ++it)
        delete it->data();
}

// Asked for by the ruler's load, before it lays itself out.
void Session::loadDialogs()
{
    forms.form2 = new Form2(forms.state, *forms.desktop);
    forms.loaded.emplace_back(forms.form2);
    forms.commands = new Commands(forms, forms.form2);
    wireDialog();
    forms.form2->Form_Load();
    forms.form4 = new Form4(forms.state, *forms.desktop);
    forms.loaded.emplace_back(forms.form4);
    wireEditor();
    // Closing the dialog or the editor gives the ruler the focus back.
    platform::returnFocusOnClose(*forms.desktop, forms.form2, forms.form3);
    platform::returnFocusOnClose(*forms.desktop, forms.form4, forms.form3);
}

void Session::wireRuler()
{
    Form3 *ruler = forms.form3;
    ruler->canHide = [this] { return TrayCanHide(forms); };
    QObject::connect(ruler, &Form3::loadRequested, ruler, [this] { loadDialogs(); });
    QObject::connect(ruler, &Form3::orientationCommandRequested, ruler, [this](bool horizontal) {
        if (horizontal)
            forms.commands->MnuFileHor_Click();
        else
            forms.commands->MnuFileVer_Click();
    });
    QObject::connect(ruler, &Form3::dialogPlacementRequested, ruler,
                     [this](float left, float top) { forms.form2->placeTwips(left, top); });
    // The icon follows the ruler's first frame; it may stand in the notification area a frame later.
    QObject::connect(ruler, &Form3::trayIconRequested, ruler, [this] {
        m_trayIconRequested = true;
        if (m_started)
            addTrayIcon();
    });
    QObject::connect(ruler, &Form3::geometryShown, ruler, [this](float w, float h, float l, float t) {
        if (forms.form2)
            forms.form2->showGeometry(w, h, l, t);
    });
    QObject::connect(ruler, &Form3::orientationShown, ruler,
                     [this](bool horizontal) { forms.form2->showOrientation(horizontal); });
    QObject::connect(ruler, &Form3::markHovered, ruler, [this](int index) { forms.form2->selectMark(index); });
    QObject::connect(ruler, &Form3::markFixed, ruler, [this](int index) { forms.form2->appendMark(index); });
    QObject::connect(ruler, &Form3::parametersRequested, ruler, [this] { forms.commands->MnuFilePar->trigger(); });
    QObject::connect(ruler, &Form3::markEditRequested, ruler, [this] { forms.commands->MnuMetkaEdit->trigger(); });
    QObject::connect(ruler, &Form3::fileMenuRequested, ruler, [this] { forms.commands->popupFileMenu(); });
    QObject::connect(ruler, &Form3::metkaMenuRequested, ruler, [this] { forms.commands->popupMetkaMenu(); });
    QObject::connect(ruler, &Form3::exitRequested, ruler, [this] { forms.commands->MnuFileExit->trigger(); });
    QObject::connect(ruler, &Form3::dialogsHideRequested, ruler, [this] {
        forms.form2->hide();
        if (forms.form4)
            forms.form4->hide();
    });
    QObject::connect(ruler, &Form3::hiddenToTray, ruler, [this] { forms.commands->trayHidden(); });
    QObject::connect(ruler, &Form3::shownFromTray, ruler, [this] { forms.commands->trayShown(); });
    platform::Desktop &desktop = *forms.desktop;
    desktop.onScreensChanged(ruler, [ruler, &desktop] {
        ruler->bringBackOnScreen();
        // The dialogs and boxes that are shown come back the same way, so that their buttons can be reached.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window != ruler && window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
                platform::bringOntoScreens(desktop, window);
        }
    });
}

void Session::wireDialog()
{
    Form2 *dialog = forms.form2;
    Form3 *ruler = forms.form3;
    Commands *commands = forms.commands;
    dialog->readoutShown = [ruler] { return ruler->readoutVisible(); };
    dialog->rulerSize = [ruler] { return QSizeF(ruler->twips().width(), ruler->twips().height()); };
    QObject::connect(dialog, &Form2::unitChosen, dialog, [ruler] {
        ruler->UpdateMeResize();
        ruler->MePaint();
    });
    QObject::connect(dialog, &Form2::zoomChosen, dialog, [ruler] { ruler->describeScale(); });
    QObject::connect(dialog, &Form2::orientationChosen, dialog, [commands](bool horizontal) {
        if (horizontal)
            commands->MnuFileHor_Click();
        else
            commands->MnuFileVer_Click();
    });
    QObject::connect(dialog, &Form2::geometryApplied, dialog, [ruler](float w, float h, float l, float t) {
        ruler->twips().setWidth(w);
        ruler->twips().setHeight(h);
        ruler->twips().moveTo(l, t);
        ruler->keepInSight();
        ruler->UpdateMeResize();
        ruler->MePaint();
    });
    QObject::connect(dialog, &Form2::readoutRequested, dialog, [ruler](int index) { ruler->showReadout(index); });
    QObject::connect(dialog, &Form2::readoutHideRequested, dialog, [ruler] { ruler->hideReadout(); });
    QObject::connect(dialog, &Form2::clearRequested, dialog, [commands] { commands->MnuFileClear_Click(); });
    QObject::connect(dialog, &Form2::markEditRequested, dialog, [commands] { commands->MnuMetkaEdit->trigger(); });
    QObject::connect(dialog, &Form2::markDeleteRequested, dialog, [commands] { commands->MnuMetkaDelete->trigger(); });
    QObject::connect(dialog, &Form2::metkaMenuRequested, dialog, [commands] { commands->popupMetkaMenu(); });
    QObject::connect(dialog, &Form2::exitRequested, dialog, [commands] { commands->MnuFileExit->trigger(); });
}

void Session::wireEditor()
{
    Form3 *ruler = forms.form3;
    QObject::connect(forms.form4, &Form4::markEdited, forms.form4, [this, ruler] {
        forms.form2->UpdateMetka();
        ruler->MePaint();
    });
}

} // namespace app

#include "Session.moc"
