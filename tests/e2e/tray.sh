#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon. Started with no tray host, the ruler works but offers no hiding (its menu's
# Скрыть is greyed and does nothing); once a host starts, the icon comes into it and hiding works. Started
# with a host, the icon stands in its panel; a left click hides the ruler together with an open parameters
# dialog and the next one brings back the ruler alone; a double click toggles once; the icon's menu shows,
# hides and ends the program. Shown windows keep off the taskbar and the pager, hidden ones are unmapped.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Opens the ruler's menu and prints how many of its items are drawn in dark text, that is enabled ones
# (a greyed item's text is far lighter); the menu is left open.
enabled_items() { # PID RULER NAME
    local w menu='' shot
    pointer_to $((RX + 60)) $((RY + THICK / 2)) && xdotool click 3
    menu=$(e2e_poll 5 menu_of "$1") || { echo "no menu"; return 0; }
    shot=$(e2e_screenshot_painted "$menu" "$3") || { echo "the menu was not painted"; return 0; }
    e2e_geometry "$menu"
    # The text column: right of the check boxes, inside the frame.
    e2e_pixels "$shot" $((GEOM_X + 22)) $((GEOM_Y + 2)) $((GEOM_W - 28)) $((GEOM_H - 4)) | text_lines
}


SW=$E2E_SCREEN_W
LEN=378 THICK=76

# --- No tray host ---------------------------------------------------------------------------------------
e2e_start_x
start_painted_ruler
e2e_true "ruler keeps off the taskbar and the pager" skips_taskbar "$win"

# Eight items; without a host Скрыть is greyed, and its access letter does nothing.
e2e_eq "$(enabled_items "$pid" "$win" no_tray_menu)" 7 "items in dark text in the ruler's menu with no tray host"
menu_keys Cyrillic_es
xdotool key Escape
sleep 0.3 # no reaction within 300 ms is the behaviour: a hiding would unmap the ruler at once
e2e_true "after Скрыть with no tray host the ruler stays mapped" is_mapped "$win"
e2e_true "and the program runs on" e2e_alive "$pid"
e2e_focus "$win"
e2e_keys Right
e2e_settle "$win" $((RX + 10)) "$RY" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$((RX + 10)),$RY" "Right moves the ruler by 10 px with no tray host"
RX=$GEOM_X

# A host starts: the icon comes into it and hiding is offered.
e2e_start_trayer
if icon=$(e2e_poll 10 tray_icon_of "$pid"); then
    e2e_pass "the icon came into the tray host started after the program"
else
    e2e_fail "no icon of the program in the tray host started after it, within 10 s"
fi
e2e_eq "$(enabled_items "$pid" "$win" tray_menu)" 8 "items in dark text in the ruler's menu once a tray host runs"
menu_keys Cyrillic_es
e2e_true "Скрыть hid the ruler once a tray host runs" eventually 5 is_unmapped "$win"
if [[ -n ${icon:-} ]]; then
    click_icon
    e2e_true "a left click on the icon brought it back" eventually 5 is_mapped "$win"
fi
pointer_to $((RX + 60)) $((RY + THICK / 2)) && xdotool click 3
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход"; else e2e_fail "still running 5 s after Выход"; fi

# --- Started with a tray host running ---------------------------------------------------------------------
start_ruler
e2e_geometry "$win"
RX=$GEOM_X RY=$GEOM_Y
wait_icon
e2e_geometry "$icon"
e2e_near "$GEOM_W" 22 2 "icon width"
e2e_near "$GEOM_H" 22 2 "icon height"
e2e_true "icon at the top right corner (at $GEOM_X,$GEOM_Y)" test "$GEOM_X" -ge $((SW - 60)) -a "$GEOM_Y" -le 3
e2e_screenshot_painted "$win" tray_start >/dev/null || e2e_fail "the ruler was not painted within 10 s"

e2e_focus "$win"
e2e_keys Return
dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || e2e_die "Enter did not open 'Параметры линейки'"
e2e_wait_until 3 "the parameters dialog keeps off the taskbar and the pager" skips_taskbar "$dlg"

click_icon
e2e_true "a left click on the icon unmapped the ruler" eventually 5 is_unmapped "$win"
e2e_true "and the parameters dialog with it" eventually 5 is_unmapped "$dlg"
e2e_screenshot hidden >/dev/null
click_icon
e2e_true "the next left click mapped the ruler again" eventually 5 is_mapped "$win"
sleep 0.5 # no reaction within 500 ms is the behaviour: a dialog shown with the ruler would map with it
e2e_true "and left the parameters dialog hidden" is_unmapped "$dlg"
e2e_true "the ruler shown again keeps off the taskbar and the pager" eventually 3 skips_taskbar "$win"
e2e_screenshot shown_again >/dev/null

click_icon double
e2e_true "a double click on the icon hid the ruler" eventually 5 is_unmapped "$win"
sleep 0.7 # no reaction within 700 ms is the behaviour: a second toggle would come with the second click
e2e_true "and only once: it stays hidden" is_unmapped "$win"

# The icon's menu: Показать, Скрыть, Выход.
click_icon 3
e2e_screenshot tray_menu_open >/dev/null
menu_keys Cyrillic_pe
e2e_true "Показать in the icon's menu mapped the ruler" eventually 5 is_mapped "$win"
click_icon 3
menu_keys Cyrillic_es
e2e_true "Скрыть in the icon's menu unmapped it" eventually 5 is_unmapped "$win"
e2e_idle "$pid" "with the ruler hidden"
click_icon 3
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход in the icon's menu"; else e2e_fail "still running 5 s after Выход in the icon's menu"; fi
e2e_true "the icon left the panel" eventually 5 no_tray_icon_of "$pid"

e2e_finish
