// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MessageBox.h"

#include "platform/Desktop.h"
#include "widgets/WindowState.h"

#include <QMessageBox>

namespace widgets {

using platform::Desktop;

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

} // namespace widgets
