// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the orientation it asks for, and the texts printed for --help, --version and a bad
// argument.
#pragma once

#include <QString>
#include <QStringList>

namespace rules {

enum class Orientation { Horizontal, Vertical };
struct CommandLine {
    enum class Action { Run, Help, Version, Usage } action = Action::Run;
    Orientation orientation = Orientation::Horizontal;
};
// Reads the arguments after the program's path: empty, or a truth value ("TRUE"/"FALSE" in any case,
// or a number; 0 is false), optionally in double quotes. True or empty is horizontal. "--help" and
// "--version" are honoured; anything else asks for the usage line.
CommandLine readCommandLine(const QStringList &arguments);
// The one line printed for a bad argument.
QString usageLine();
// What --help prints: the usage line, the options and the exit statuses, without a final line feed.
QString helpText();
QString versionLine();

} // namespace rules
