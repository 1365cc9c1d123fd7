#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon while a modal box is open. With the mark editor open, a left click on the icon
# hides the ruler and the editor; the editor ends as Cancel ends it, and the mark's line stays put. With the
# About box open, the icon hides and shows the ruler, and its menu opens and works; the About box stays as
# it is until its OK.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"


LEN=378 THICK=76

e2e_start_x --tray
start_painted_ruler
wait_icon

# --- The mark editor ------------------------------------------------------------------------------------
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
shift_click_at $((RX + 150)) "$MID"
e2e_eq "$(red_columns_settle placed 150)" 150 "a mark placed at x=150"

open_editor 150 1 || e2e_die "a double click beside the mark opened no 'Метка 1'"
ed=$ED
eventually 3 is_active "$ed" || true
xdotool type --delay 50 "25"

click_icon
e2e_true "a left click on the icon with the editor open unmapped the ruler" eventually 5 is_unmapped "$win"
e2e_true "and the editor" eventually 5 is_unmapped "$ed"
click_icon
e2e_true "the next left click mapped the ruler again" eventually 5 is_mapped "$win"
sleep 0.3 # no reaction within 300 ms is the behaviour: an editor shown with the ruler would map with it
e2e_true "and left the editor closed" is_unmapped "$ed"
e2e_eq "$(red_columns_settle after_editor 150)" 150 "the mark's line stayed at x=150"

# --- The About box --------------------------------------------------------------------------------------
pointer_to $((RX + 200)) "$MID" && xdotool click 3
menu_keys Cyrillic_o Cyrillic_o Return
about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10) || e2e_die "О Программе... opened no About box"
eventually 3 is_active "$about" || true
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
