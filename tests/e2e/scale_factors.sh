#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Scale factors no screen can be measured at (0, NaN, almost 0, negative, infinite), at which the ruler of the
# least length would be wider than any X window (a factor of 1000; a font DPI of 100000, which Qt makes a
# factor of 1042), or at which the windows' font would be too small to read (a font DPI of 5, a factor of
# 0.02: the ruler would be 20 x 4 and 8 x 2 device pixels): the program names the screen on one line of stderr
# and ends with status 1, with nothing on stdout. A large factor that the screen still holds (50) starts the
# ruler as usual.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x

for f in QT_SCALE_FACTOR=0 QT_SCALE_FACTOR=nan QT_SCALE_FACTOR=1e-300 QT_SCALE_FACTOR=-1 QT_SCALE_FACTOR=inf \
    QT_SCALE_FACTOR=1000 QT_FONT_DPI=100000 QT_FONT_DPI=5 QT_SCALE_FACTOR=0.02; do
    rc=0
    env "$f" timeout 30 "$TESMAR_BIN" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    e2e_eq "$rc" 1 "$f: exit status"
    e2e_eq "$(wc -l <"$E2E_TMP/err")" 1 "$f: lines on stderr ($(head -c 300 "$E2E_TMP/err" | tr '\n' '|'))"
    e2e_true "$f: the line is the program's" grep -q '^tesmar: ' "$E2E_TMP/err"
    e2e_eq "$(wc -c <"$E2E_TMP/out")" 0 "$f: bytes on stdout"
done

# 378 x 76 logical pixels at 50 are 18900 x 3800 device pixels.
QT_SCALE_FACTOR=50 e2e_start_tesmar
pid=$E2E_LAST_PID
win=$(e2e_wait_window "$pid" '^Tesmar$' 30) || e2e_fail "QT_SCALE_FACTOR=50: no window titled 'Tesmar'"
if [[ -n ${win:-} ]]; then
    e2e_geometry "$win"
    e2e_eq "${GEOM_W}x$GEOM_H" 18900x3800 "QT_SCALE_FACTOR=50: the ruler's device pixels"
fi
e2e_true "QT_SCALE_FACTOR=50: the program runs" e2e_alive "$pid"

e2e_finish
