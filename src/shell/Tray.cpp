// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Tray.h"

#include "platform/TrayIcon.h"
#include "ruler/Form3.h"
#include "shell/Forms.h"

#include <QGuiApplication>

void TrayAdd(Forms &forms, std::function<void(int code)> onMessage, std::function<void()> onAvailabilityChanged)
{
    if (!forms.tray)
        forms.tray = new platform::TrayIcon(*forms.desktop, forms.form3);
    forms.tray->onMessage = std::move(onMessage);
    forms.tray->onAvailabilityChanged = std::move(onAvailabilityChanged);
    // The application's icon as it was set, not built again.
    forms.tray->add(QGuiApplication::windowIcon(), forms.state.TrayTip);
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
