// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
/* A program slow to start, on demand: preloaded (LD_PRELOAD) into a process, it stops every process started
 * with arguments, before its main runs, until a SIGCONT lets it go on. A program started without arguments
 * runs on as usual; the processes it starts with arguments, which inherit the preload, stop. So a scenario
 * holds the ruler that "Новая линейка" starts before it has a window, and lets it go when it wants.
 */
#include <signal.h>

__attribute__((constructor)) static void hold_child(int argc, char **argv)
{
    (void)argv;
    if (argc > 1)
        raise(SIGSTOP);
}
