#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler on a laptop with an external monitor that scales apart: a screen of 3840 x 1080 split into two
# monitors of 1920 x 1080 side by side, the primary at device pixel ratio 1 and the other one at the ratio
# given (QT_SCREEN_SCALE_FACTORS), on the right or on the left. Given a length in the dialog and a mark, the
# ruler is dragged onto the scaled monitor, nudged with Right, placed there by a left edge typed into the
# dialog, nudged again and dragged back. On the scaled monitor it stays where it was put, its device pixels
# are its logical ones times the ratio, and the dialog's boxes hold the length typed and its place in logical
# pixels; back on the primary it has its logical size again, its mark where it was.
#
#   monitor_ratios.sh LEFT,RIGHT [WM]    the two monitors' ratios, one of them 1 (e.g. 1,2 or 2,1), under the
#                                        window manager WM (openbox by default; see e2e_start_x)
#
# Logical pixels keep each monitor's device origin and divide its size by its ratio (the toolkit's rule):
# at 2 on the right, logical 1920 + x stands at device 1920 + 2x. Numbers marked "design" come from the
# ruler's design (15 twips per logical pixel at 96 DPI).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

LEN=378 THICK=76 # design: 5670 x 1134 twips
[[ ${1:-} =~ ^([0-9.]+),([0-9.]+)$ ]] || e2e_die "usage: monitor_ratios.sh LEFT,RIGHT (ratios, one of them 1)"
[[ -x ${TESMAR_SELECTION:-} ]] || e2e_die "TESMAR_SELECTION is not set to an executable: '${TESMAR_SELECTION:-}'"
command -v xrandr >/dev/null || e2e_die "xrandr is not installed"
if [[ ${BASH_REMATCH[1]} == 1 ]]; then
    primary=left R=${BASH_REMATCH[2]} S_X=1920
else
    primary=right R=${BASH_REMATCH[1]} S_X=0
fi
P_X=$((1920 - S_X))
WM=${2:-openbox}
E2E_NAME="${E2E_NAME}_${1/,/_}_$WM"

# Logical pixels and device pixels on the scaled monitor, rounded as the toolkit rounds.
round() { awk -v v="$1" 'BEGIN { printf "%d\n", (v < 0 ? v - 0.5 : v + 0.5) }'; } # NUMBER
scaled() { round "$(awk -v v="$1" -v r="$R" 'BEGIN { print v * r }')"; }        # LOGICAL LENGTH
unscaled() { round "$(awk -v v="$1" -v r="$R" 'BEGIN { print v / r }')"; }      # DEVICE LENGTH
device_x() { echo $((S_X + $(scaled $(($1 - S_X))))); }                         # LOGICAL X ON IT
logical_x() { echo $((S_X + $(unscaled $(($1 - S_X))))); }                      # DEVICE X ON IT

# The first pure red column of the ruler's middle row, from its left edge: its mark line.
mark_column() { # FILE
    e2e_pixels "$1" "$GEOM_X" $((GEOM_Y + GEOM_H / 2)) "$GEOM_W" 1 | awk '$3 == "ff0000" { print $1; exit }'
}
# The ruler's mark line stands at COLUMN, within TOLERANCE; prints the column it found.
mark_at() { # COLUMN TOLERANCE
    local shot col
    e2e_geometry "$WIN" || return 1
    shot=$(e2e_screenshot "mark") && col=$(mark_column "$shot")
    echo "${col:-none}"
    [[ -n $col ]] && (((col - $1) ** 2 <= $2 ** 2))
}
# The ruler's device size is its logical size (LEN x THICK) times the ratio, where a window manager that keeps to the
# toolkit's steps of 2 device pixels (at 1.5) may give one less.
scaled_size() {
    e2e_geometry "$WIN" || return 1
    local w h
    w=$(scaled $LEN) h=$(scaled $THICK)
    ((GEOM_W <= w && GEOM_W >= w - 1 && GEOM_H <= h && GEOM_H >= h - 1))
}
# The ruler stands at device X, Y within a pixel, at its scaled size.
scaled_at() { scaled_size && (((GEOM_X - $1) ** 2 <= 1 && (GEOM_Y - $2) ** 2 <= 1)); } # X Y
# Waits until it does; GEOM_* hold the ruler's last reading.
settle_scaled() { # X Y
    eventually 5 scaled_at "$1" "$2" || true
    e2e_geometry "$WIN"
}
# Presses Right on the ruler, and waits for it to stand one step further (10 logical pixels: design).
press_right() {
    e2e_geometry "$WIN"
    local x y
    x=$(device_x $(($(logical_x "$GEOM_X") + 10))) y=$GEOM_Y
    e2e_focus "$WIN"
    e2e_keys Right
    settle_scaled "$x" "$y"
    e2e_eq "$GEOM_X,$GEOM_Y" "$x,$y" "Right on the monitor at $R: 10 logical pixels on"
}
# The dialog's box INDEX holds TWIPS within TOLERANCE.
box_near() { # INDEX TWIPS TOLERANCE WHAT
    local text
    text=$(box_text "$DLG" "$1")
    [[ $text =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || { e2e_fail "$4: '$text' is no number"; return; }
    e2e_near "$(round "$text")" "$2" "$3" "$4"
}

e2e_log "--- the primary at 1 on the $primary, the other monitor at $R, under $WM"
e2e_start_x --size 3840x1080 --wm "$WM"
start_accessibility_bus
split_monitors "$primary"
export QT_SCREEN_SCALE_FACTORS="P=1;S=$R"
start_painted_ruler
unset QT_SCREEN_SCALE_FACTORS
WIN=$win PID=$pid
e2e_eq "$RX,$RY" "$((P_X + 771)),$(((1080 - THICK) / 2))" "a new ruler stands centred on the primary"

# The dialog (it stays on the primary, where the start put it) in twips, and a length of 382 px typed and
# applied: at 1.5 its 573 device pixels come in the toolkit's steps of 2, so that the window manager gives 572
# (381.33 logical pixels), which is not a length of the user's.
pointer_to $((RX + 40)) "$MID"
xdotool click --repeat 2 --delay 80 1
DLG=$(e2e_wait_window "$PID" '^Параметры линейки$' 10) || {
    e2e_describe_windows "$PID"
    e2e_die "a double-click on the ruler opened no window titled 'Параметры линейки'"
}
e2e_focus "$DLG"
click_control "$DLG" "radio button" "твип"
LEN=382 TW=5730
box_type "$DLG" 0 "$TW"
xdotool key Return
e2e_settle "$WIN" "$RX" "$RY" "$LEN" "$THICK" 0 || true
e2e_eq "${GEOM_W}x$GEOM_H" "${LEN}x$THICK" "the length $TW applied on the primary"

# A mark 150 px from the ruler's left end (the readout's band is the ruler less 200 twips at each long edge).
e2e_focus "$WIN"
shift_click_at $((RX + 150)) "$MID"
pointer_to $((RX + 10)) "$MID"
col=$(e2e_poll 5 mark_at 150 0) || true
e2e_eq "${col##*$'\n'}" 150 "the mark's line on the primary"

# Dragged onto the scaled monitor, grabbed 10 px from its left end at mid-thickness: the grabbed logical
# point stays under the pointer.
to_x=$((S_X + 700)) to_y=400
e2e_drag $((RX + 10)) "$MID" $((to_x - RX - 10)) $((to_y - MID))
left=$(($(logical_x "$to_x") - 10)) top=$(($(unscaled "$to_y") - THICK / 2))
x=$(device_x "$left") y=$(scaled "$top")
settle_scaled "$x" "$y"
e2e_near "$GEOM_X" "$x" 1 "dragged onto the monitor at $R: its device left edge"
e2e_near "$GEOM_Y" "$y" 1 "dragged onto the monitor at $R: its device top edge"
size="${GEOM_W}x$GEOM_H"
e2e_true "dragged onto the monitor at $R: its device size $size is ${LEN}x$THICK times the ratio" scaled_size
col=$(e2e_poll 5 mark_at "$(scaled 150)" 1) || true
e2e_near "${col##*$'\n'}" "$(scaled 150)" 1 "the mark's line 150 logical pixels from the left end at $R"

press_right
shot=$(e2e_screenshot "scaled")

# The dialog's boxes: the ruler's length, and where it stands in logical pixels. (The height box is greyed for
# a horizontal ruler, and cannot be read by a click.)
e2e_geometry "$WIN"
left=$(logical_x "$GEOM_X") top=$(unscaled "$GEOM_Y")
e2e_eq "$(box_text "$DLG" 0)" "$TW" "'Ширина' on the monitor at $R, in twips"
box_near 2 $((left * 15)) 15 "'Левый край' on the monitor at $R, in twips (device $GEOM_X)"
box_near 3 $((top * 15)) 15 "'Верхний край' on the monitor at $R, in twips (device $GEOM_Y)"

# A left edge typed and applied on the scaled monitor, then Right: both in logical pixels.
e2e_geometry "$WIN"
left=$((S_X + 200)) y=$GEOM_Y
box_type "$DLG" 2 $((left * 15))
xdotool key Return
x=$(device_x "$left")
settle_scaled "$x" "$y"
e2e_eq "$GEOM_X,$GEOM_Y" "$x,$y" "Apply of the left edge $((left * 15)) on the monitor at $R"
press_right
e2e_eq "$(box_text "$DLG" 2)" $(((left + 10) * 15)) "'Левый край' after Apply and Right on the monitor at $R"
e2e_eq "$(box_text "$DLG" 0)" "$TW" "'Ширина' after Apply and Right on the monitor at $R"

# Dragged back onto the primary: LEN x THICK again, the grabbed point under the pointer, the mark in its place.
from_x=$((GEOM_X + $(scaled 10))) from_y=$((GEOM_Y + $(scaled $((THICK / 2)))))
to_x=$((P_X + 800)) to_y=500
e2e_drag "$from_x" "$from_y" $((to_x - from_x)) $((to_y - from_y))
e2e_settle "$WIN" $((to_x - 10)) $((to_y - THICK / 2)) "$LEN" "$THICK" 1 || true
e2e_eq "${GEOM_W}x$GEOM_H" "${LEN}x$THICK" "back on the primary: the ruler's size"
e2e_near "$GEOM_X" $((to_x - 10)) 1 "back on the primary: its left edge"
e2e_near "$GEOM_Y" $((to_y - THICK / 2)) 1 "back on the primary: its top edge"
back_x=$GEOM_X
pointer_to $((GEOM_X + 10)) $((GEOM_Y + THICK / 2))
col=$(e2e_poll 5 mark_at 150 0) || true
e2e_eq "${col##*$'\n'}" 150 "back on the primary: the mark's line"
e2e_eq "$(box_text "$DLG" 0)" "$TW" "back on the primary: 'Ширина', in twips"
box_near 2 $((back_x * 15)) 15 "back on the primary: 'Левый край', in twips"

# Across the two monitors, its left end 60 logical pixels short of the scaled one's origin and its centre on
# it: the toolkit places it by that monitor's origin and ratio, and so does Right.
if [[ $primary == left ]]; then
    e2e_geometry "$WIN"
    left=$((S_X - 60)) top=200
    e2e_drag $((GEOM_X + 10)) $((GEOM_Y + THICK / 2)) $((left - GEOM_X)) $((top - GEOM_Y))
    x=$(device_x "$left") y=$(scaled "$top")
    settle_scaled "$x" "$y"
    e2e_eq "$GEOM_X,$GEOM_Y" "$x,$y" "across the monitors, its centre at $R: where it was dragged, in device pixels"
    press_right
    e2e_eq "$(box_text "$DLG" 2)" $(((left + 10) * 15)) "across the monitors: 'Левый край' after Right"
    e2e_eq "$(box_text "$DLG" 0)" "$TW" "across the monitors: 'Ширина'"
fi

e2e_finish
