#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard focus as a user meets it, under the window manager named as the first argument (openbox,
# xfwm4, kwin_x11, mutter): every key goes to whatever window has the focus (xdotool key without a
# window), and the ruler's arrow keys are the probe. A started ruler takes the focus; it has it again
# after Escape in the parameters dialog, after OK and after Cancel in the mark editor, after the About
# box's OK and after a show from the notification icon; a ruler started by "Новая линейка" takes it from
# the first one; a ruler the user left for another window stays behind that window. The About box's
# outer frame stands in the middle of the screen.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

WM=${1:-openbox}
E2E_NAME="focus_$WM"
E2E_SCREEN_W=1280 E2E_SCREEN_H=1024
SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76

# The window's client area is at X (GEOM_* hold the reading).
at_x() { e2e_geometry "$1" && ((GEOM_X == $2)); } # WINDOW X

# Right, typed to the focused window, moves the ruler WINDOW 10 px (design: 10 pixels a key); Left puts
# it back. Fails when the key went elsewhere.
arrow_moves() { # WINDOW
    local x0
    e2e_geometry "$1" || return 1
    x0=$GEOM_X
    xdotool key Right
    e2e_poll 3 at_x "$1" $((x0 + 10)) >/dev/null || return 1
    xdotool key Left
    e2e_poll 3 at_x "$1" "$x0" >/dev/null
}

# Checks that the next arrow key reaches the ruler; where it does not, the ruler is given the focus by
# the window manager, so that the steps after it still test what they are meant to.
check_focus() { # WHAT
    if arrow_moves "$win"; then
        e2e_pass "$1: the next arrow key moves the ruler"
    else
        e2e_fail "$1: the next arrow key does not move the ruler (active window: $(active_window))"
        e2e_focus "$win"
    fi
}

# The upright ruler of a process other than PID.
ruler_of_other() { # PID
    local w p
    for w in $(xdotool search --all --onlyvisible --name '^Tesmar$' 2>/dev/null); do
        p=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $3 }')
        [[ -n $p && $p != "$1" ]] || continue
        e2e_geometry "$w" && [[ ${GEOM_W}x$GEOM_H == "${THICK}x$LEN" ]] && { echo "$w"; return 0; }
    done
    return 1
}

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'; }

e2e_start_x --tray --wm "$WM" --size "${SW}x$SH"
start_painted_ruler
check_focus "a started ruler"

# --- The parameters dialog: Enter opens it, Escape closes it --------------------------------------------
xdotool key Return
if dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10); then
    sleep 0.3
    xdotool key Escape
    e2e_true "Escape closed the parameters dialog" eventually 5 e2e_no_window "$pid" '^Параметры линейки$'
    check_focus "after Escape in the parameters dialog"
else
    e2e_fail "Enter on the ruler did not open 'Параметры линейки'"
fi

# --- The mark editor: OK, then Cancel -------------------------------------------------------------------
# A mark at 150 px, placed with Shift and a click; a double click just right of it opens its editor.
pointer_to $((RX + 100)) "$MID"
shift_click_at $((RX + 150)) "$MID"
for key in Return Escape; do
    pointer_to $((RX + 151)) "$MID"
    sleep 0.4
    xdotool click --repeat 2 --delay 80 1
    if e2e_wait_window "$pid" '^Метка 1$' 10 >/dev/null; then
        sleep 0.3
        xdotool key "$key"
        e2e_true "$key closed the mark editor" eventually 5 e2e_no_window "$pid" '^Метка 1$'
        [[ $key == Return ]] && what=OK || what=Cancel
        check_focus "after $what in the mark editor"
    else
        e2e_fail "a double click beside the mark opened no editor"
    fi
done

# --- The About box: centred by its frame; OK ------------------------------------------------------------
# Items of the ruler's menu: Очистить, Новая линейка, Горизонтальная, Вертикальная, Параметры...,
# О Программе..., Скрыть, Выход. The pointer is away from the mark, so the right click brings this menu.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_o Cyrillic_o Return
if about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10); then
    # The window manager may place the box first and the program correct it after the map.
    centred() {
        e2e_frame_geometry "$about" &&
            (((2 * FRAME_X + FRAME_W - SW) ** 2 <= 4 && (2 * FRAME_Y + FRAME_H - SH) ** 2 <= 4))
    }
    eventually 3 centred || true
    e2e_frame_geometry "$about"
    e2e_near $((FRAME_X + FRAME_W / 2)) $((SW / 2)) 1 "About box frame centre x (frame ${FRAME_W}x$FRAME_H+$FRAME_X+$FRAME_Y)"
    e2e_near $((FRAME_Y + FRAME_H / 2)) $((SH / 2)) 1 "About box frame centre y"
    xdotool key Return
    e2e_true "Return closed the About box" eventually 5 e2e_no_window "$pid" '^О Программе "Tesmar"$'
    check_focus "after the About box's OK"
else
    e2e_fail "О Программе... opened no About box"
fi

# --- Hidden to the icon and shown from it ---------------------------------------------------------------
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_es
if eventually 5 is_unmapped "$win" && icon=$(e2e_poll 10 tray_icon_of "$pid"); then
    e2e_geometry "$icon"
    e2e_click $((GEOM_X + GEOM_W / 2)) $((GEOM_Y + GEOM_H / 2))
    e2e_true "a click on the icon showed the ruler" eventually 5 is_mapped "$win"
    sleep 0.3
    check_focus "after a show from the icon"
else
    e2e_fail "Скрыть did not hide the ruler to the icon"
fi

# --- A ruler the user left for another window -----------------------------------------------------------
e2e_spawn xmessage xmessage -geometry 300x100+40+700 "another program"
other=$(e2e_poll 10 xdotool search --onlyvisible --classname xmessage | head -n 1) || e2e_die "xmessage opened no window"
e2e_geometry "$other"
e2e_click $((GEOM_X + 20)) $((GEOM_Y + 10))
e2e_focus "$other"
sleep 0.5
e2e_geometry "$win"
x0=$GEOM_X
xdotool key Right
sleep 0.5
e2e_geometry "$win"
e2e_eq "$GEOM_X" "$x0" "the ruler left for another window does not take its arrow key (x)"
e2e_true "the ruler does not become the active window" test "$(($(active_window)))" != "$win"
e2e_focus "$win"

# --- Новая линейка: the new ruler has the focus, Enter opens its own dialog -----------------------------
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_en
if second=$(e2e_poll 10 ruler_of_other "$pid"); then
    pid2=$(xprop -id "$second" _NET_WM_PID | awk '{ print $3 }')
    e2e_track "$pid2" tesmar-second # not a child of this script: ended by pid at exit
    sleep 0.5
    xdotool key Return
    if e2e_wait_window "$pid2" '^Параметры линейки$' 5 >/dev/null; then
        e2e_pass "Enter after Новая линейка opened the new ruler's dialog"
    else
        e2e_fail "Enter after Новая линейка did not open the new ruler's dialog (first ruler's open: $(
            e2e_find_window "$pid" '^Параметры линейки$' >/dev/null && echo yes || echo no))"
    fi
else
    e2e_fail "Новая линейка opened no upright ruler of another process within 10 s"
fi

e2e_finish
