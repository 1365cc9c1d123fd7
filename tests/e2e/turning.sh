#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# A stretched ruler turned upright and back under the window manager named as the first argument (openbox,
# xfwm4, kwin_x11, mutter) keeps its length: stretched to 528 px with a mark at 40 px, turned upright it is
# 76 x 528, shortened by 100 px with its bottom grip and turned back it is 428 x 76. After each step its
# top left corner has not moved, the mark's red line is 40 px from the origin edge, and the dialog's boxes
# show the length and the place (the thickness box is disabled, and the thickness is read from the window).
# The window managers answer the sizes a turn passes through (the thickness squared, the least length) late
# and each in its own way; none of those answers may stand.
#
# Numbers marked "design" come from the ruler's design (15 twips per pixel at 96 DPI).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

WM=${1:-openbox}
E2E_NAME="turning_$WM"
E2E_SCREEN_W=1280 E2E_SCREEN_H=1024
LEN=378 THICK=76 # design: 5670 x 1134 twips
[[ -x ${TESMAR_SELECTION:-} ]] || e2e_die "TESMAR_SELECTION is not set to an executable: '${TESMAR_SELECTION:-}'"

# The upright ruler's top stays clear of the dialog, which opens below the ruler and above it in the
# stacking order: the mark at 40 px shows there.
MARK=40
# Left (19200 - 5670) / 2 = 6765 twips and top (15360 - 1134) / 2 = 7113 twips, where the ruler starts
# (design); they must not change.
LEFT=6765 TOP=7113

# True if the pixel at X,Y of a screenshot is red; a compositing window manager may tint it a little.
is_red() { # FILE X Y
    local c
    c=$(e2e_pixel "$@")
    ((16#${c:0:2} > 200 && 16#${c:2:2} < 60 && 16#${c:4:2} < 60))
}

# True if a screenshot NAME shows the pixel at MARK_AT ("X Y") red.
# shellcheck disable=SC2086 # MARK_AT is two words
mark_red() { is_red "$(e2e_screenshot "$1")" $MARK_AT; } # NAME

# Checks the ruler after the step WHAT: W x H at the corner it started at, the mark's line, and the boxes
# (in twips) that the dialog lets one type in: the length, the left and the top edge. The boxes are read
# once the size has settled, and the size is read again after them: a window manager's late answer that
# shrank the ruler came within that time.
check_ruler() { # WHAT W H
    local what=$1 w=$2 h=$3 length box
    if ((w > h)); then
        length=$w box=0 MARK_AT="$((RX + MARK)) $MID"
    else
        length=$h box=1 MARK_AT="$((RX + THICK / 2)) $((RY + MARK))"
    fi
    e2e_settle "$win" "$RX" "$RY" "$w" "$h" 0 5 || true
    e2e_eq "$(box_text "$dlg" "$box")" $((length * 15)) "$what: the length box in twips" # design
    e2e_eq "$(box_text "$dlg" 2),$(box_text "$dlg" 3)" "$LEFT,$TOP" "$what: 'Левый край' and 'Верхний край' in twips"
    e2e_geometry "$win"
    e2e_eq "${GEOM_W}x$GEOM_H+$GEOM_X+$GEOM_Y" "${w}x$h+$RX+$RY" "$what: the ruler's size and corner"
    e2e_true "$what: the mark's red line at $MARK px from the origin edge" eventually 3 mark_red "${what// /_}"
}

e2e_start_x --wm "$WM" --size "${E2E_SCREEN_W}x$E2E_SCREEN_H"
start_accessibility_bus
start_painted_ruler

# Stretched by 150 px with the end grip (its last ~7 px), to 528 px = 7920 twips; a mark at 200 px.
e2e_drag $((RX + LEN - 3)) "$MID" 150 0
e2e_settle "$win" "$RX" "$RY" 528 "$THICK" 0 5 || e2e_fail "the ruler was not stretched to 528 px: ${GEOM_W}x$GEOM_H"
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
shift_click_at $((RX + MARK)) "$MID"

# The dialog, its boxes in twips.
xdotool key Return
dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || e2e_die "Enter on the ruler opened no 'Параметры линейки'"
click_control "$dlg" "radio button" "твип"
check_ruler "stretched" 528 "$THICK"

# Items of the ruler's menu: Очистить, Новая линейка, Горизонтальная, Вертикальная, ... The pointer is
# away from the mark, so the right click brings the ruler's menu.
pointer_to $((RX + 120)) "$MID" && xdotool click 3
menu_keys Cyrillic_ve
check_ruler "turned upright" "$THICK" 528

# Shortened by 100 px with the bottom grip, to 428 px = 6420 twips.
e2e_drag $((RX + THICK / 2)) $((RY + 528 - 3)) 0 -100
check_ruler "shortened upright" "$THICK" 428

pointer_to $((RX + THICK / 2)) $((RY + 20)) && xdotool click 3
menu_keys Cyrillic_ghe
check_ruler "turned back" 428 "$THICK"

e2e_finish
