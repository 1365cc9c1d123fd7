#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be opened (DISPLAY unset, a display nobody serves, a windowing platform
# that does not exist), the program names the display on the first line of stderr, gives Qt's own reason
# after it and ends with status 1: no abort, no core file, nothing on stdout.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A display number no server here listens on.
for ((n = 9999; n > 9000; n--)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
NOBODY=":$n"

# name | env(1) arguments for the program, unsets first (on top of the harness's own) | text the line must hold
CASES=(
    "DISPLAY unset|-u DISPLAY -u QT_QPA_PLATFORM|DISPLAY"
    "DISPLAY unset, xcb asked for|-u DISPLAY QT_QPA_PLATFORM=xcb|DISPLAY"
    "nobody serves the display|-u QT_QPA_PLATFORM DISPLAY=$NOBODY|$NOBODY"
    "unknown platform|DISPLAY=$NOBODY QT_QPA_PLATFORM=nonsense|nonsense"
)

mkdir -p "$E2E_TMP/cwd"
for c in "${CASES[@]}"; do
    IFS='|' read -r name envs want <<<"$c"
    read -r -a envargs <<<"$envs"
    rm -f "$E2E_TMP/cwd"/core*
    rc=0
    # Core dumps allowed, from a directory of its own, so that an abort would leave its core there.
    (cd "$E2E_TMP/cwd" && ulimit -c unlimited && exec env -u XDG_SESSION_TYPE "${envargs[@]}" timeout 30 "$TESMAR_BIN") \
        </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    e2e_eq "$rc" 1 "$name: exit status"
    e2e_true "$name: the first line names '$want' ($(head -c 300 "$E2E_TMP/err" | tr '\n' '|'))" \
        bash -c "head -n 1 '$E2E_TMP/err' | grep -qF -e '$want'"
    # Qt's fatal message on a platform that did not start speaks of its platform plugin.
    e2e_true "$name: Qt's own reason follows" bash -c "tail -n +2 '$E2E_TMP/err' | grep -qF 'Qt platform plugin'"
    e2e_eq "$(wc -c <"$E2E_TMP/out")" 0 "$name: bytes on stdout"
    e2e_eq "$(cd "$E2E_TMP/cwd" && compgen -G 'core*' | tr '\n' ' ')" "" "$name: core files left"
done

e2e_finish
