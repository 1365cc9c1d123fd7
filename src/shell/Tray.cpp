#include "shell/Tray.h"

#include "platform/TrayIcon.h"
#include "resources/Icon.h"
#include "ruler/Form3.h"
#include "shell/Commands.h"
#include "shell/Forms.h"

#include <QAction>

namespace {

// Hiding is offered only while the icon can bring the ruler back.
void updateHideCommands(Forms &forms)
{
    if (!forms.commands)
        return;
    forms.commands->MnuFileTray->setEnabled(TrayCanHide(forms));
}

void notificationAreaChanged(Forms &forms)
{
    updateHideCommands(forms);
    // The notification area went away while the ruler was hidden: nothing could bring it back but this.
    if (forms.form3 && !forms.form3->fVisible && !TrayCanHide(forms))
        forms.form3->MeShow();
}

} // namespace

void TrayAdd(Forms &forms)
{
    if (!forms.tray)
        forms.tray = new platform::TrayIcon(forms.form3);
    forms.tray->onMessage = [&forms](int code) { TrayMessage(forms, code); };
    forms.tray->onAvailabilityChanged = [&forms] { notificationAreaChanged(forms); };
    forms.tray->add(appIcon(), forms.state.TrayTip);
    updateHideCommands(forms);
}

void TrayDelete(Forms &forms)
{
    if (forms.tray)
        forms.tray->remove();
}

bool TrayCanHide(const Forms &forms)
{
    return forms.tray && forms.tray->isShown();
}

void TrayMessage(Forms &forms, int code)
{
    switch (code) {
    case platform::kTrayLeftDown:
        if (forms.form3->fVisible)
            forms.form3->MeHide();
        else
            forms.form3->MeShow();
        break;
    case platform::kTrayRightDown:
        forms.commands->popupTrayMenu();
        break;
    default:
        break;
    }
}
