// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NumericInput.h"

#include "resources/Texts.h"
#include "state/NumberText.h"
#include "widgets/MessageBox.h"

// Leaves the verdict to rules::isMalformedNumber and adds the warning, so a caller that gets true
// has no message of its own to show.
bool BadNumber(platform::Desktop &desktop, const QString &text, QWidget *parent)
{
    // Text that passes leaves here, before any box is opened.
    if (!rules::isMalformedNumber(text))
        return false;
    widgets::showWarning(desktop, parent, texts::badNumber(), texts::appTitle());
    return true;
}
