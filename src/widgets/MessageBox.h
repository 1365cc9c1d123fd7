// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box: text, caption, the warning icon and one OK button.
#pragma once

#include <QString>

class QWidget;

namespace platform {
class Desktop;
} // namespace platform

namespace widgets {

// Shows the box and returns when it is dismissed. It carries the dialogs' window-manager hints.
void showWarning(platform::Desktop &desktop, QWidget *parent, const QString &text, const QString &caption);

} // namespace widgets
