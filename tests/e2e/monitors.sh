#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler on a screen of 3840 x 1080 split into two monitors of 1920 x 1080 (RandR monitors, which the
# program sees as two screens), with the primary on the left and then on the right: it starts centred on
# the primary, the arrow keys move it by their 10 px on either monitor, and numbers applied in the dialog
# place it on either monitor. Then one screen that shrinks while the program runs: a ruler left off the
# new area comes back onto it, whether shown or hidden to the notification icon, and the boxes follow.
#
# Numbers marked "design" come from the ruler's design (15 twips per pixel at 96 DPI); the rest is how the
# harness drives the window.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

LEN=378 THICK=76 # design: 5670 x 1134 twips
[[ -x ${TESMAR_SELECTION:-} ]] || e2e_die "TESMAR_SELECTION is not set to an executable: '${TESMAR_SELECTION:-}'"
command -v xrandr >/dev/null || e2e_die "xrandr is not installed"

# Opens the dialog with a double-click on the ruler, 100 px from its left end, selects "твип" and sets DLG.
open_dialog_in_twips() {
    e2e_geometry "$win"
    pointer_to $((GEOM_X + 100)) $((GEOM_Y + THICK / 2))
    xdotool click --repeat 2 --delay 80 1
    DLG=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || {
        e2e_describe_windows "$pid"
        e2e_die "a double-click on the ruler opened no window titled 'Параметры линейки'"
    }
    e2e_focus "$DLG"
    click_control "$DLG" "radio button" "твип"
}

# Drags the ruler to X, Y: grabbed 10 px from its left end, at half its thickness.
drag_ruler_to() { # X Y
    e2e_geometry "$win"
    e2e_drag $((GEOM_X + 10)) $((GEOM_Y + THICK / 2)) $(($1 - GEOM_X)) $(($2 - GEOM_Y))
    e2e_settle "$win" "$1" "$2" "$LEN" "$THICK" 0 || true
}

# --- Two monitors ----------------------------------------------------------------------------------------
for primary in left right; do
    e2e_log "--- the primary monitor on the $primary"
    e2e_start_x --size 3840x1080
    start_accessibility_bus
    split_monitors "$primary"
    P_X=0
    [[ $primary == right ]] && P_X=1920
    start_painted_ruler

    # Centred on the primary, at its own origin: (1920 - 378) / 2 = 771 from its left edge.
    X0=$((P_X + 771)) Y0=$(((1080 - THICK) / 2))
    e2e_geometry "$win"
    e2e_eq "$GEOM_X,$GEOM_Y" "$X0,$Y0" "primary $primary: a new ruler stands centred on the primary"

    # Right moves it 10 px on the primary, then on the other monitor: the keyboard's check takes both
    # monitors for the screen.
    e2e_focus "$win"
    e2e_keys Right
    e2e_settle "$win" $((X0 + 10)) "$Y0" "$LEN" "$THICK" 0 || true
    e2e_eq "$GEOM_X,$GEOM_Y" "$((X0 + 10)),$Y0" "primary $primary: Right on the primary"
    X1=$((X0 + 10 + 1500))
    [[ $primary == right ]] && X1=$((X0 + 10 - 1500))
    drag_ruler_to "$X1" "$Y0"
    e2e_eq "$GEOM_X,$GEOM_Y" "$X1,$Y0" "primary $primary: dragged onto the other monitor"
    e2e_focus "$win"
    e2e_keys Right
    e2e_settle "$win" $((X1 + 10)) "$Y0" "$LEN" "$THICK" 0 || true
    e2e_eq "$GEOM_X,$GEOM_Y" "$((X1 + 10)),$Y0" "primary $primary: Right on the other monitor"
    [[ $primary == left ]] && shot=$(e2e_screenshot "second-monitor")

    # Left edges on either monitor, applied as typed: 2500 px (37500 twips) on the right-hand one, 300 px
    # on the left-hand one; the other monitor last.
    open_dialog_in_twips
    edges="300 2500"
    [[ $primary == right ]] && edges="2500 300"
    for x in $edges; do
        box_type "$DLG" 2 $((x * 15))
        xdotool key Return
        e2e_settle "$win" "$x" "$Y0" "$LEN" "$THICK" 0 || true
        e2e_eq "$GEOM_X,$GEOM_Y" "$x,$Y0" "primary $primary: the ruler after Apply of the left edge $((x * 15))"
        e2e_eq "$(box_text "$DLG" 2)" $((x * 15)) "primary $primary: 'Левый край' after Apply, in twips"
    done

    # The other monitor goes: the ruler comes onto the primary, at its near edge, and the box follows.
    back_x=$((1920 - LEN))
    [[ $primary == right ]] && back_x=1920
    xrandr --delmonitor S >/dev/null || e2e_die "xrandr could not remove the monitor S"
    e2e_settle "$win" "$back_x" "$Y0" "$LEN" "$THICK" 0 || true
    e2e_eq "$GEOM_X,$GEOM_Y" "$back_x,$Y0" "primary $primary: the ruler after its monitor was removed"
    e2e_eq "$(box_text "$DLG" 2)" $((back_x * 15)) "primary $primary: 'Левый край' after the monitor was removed"
    e2e_stop_all
done

# --- Monitors of different device pixel ratios -----------------------------------------------------------
# Dragged onto a monitor of ratio 2, the ruler is drawn anew for it: twice the device pixels, and ticks one
# device pixel wide, black on the face with no grey beside them.
e2e_log "--- the other monitor at device pixel ratio 2"
e2e_start_x --size 3840x1080
split_monitors left
export QT_SCREEN_SCALE_FACTORS="P=1;S=2"
start_painted_ruler
unset QT_SCREEN_SCALE_FACTORS
drag_ruler_to 2300 502
sized() { e2e_geometry "$win" && [[ ${GEOM_W}x$GEOM_H == "$1" ]]; } # WxH
eventually 5 sized $((2 * LEN))x$((2 * THICK)) || true
e2e_eq "${GEOM_W}x$GEOM_H" "$((2 * LEN))x$((2 * THICK))" "the ruler's device pixels on the monitor of ratio 2"
e2e_true "the ruler stands on that monitor ($GEOM_X)" test "$GEOM_X" -ge 1920
shot=$(e2e_screenshot ratio)
# A row through the minor ticks, 6 device pixels below the top edge, less the frame's columns.
dark=0 grey=0
while read -r _ _ c; do
    l=$(e2e_luma "$c")
    if ((l < 60)); then dark=$((dark + 1)); elif ((l < 200)); then grey=$((grey + 1)); fi
done < <(e2e_pixels "$shot" $((GEOM_X + 1)) $((GEOM_Y + 6)) $((GEOM_W - 2)) 1)
# One device pixel for each of the 100 minor ticks (1 mm, 7.56 device pixels apart).
e2e_true "ticks one device pixel wide along the top edge at ratio 2 ($dark dark pixels)" test "$dark" -ge 90 -a "$dark" -le 110
e2e_eq "$grey" 0 "grey pixels beside the ticks at ratio 2"
e2e_stop_all

# --- A screen that shrinks -------------------------------------------------------------------------------
e2e_log "--- one screen of 1920 x 1080 that shrinks to 800 x 600"
e2e_start_x --tray --size 1920x1080
start_accessibility_bus
xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen 800x600 ||
    e2e_die "xrandr could not add the mode 800x600"
start_painted_ruler
X0=771 Y0=$(((1080 - THICK) / 2))

# The ruler has a part on the 800 x 600 screen and stands still there.
settled_on_small_screen() { stands_still "$win" && ((GEOM_X < 800 && GEOM_Y < 600)); }
# The pixel a box's twips stand at, to the nearest one (15 twips a pixel: design).
pixel_of() { echo $((($1 + 7) / 15)); } # TWIPS (not negative)
icon=$(e2e_poll 20 tray_icon_of "$pid") || e2e_die "no notification icon of the program"

# Hidden to the icon, and wholly off the new area while the screen is small: shown again, it stands with
# its far ends against the small screen's edges (800 x 600 px are 12000 x 9000 twips: 12000 - 5670 and
# 9000 - 1134), and the boxes say so.
back_x=$((800 - LEN)) back_y=$(((9000 - 1134) / 15))
drag_ruler_to 1300 700 # clear of the dialog
e2e_eq "$GEOM_X,$GEOM_Y" "1300,700" "the ruler dragged to 1300,700"
eventually 10 stands_still "$icon" || true # the panel moves with the screen's edge
click_icon
eventually 5 is_unmapped "$win" || e2e_fail "a left click on the icon did not hide the ruler"
screen_size 800x600
screen_size 1920x1080
eventually 10 stands_still "$icon" || true
click_icon
eventually 5 is_mapped "$win" || e2e_fail "a left click on the icon did not show the ruler"
e2e_settle "$win" "$back_x" "$back_y" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$back_x,$back_y" "the ruler shown again after the screen shrank while it was hidden"
shot=$(e2e_screenshot "shown-again")
open_dialog_in_twips
e2e_eq "$(box_text "$DLG" 2)" 6330 "'Левый край' after the screen shrank, in twips"
e2e_eq "$(box_text "$DLG" 3)" 7866 "'Верхний край' after the screen shrank, in twips"

# Shown, and off the new area when the screen shrinks: it ends with some part on the small screen
# (the window manager may have put it there first), and the boxes stand for where it is.
drag_ruler_to 1300 700
e2e_eq "$GEOM_X,$GEOM_Y" "1300,700" "the ruler dragged to 1300,700 again"
screen_size 800x600
eventually 10 settled_on_small_screen || true
e2e_geometry "$win"
x=$GEOM_X y=$GEOM_Y
shot=$(e2e_screenshot "shrunk")
e2e_true "the ruler after the screen shrank under it has a part on the screen ($x,$y)" test "$x" -lt 800 -a "$y" -lt 600
screen_size 1920x1080
# Whether the window manager or the program moved it there, the boxes hold its place in twips, which
# stands at the pixel the window shows (the program's own 7866 twips are pixel 524, as the window
# manager's 524 px are 7860 twips).
e2e_eq "$(pixel_of "$(box_text "$DLG" 2)")" "$x" "'Левый край' after the screen shrank under the ruler, in pixels"
e2e_eq "$(pixel_of "$(box_text "$DLG" 3)")" "$y" "'Верхний край' after the screen shrank under the ruler, in pixels"

e2e_finish
