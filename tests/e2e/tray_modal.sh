#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon while a modal box is open. With the mark editor open, a left click on the icon
# hides the ruler and the editor; the editor ends as Cancel ends it, and the mark's line stays put. With the
# About box open, the icon hides and shows the ruler, and its menu opens and works; the About box stays as
# it is until its OK.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Pixel columns (from the ruler's left edge) where the ruler's middle row is pure red, space-separated.
red_columns() {
    local shot
    shot=$(e2e_screenshot "$1")
    e2e_pixels "$shot" "$RX" "$MID" "$LEN" 1 | awk '$3 == "ff0000" { printf "%s%d", sep, $1; sep = " " }'
}

click_icon() { # [BUTTON]
    e2e_geometry "$icon" || return 1
    pointer_to $((GEOM_X + GEOM_W / 2)) $((GEOM_Y + GEOM_H / 2))
    xdotool click "${1:-1}"
    sleep 0.3
}


LEN=378 THICK=76

e2e_start_x --tray
start_ruler
icon=$(e2e_poll 10 tray_icon_of "$pid") || e2e_die "no icon of the program in the tray host's panel within 10 s"
e2e_screenshot_painted "$win" start >/dev/null || e2e_fail "the ruler was not painted within 10 s"
e2e_geometry "$win"
RX=$GEOM_X RY=$GEOM_Y MID=$((RY + THICK / 2))

# --- The mark editor ------------------------------------------------------------------------------------
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
shift_click_at $((RX + 150)) "$MID"
sleep 0.3
e2e_eq "$(red_columns placed)" 150 "a mark placed at x=150"

pointer_to $((RX + 151)) "$MID"
sleep 0.4
xdotool click --repeat 2 --delay 80 1
ed=$(e2e_wait_window "$pid" '^Метка 1$' 10) || e2e_die "a double click beside the mark opened no 'Метка 1'"
sleep 0.3
xdotool type --delay 50 "25"
sleep 0.3

click_icon
e2e_true "a left click on the icon with the editor open unmapped the ruler" eventually 5 is_unmapped "$win"
e2e_true "and the editor" eventually 5 is_unmapped "$ed"
click_icon
e2e_true "the next left click mapped the ruler again" eventually 5 is_mapped "$win"
sleep 0.3
e2e_true "and left the editor closed" is_unmapped "$ed"
e2e_eq "$(red_columns after_editor)" 150 "the mark's line stayed at x=150"

# --- The About box --------------------------------------------------------------------------------------
pointer_to $((RX + 200)) "$MID" && xdotool click 3
menu_keys Cyrillic_o Cyrillic_o Return
about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10) || e2e_die "О Программе... opened no About box"
sleep 0.3
click_icon
e2e_true "a left click on the icon with the About box open unmapped the ruler" eventually 5 is_unmapped "$win"
e2e_true "and left the About box" is_mapped "$about"
click_icon
e2e_true "the next left click mapped the ruler again" eventually 5 is_mapped "$win"
click_icon 3
menu_keys Cyrillic_es
e2e_true "Скрыть of the icon's menu, opened over the About box, unmapped the ruler" eventually 5 is_unmapped "$win"
click_icon 3
menu_keys Cyrillic_pe
e2e_true "and Показать mapped it again" eventually 5 is_mapped "$win"
e2e_true "the About box stayed through all of it" is_mapped "$about"
e2e_eq "$(xprop -id "$icon" WM_TRANSIENT_FOR 2>/dev/null | grep -c 'window id')" 0 \
    "the icon's window carries no WM_TRANSIENT_FOR"
e2e_focus "$about"
e2e_keys Return
e2e_true "Return closed the About box" eventually 5 e2e_no_window "$pid" '^О Программе "Tesmar"$'

click_icon 3
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход"; else e2e_fail "still running 5 s after Выход"; fi

e2e_finish
