// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The format check shared by the numeric boxes: warns about a malformed number.
#pragma once

#include <QString>

class QWidget;
namespace platform {
class Desktop;
}

// True when text is malformed, after "Неправильный формат числа!" has been shown and dismissed.
bool BadNumber(platform::Desktop &desktop, const QString &text, QWidget *parent = nullptr);
