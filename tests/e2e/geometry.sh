#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The parameters dialog's size and position boxes against where the ruler really stands: right after the
# start (Apply leaves the ruler where it is), with the ruler pushed against the screen's right edge by the
# arrow keys and by a drag, where the window manager holds it partly on the screen, and after a width far
# beyond the screen is applied.
#
# Numbers marked "design" come from the ruler's design (15 twips per pixel at 96 DPI); the rest is how the
# harness drives the window.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76 # design: 5670 x 1134 twips
[[ -x ${TESMAR_SELECTION:-} ]] || e2e_die "TESMAR_SELECTION is not set to an executable: '${TESMAR_SELECTION:-}'"

e2e_start_x --tray
start_accessibility_bus
start_painted_ruler
X0=$(((SW - LEN) / 2)) Y0=$(((SH - THICK) / 2))
e2e_eq "$GEOM_X,$GEOM_Y" "$X0,$Y0" "a new ruler stands centred" # design

# --- The boxes right after the start ---------------------------------------------------------------------
# Centred: left (28800 - 5670) / 2 = 11565 twips, top (16200 - 1134) / 2 = 7533 twips; in centimetres
# (567 twips each, the products in single precision) 20.39682 and 13.28571 (design).
pointer_to $((X0 + 100)) $((Y0 + THICK / 2))
xdotool click --repeat 2 --delay 80 1
dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || {
    e2e_describe_windows "$pid"
    e2e_die "a double-click on the ruler opened no window titled 'Параметры линейки'"
}
e2e_pass "a double-click on the ruler opened 'Параметры линейки'"
e2e_focus "$dlg"
e2e_eq "$(box_text "$dlg" 2)" "20.39682" "'Левый край' after the start, in cm"
e2e_eq "$(box_text "$dlg" 3)" "13.28571" "'Верхний край' after the start, in cm"
click_apply "$dlg"
e2e_settle "$win" "$X0" "$Y0" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y ${GEOM_W}x$GEOM_H" "$X0,$Y0 ${LEN}x$THICK" "the ruler after Apply, right after the start"

# From here on the boxes are in twips.
click_control "$dlg" "radio button" "твип"
e2e_eq "$(box_text "$dlg" 2)" 11565 "'Левый край' in twips" # design

# --- A burst of keys ----------------------------------------------------------------------------------
# Forty Right at once, as a held key's repeats come: each is asked before the answer to the one before has
# come back, and none of those answers may pass for the window manager's own placement.
e2e_focus "$win"
xdotool key --delay 0 $(printf 'Right %.0s' $(seq 1 40))
e2e_settle "$win" $((X0 + 400)) "$Y0" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X" $((X0 + 400)) "x after 40 Right at once"
e2e_eq "$(box_text "$dlg" 2)" $((11565 + 400 * 15)) "'Левый край' after 40 Right at once, in twips"

# --- Pushed against the right edge with the arrow keys -----------------------------------------------------
# The window manager keeps a part of the ruler on the screen. From then on each Right asks for 10 px more
# and is refused; the keyboard's check, which brings back a ruler lying wholly beyond the right edge,
# must not fire on a ruler in plain sight.
e2e_focus "$win"
xdotool key --delay 20 $(printf 'Right %.0s' $(seq 1 $(((SW - X0 - 400) / 10))))
e2e_until 5 stands_still "$win" || true
e2e_geometry "$win"
edge_x=$GEOM_X
e2e_true "Right held the ruler against the right edge, in sight (x $edge_x)" \
    test "$edge_x" -gt $((SW - LEN)) -a "$edge_x" -lt "$SW"
xdotool key --delay 50 Right Right Right Right Right Right Right Right
sleep 0.5 # no reaction within 500 ms is the behaviour: the ruler stays where the window manager holds it
e2e_geometry "$win"
e2e_eq "$GEOM_X" "$edge_x" "x after eight more Right at the edge (the ruler was not brought back)"
e2e_eq "$(box_text "$dlg" 2)" $((edge_x * 15)) "'Левый край' held at the edge by the window manager, in twips"
# The ruler moved only sideways: the top edge keeps its exact twips, not those of its pixel row (7530).
e2e_eq "$(box_text "$dlg" 3)" 7533 "'Верхний край' after moving sideways, in twips" # design

# --- Dragged against the right edge ----------------------------------------------------------------------
e2e_geometry "$win"
x=$GEOM_X
e2e_drag $((x + 10)) $((Y0 + THICK / 2)) -400 0
e2e_settle "$win" $((x - 400)) "$Y0" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X" $((x - 400)) "x after dragging the ruler 400 px back"
e2e_eq "$(box_text "$dlg" 2)" $(((x - 400) * 15)) "'Левый край' after the drag back, in twips"
# Grabbed 10 px from its left end and dragged to the screen's last column: the window manager holds it
# where the keys left it.
x=$GEOM_X
e2e_drag $((x + 10)) $((Y0 + THICK / 2)) $((SW - 1 - x - 10)) 0
e2e_settle "$win" "$edge_x" "$Y0" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X" "$edge_x" "x after dragging the ruler against the right edge"
e2e_eq "$(box_text "$dlg" 2)" $((edge_x * 15)) "'Левый край' after the drag to the edge, in twips"

# --- A width far beyond the screen ---------------------------------------------------------------------
# The limits cut it to the screen's width, 28800 twips (design). Where the window manager then puts the
# ruler, now as wide as the screen, is its own choice (openbox keeps some of it on the screen, or takes it
# for a window to maximise and moves it to the left edge): the boxes say where it stands.
box_type "$dlg" 0 99999999
xdotool key Return
wide() { e2e_geometry "$win" && [[ ${GEOM_W}x$GEOM_H == "${SW}x$THICK" ]]; }
eventually 3 wide || true
e2e_geometry "$win"
e2e_eq "$GEOM_Y ${GEOM_W}x$GEOM_H" "$Y0 ${SW}x$THICK" "the ruler after the huge width was applied (x $GEOM_X)"
x=$GEOM_X
e2e_eq "$(box_text "$dlg" 0)" 28800 "'Ширина' after the huge width, in twips" # design
e2e_eq "$(box_text "$dlg" 2)" $((x * 15)) "'Левый край' after the huge width, where the ruler stands"
shot=$(e2e_screenshot wide)
[[ -n ${E2E_KEEP:-} ]] && e2e_log "screenshot $shot"
e2e_idle "$pid" "with the ruler as wide as the screen"

e2e_finish
