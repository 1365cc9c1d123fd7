// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The validate-on-leave contract of the numeric boxes.
#pragma once

#include <functional>

class QLineEdit;

namespace widgets {

// When the focus is about to leave box for another control of the same window, by a click on a control
// that takes the focus or by Tab, validate() runs first. If it returns true the focus stays in the box
// and the click or key that would have moved it takes no effect. Removing the box removes the rule.
void installValidate(QLineEdit *box, std::function<bool()> validate);

} // namespace widgets
