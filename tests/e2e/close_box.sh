#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The window manager's close of the parameters dialog (openbox's close button, which it draws although the
# dialog asks for none; xfwm4's Alt+F4) hides the dialog: the ruler, its mark and its icon stay, and the
# dialog opens again. The window manager's close request (_NET_CLOSE_WINDOW, as wmctrl sends it) does the same.
# SIGTERM then ends the program as its exit command does: the icon goes, and the status is 0.
#
#   close_box.sh [openbox|xfwm4]
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

WM=${1:-openbox}
LEN=378 THICK=76
DIALOG='^Параметры линейки$'

e2e_start_x --tray --wm "$WM"
start_painted_ruler
eventually 10 tray_icon_of "$pid" || e2e_die "no notification icon"

# One mark 76 px from the ruler's left edge.
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
shift_click_at $((RX + 76)) "$MID"
pointer_to $((RX + 200)) $((RY + THICK + 200))

open_dialog() { # WHAT
    e2e_focus "$win"
    e2e_keys Return
    dlg=$(e2e_wait_window "$pid" "$DIALOG" 10) || e2e_die "$1: Enter did not open the dialog"
    # The frame comes with the window manager's answer to the map.
    eventually 10 has_frame "$dlg" || e2e_die "$1: the window manager put no frame round the dialog"
}
has_frame() { [[ $(e2e_frame_extents "$1") =~ ^[0-9]+,[0-9]+,[1-9][0-9]*,[0-9]+$ ]]; } # WINDOW

# After a close of the dialog: it is gone from the screen, the rest of the program is not.
check_still_running() { # WHAT
    e2e_true "$1: the dialog is hidden" eventually 5 e2e_no_window "$pid" "$DIALOG"
    e2e_true "$1: the program runs" e2e_alive "$pid"
    e2e_true "$1: the ruler is shown" is_mapped "$win"
    e2e_true "$1: the icon stays" tray_icon_of "$pid"
    local shot
    shot=$(e2e_screenshot "after-$2")
    e2e_eq "$(e2e_pixel "$shot" $((RX + 76)) "$MID")" ff0000 "$1: the mark's line is still on the ruler"
}

# The window manager's own way to close the dialog: openbox draws a close button on it (at the right end of
# its title bar in every theme), xfwm4 draws none but closes the focused window on Alt+F4.
open_dialog "the window manager's close"
e2e_frame_geometry "$dlg"
e2e_log "dialog frame ${FRAME_W}x$FRAME_H+$FRAME_X+$FRAME_Y, extents $(e2e_frame_extents "$dlg")"
e2e_screenshot "dialog-$WM" >/dev/null
case $WM in
openbox)
    IFS=, read -r _ right top _ <<<"$(e2e_frame_extents "$dlg")"
    e2e_click $((FRAME_X + FRAME_W - right - 9)) $((FRAME_Y + top / 2))
    ;;
*)
    e2e_focus "$dlg"
    e2e_keys alt+F4
    ;;
esac
check_still_running "the window manager's close" wm

# The window manager's close request without its button.
open_dialog "the close request"
wmctrl -i -c "$dlg"
check_still_running "the close request" request

# Opens again after both.
open_dialog "opened again"
e2e_pass "the dialog opens again after its close"
e2e_keys Escape
eventually 5 e2e_no_window "$pid" "$DIALOG" || e2e_fail "Esc did not hide the dialog"

# SIGTERM: the exit command's end, status 0, the icon gone.
kill -TERM "$pid"
if exit_status "$pid" 10; then
    e2e_eq "$RC" 0 "SIGTERM: exit status"
else
    e2e_fail "SIGTERM: the program still runs after 10 s"
fi
e2e_true "SIGTERM: the icon is gone" eventually 5 no_tray_icon_of "$pid"

e2e_finish
