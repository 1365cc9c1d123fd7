#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up: the binary names its version and leaves, and a plain start puts the ruler on screen, with the
# window class its desktop entry names, and keeps running.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x --tray

rc=0
out=$(timeout 30 "$TESMAR_BIN" --version 2>"$E2E_TMP/version.log" </dev/null) || rc=$?
e2e_eq "$rc" 0 "exit status of --version"
e2e_eq "$out" "Tesmar ${TESMAR_VERSION:?set by CMake}" "output of --version"

e2e_start_tesmar
pid=$E2E_LAST_PID
if win=$(e2e_wait_window "$pid" '^Tesmar$' 30); then
    e2e_pass "the window titled 'Tesmar' appeared ($win)"
    # The desktop matches the window to its desktop entry by this class.
    wm_class=$(xprop -id "$win" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    e2e_eq "$wm_class" "$(sed -n 's/^StartupWMClass=//p' "$(dirname "${BASH_SOURCE[0]}")/../../src/resources/tesmar.desktop")" \
        "window class against the desktop entry's StartupWMClass"
    sleep 1 # the span is the behaviour: it keeps running a second after its window shows
    e2e_true "still running a second after showing its window" e2e_alive "$pid"
    e2e_idle "$pid" "after start-up"
else
    e2e_alive "$pid" || echo "tesmar is not running any more"
    e2e_describe_windows "$pid"
    e2e_fail "no visible window titled 'Tesmar' within 30 s"
fi

e2e_finish
