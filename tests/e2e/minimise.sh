#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Minimised windows come back. The window manager minimises the ruler: it hides to its icon, and a click
# on the icon or the icon's Показать brings it back as a normal window. Maximised or made full-screen, it
# goes back to its own size and place. The parameters dialog minimised by
# the window manager comes back, in front, through Enter, a double click on the ruler, the ruler menu's
# Параметры..., and after the icon has hidden and shown the ruler. The dialogs ask the window manager for
# a title bar with no buttons; where it draws a minimise button all the same, the modal mark editor, the
# format warning and the About box minimised through it come straight back, as the program could not be
# reached otherwise, and the icon answers while the warning is open. The editor's title is wide enough to
# be read beside those buttons.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# The ICCCM state the window manager gives the window: Normal, Iconic, or none while it is withdrawn.
wm_state() { # WINDOW
    xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'
}

# Mapped, viewable and in the Normal state: a window really back on screen.
is_back() { # WINDOW
    [[ $(wm_state "$1") == Normal ]] && is_mapped "$1"
}

is_iconic() { [[ $(wm_state "$1") == Iconic ]]; } # WINDOW

# _MOTIF_WM_HINTS as "flags functions decorations", in decimal.
motif_hints() { # WINDOW
    local v
    v=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^.*= *//p' | tr -d ' ')
    IFS=, read -r f fn d _ <<<"${v:-0,0,0}"
    echo "$((f)) $((fn)) $((d))"
}

# True if the hints ask for a title bar and nothing else: the functions (flag 1) allow moving only
# (move 4; not resize 2, minimise 8, maximise 16, close 32, nor all 1), and the decorations (flag 2) are a
# border (2) and a title (8), without the resize handles (4), menu (16), minimise (32) or maximise (64).
asks_title_only() { # WINDOW
    local f fn d
    read -r f fn d < <(motif_hints "$1")
    ((f & 1 && f & 2 && fn == 4 && d == 10))
}

# Minimises the window through the window manager, as its minimise button or a key binding would.
minimise() { # WINDOW
    xdotool windowminimize "$1"
}

# The number of pixel columns of the window's title bar, between the window icon at its left and the
# three buttons at its right, that hold some of the title's light text ("…" alone is a few columns).
title_columns() { # WINDOW NAME
    local shot x y c
    local -A ink=()
    e2e_frame_geometry "$1" || return 1
    shot=$(e2e_screenshot "$2")
    while read -r x y c; do
        (((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}) / 3 > 220)) && ink[$x]=1
    done < <(e2e_pixels "$shot" $((FRAME_X + 24)) $((FRAME_Y + 3)) $((FRAME_W - 24 - 56)) 14)
    echo "${#ink[@]}"
}

# A modal dialog asks for a title bar only; minimised through the window manager it comes straight back,
# and KEY still closes it.
modal_checks() { # WINDOW WHAT KEY TITLE_REGEX
    eventually 3 asks_title_only "$1" || true
    e2e_true "the $2 asks for a title bar without buttons ($(motif_hints "$1"))" asks_title_only "$1"
    minimise "$1"
    # Nothing outside shows the window manager's minimise before the program undoes it: a window seen back
    # sooner would prove nothing. The pause lets the minimise land; the wait after is for the state.
    sleep 0.5
    e2e_true "the modal $2 minimised by the window manager came straight back" eventually 5 is_back "$1"
    e2e_focus "$1"
    e2e_keys "$3"
    e2e_true "and $3 closes it: the program still answers" eventually 5 e2e_no_window "$pid" "$4"
}

SH=$E2E_SCREEN_H
LEN=378 THICK=76

e2e_start_x --tray
start_accessibility_bus
start_painted_ruler
wait_icon

# --- The ruler, minimised by the window manager ---------------------------------------------------------
minimise "$win"
e2e_true "the minimised ruler hid itself to its icon" eventually 5 is_unmapped "$win"
click_icon
e2e_true "a click on the icon brought the minimised ruler back (WM_STATE Normal, viewable)" eventually 5 is_back "$win"
e2e_true "and it keeps off the taskbar and the pager" eventually 3 skips_taskbar "$win"
e2e_geometry "$win"
e2e_eq "$GEOM_X,$GEOM_Y ${GEOM_W}x$GEOM_H" "$RX,$RY ${LEN}x$THICK" "where the ruler stands again"

minimise "$win"
e2e_true "minimised again, it hid itself again" eventually 5 is_unmapped "$win"
click_icon 3
menu_keys Cyrillic_pe
e2e_true "Показать in the icon's menu brought it back (WM_STATE Normal, viewable)" eventually 5 is_back "$win"
click_icon
e2e_true "and a click on the icon then hides it as usual" eventually 5 is_unmapped "$win"
click_icon
e2e_true "and the next one shows it" eventually 5 is_back "$win"

# --- The parameters dialog, minimised by the window manager ---------------------------------------------
e2e_focus "$win"
e2e_keys Return
dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10) || e2e_die "Enter did not open 'Параметры линейки'"
eventually 3 asks_title_only "$dlg" || true
e2e_true "the parameters dialog asks for a title bar without buttons ($(motif_hints "$dlg"))" asks_title_only "$dlg"

# Each way of opening the dialog, after the window manager has minimised it.
reopen() { # HOW
    case $1 in
    Enter) e2e_focus "$win" && e2e_keys Return ;;
    double-click) click_at $((RX + 200)) "$MID" double ;;
    Параметры) click_at $((RX + 200)) "$MID" 3 && menu_keys Cyrillic_pe ;;
    esac
}
for how in Enter double-click Параметры; do
    minimise "$dlg"
    e2e_true "the dialog minimised (before $how)" eventually 5 is_iconic "$dlg"
    reopen "$how"
    e2e_true "$how brought the minimised dialog back (WM_STATE Normal, viewable)" eventually 5 is_back "$dlg"
    e2e_true "in front: it is the active window after $how" eventually 3 is_active "$dlg"
done

# Hidden with the ruler while minimised, it comes back when opened once the ruler is shown again.
minimise "$dlg"
e2e_true "the dialog minimised (before the icon)" eventually 5 is_iconic "$dlg"
click_icon
e2e_true "a click on the icon hid the ruler" eventually 5 is_unmapped "$win"
click_icon
e2e_true "the next click showed it" eventually 5 is_back "$win"
e2e_true "and left the dialog closed" is_unmapped "$dlg"
reopen Enter
e2e_true "Enter then opened the dialog as a normal window (WM_STATE Normal, viewable)" eventually 5 is_back "$dlg"
e2e_true "and it keeps off the taskbar and the pager" eventually 3 skips_taskbar "$dlg"
e2e_focus "$dlg"
e2e_keys Escape
e2e_true "Escape closed the dialog" eventually 5 is_unmapped "$dlg"

# --- The format warning ---------------------------------------------------------------------------------
# The warning box, titled Tesmar like the ruler and the icon's window.
warning_box() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Tesmar$' 2>/dev/null); do
        [[ $w != "$win" && $w != "$icon" ]] && { echo "$w"; return 0; }
    done
    return 1
}
# Unmapped, or destroyed with the box.
not_mapped() { ! is_mapped "$1"; } # WINDOW
reopen Enter
e2e_true "Enter opened the dialog again" eventually 5 is_back "$dlg"
box_type "$dlg" 0 "1.2.3"
box_point "$dlg" 2 && pointer_to "$POINT_X" "$POINT_Y" && xdotool click 1
if warn=$(e2e_poll 10 warning_box); then
    eventually 3 asks_title_only "$warn" || true
    e2e_true "the format warning asks for a title bar without buttons ($(motif_hints "$warn"))" asks_title_only "$warn"
    e2e_true "and keeps off the taskbar and the pager" skips_taskbar "$warn"
    minimise "$warn"
    sleep 0.5 # the minimise lands before the window is looked at (see modal_checks)
    e2e_true "the format warning minimised by the window manager came straight back" eventually 5 is_back "$warn"
    click_icon
    e2e_true "the icon answers with the warning open: a click hid the ruler" eventually 5 is_unmapped "$win"
    click_icon
    e2e_true "and the next one showed it" eventually 5 is_back "$win"
    e2e_focus "$warn"
    e2e_keys Return
    e2e_true "Return closed the warning" eventually 5 not_mapped "$warn"
else
    e2e_fail "a malformed width left for the next box showed no warning"
fi

# --- The mark editor ------------------------------------------------------------------------------------
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
shift_click_at $((RX + 150)) "$MID"
e2e_eq "$(red_columns_settle mark "150")" 150 "a Shift-click left a mark"
title_drawn() { (($(title_columns "$1" editor) >= 20)); } # WINDOW
if open_editor 150 1; then
    ed=$ED
    eventually 3 title_drawn "$ed" || true
    cols=$(title_columns "$ed" editor)
    e2e_true "the editor's title 'Метка 1' is drawn whole: $cols columns of title text" test "$cols" -ge 20
    modal_checks "$ed" "mark editor" Escape '^Метка 1$'
else
    e2e_fail "a double click beside the mark opened no 'Метка 1'"
fi

# --- The About box --------------------------------------------------------------------------------------
click_at $((RX + 200)) "$MID" 3
menu_keys Cyrillic_o Cyrillic_o Return
if about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10); then
    modal_checks "$about" "About box" Return '^О Программе "Tesmar"$'
else
    e2e_fail "О Программе... opened no About box"
fi

# --- The ruler, maximised or made full-screen by the window manager -------------------------------------
# Motif functions of the ruler: resize 2, move 4, minimise 8, close 32; not maximise 16.
offers_no_maximise() { # WINDOW
    local f fn d
    read -r f fn d < <(motif_hints "$1")
    ((f & 1 && !(fn & 1) && !(fn & 16) && fn & 8 && d == 0))
}
e2e_true "the ruler asks for no maximise and no frame ($(motif_hints "$win"))" offers_no_maximise "$win"
has_no_taken_state() { ! xprop -id "$1" _NET_WM_STATE | grep -qE 'MAXIMIZED|FULLSCREEN'; } # WINDOW
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
# The program undoes the window manager's maximise before anything outside can see it: the ruler back at
# its place proves something only once the request has landed, so the pause lets it land.
sleep 1
e2e_settle "$win" "$RX" "$RY" "$LEN" "$THICK" 0 5 || true
e2e_eq "$GEOM_X,$GEOM_Y ${GEOM_W}x$GEOM_H" "$RX,$RY ${LEN}x$THICK" "the ruler after the window manager's maximise"
e2e_true "and it is not left maximised" eventually 3 has_no_taken_state "$win"
# Openbox moves the window to the corner before it reports the state, so only the size is sure to come back.
wmctrl -i -r "$win" -b add,fullscreen
sleep 1 # the request lands first (see above)
e2e_poll 5 bash -c "xwininfo -id $win | grep -q 'Width: $LEN'" >/dev/null || true
e2e_geometry "$win"
e2e_eq "${GEOM_W}x$GEOM_H" "${LEN}x$THICK" "the ruler's size after the window manager's full screen"
e2e_true "and it is not left full-screen" eventually 3 has_no_taken_state "$win"
e2e_geometry "$win"
RX=$GEOM_X RY=$GEOM_Y MID=$((GEOM_Y + THICK / 2))
click_icon
e2e_true "the icon still answers after those: a click hid the ruler" eventually 5 is_unmapped "$win"
click_icon
e2e_true "and the next one showed it" eventually 5 is_back "$win"

e2e_idle "$pid" "after the minimised windows came back"

click_at $((RX + 200)) "$MID" 3
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход"; else e2e_fail "still running 5 s after Выход"; fi

e2e_finish
