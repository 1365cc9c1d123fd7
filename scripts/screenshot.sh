#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates docs/screenshot.png: the ruler and its parameters dialog on a private Xvfb, cut out of the
# screen and laid on a plain background. Builds like run.sh first, unless TESMAR_BIN names a built binary.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}" "${TESMAR_TEST_PACKAGES[@]}"
if [[ -z ${TESMAR_BIN:-} ]]; then
    tesmar_build release
    TESMAR_BIN=$TESMAR_ROOT/build/src/tesmar
fi
export TESMAR_ROOT TESMAR_BIN OUT=$TESMAR_ROOT/docs/screenshot.png
mkdir -p "$(dirname "$OUT")"

bash -s <<'SCRIPT'
. "$TESMAR_ROOT/tests/e2e/lib.sh"
e2e_start_x --tray
e2e_start_tesmar
pid=$E2E_LAST_PID
win=$(e2e_wait_window "$pid" '^Tesmar$' 20) || e2e_die "no ruler window"
e2e_focus "$win"
e2e_keys Return
dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || e2e_die "no parameters dialog"
sleep 1
e2e_geometry "$win"
rx=$GEOM_X ry=$GEOM_Y rw=$GEOM_W rh=$GEOM_H
e2e_frame_geometry "$dlg"
m=24
x0=$(( (FRAME_X < rx ? FRAME_X : rx) - m )) y0=$((ry - m))
x1=$(( (FRAME_X + FRAME_W > rx + rw ? FRAME_X + FRAME_W : rx + rw) + m )) y1=$((FRAME_Y + FRAME_H + m))
shot=$(e2e_screenshot full)
"$E2E_CONVERT" -size $((x1 - x0))x$((y1 - y0)) 'xc:#5a7d9a' \
    \( "$shot" -crop "${rw}x${rh}+$rx+$ry" +repage \) -geometry "+$((rx - x0))+$((ry - y0))" -composite \
    \( "$shot" -crop "${FRAME_W}x${FRAME_H}+$FRAME_X+$FRAME_Y" +repage \) \
    -geometry "+$((FRAME_X - x0))+$((FRAME_Y - y0))" -composite "png:$OUT"
echo "wrote $OUT"
SCRIPT
