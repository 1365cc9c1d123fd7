// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the program: the command line, the windows, and the end of the run.
#pragma once

#include <QStringList>

namespace app {

// Runs Tesmar with the arguments after the program's path; returns the process's exit status.
int run(int argc, char **argv);

} // namespace app
