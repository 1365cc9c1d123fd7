// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include "platform/Desktop.h"
#include "platform/WindowState.h"

#include <QMessageBox>

namespace platform {

void showWarning(Desktop &desktop, QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The dialogs' hints: minimised, the box would leave its owner and every other window blocked, with
    // nothing on screen to bring it back.
    desktop.askTitleOnly(&box);
    refuseMinimise(&box);
    desktop.keepOffTaskbar(&box);
    box.exec();
}

} // namespace platform
