// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Control events with the timing the windows rely on: handlers run inside the assignment that causes them.
#pragma once

#include <cstdint>
#include <functional>

class QLineEdit;
class QListView;
class QRadioButton;

namespace widgets {

// Each typed character reaches filter() as a character code before the box sees it: 0 cancels it, another
// code replaces it. Control characters (Enter, Escape, Tab, Ctrl+letter) are the window's commands here,
// not characters, and keep their usual meaning; Backspace is passed to the filter.
void setKeyPressFilter(QLineEdit *box, std::function<void(std::int16_t &)> filter);

// The option's click runs whenever the option becomes selected, by the user or by the program
// (QRadioButton::toggled fires inside setChecked, clicked would not).
void onOptionClick(QRadioButton *option, std::function<void()> click);

// Connect once the list has its model: the handler follows the model's selection.
void onListClick(QListView *list, std::function<void()> click);

} // namespace widgets
