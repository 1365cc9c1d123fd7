// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NumericInput.h"

#include "platform/MessageBox.h"
#include "resources/Texts.h"
#include "state/Module1.h"

bool BadNumber(const QString &text, QWidget *parent)
{
    if (!rules::isMalformedNumber(text))
        return false;
    platform::showWarning(parent, texts::badNumber(), texts::appTitle());
    return true;
}
