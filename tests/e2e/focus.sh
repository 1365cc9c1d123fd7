#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard focus as a user meets it, under the window manager named as the first argument (openbox,
# xfwm4, kwin_x11, mutter): every key goes to whatever window has the focus (xdotool key without a
# window), and the ruler's arrow keys are the probe. A started ruler takes the focus; it has it again
# after Escape in the parameters dialog, after OK and after Cancel in the mark editor, after the About
# box's OK and after a show from the notification icon; a ruler started by "Новая линейка" takes it from
# the first one; a ruler the user left for another window stays behind that window. The About box's
# outer frame stands in the middle of the screen. Where the user works in another program meanwhile, the
# ruler leaves the focus there: when it comes back because the notification area went away, and when its
# launch (by "Новая линейка", or by a launcher with startup notification) is slow and the user has typed
# elsewhere since; the requests for the focus it sends carry the time of the launch or of the user's
# latest input to it, never a later one.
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

# --- Another program, and the requests for the focus ------------------------------------------------------
# The sink writes down the keys it gets ("key CODE TIME") and the presses in it ("button TIME"); the record
# holds every _NET_ACTIVE_WINDOW request ("request WINDOW SOURCE TIME").
SINK_LOG=$E2E_TMP/keysink.log REQUESTS=$E2E_TMP/activations.log

sink_keys() { grep -c '^key ' "$SINK_LOG"; }
more_sink_keys() { (($(sink_keys) > $1)); } # COUNT
# The X server time of the sink's latest press (a key or a button).
sink_time() { awk '$1 == "button" { t = $2 } $1 == "key" { t = $3 } END { print t }' "$SINK_LOG"; }

# Clicks into the sink and types a key there; fails when the key did not reach it.
work_in_sink() {
    local n
    e2e_geometry "$sink" || return 1
    e2e_click $((GEOM_X + 150)) $((GEOM_Y + 50))
    n=$(sink_keys)
    xdotool key a
    e2e_poll 3 more_sink_keys "$n" >/dev/null
}

# The next key typed goes to the sink, not to a ruler: checked, with WHAT saying when.
check_key_to_sink() { # WHAT
    local n
    n=$(sink_keys)
    xdotool key a
    if e2e_poll 3 more_sink_keys "$n" >/dev/null; then
        e2e_pass "$1: the next key goes to the other program"
    else
        e2e_fail "$1: the next key does not reach the other program (active window: $(active_window))"
    fi
}

# The requests recorded for WINDOW (its id in any base) from line FROM of the record on: their times, one a
# line.
request_times() { # WINDOW FROM
    local id
    id=$(printf '0x%08x' "$(($1))")
    tail -n "+$2" "$REQUESTS" | awk -v id="$id" '$1 == "request" && $2 == id { print $4 }'
}
request_lines() { wc -l <"$REQUESTS"; }

# Every request for WINDOW since line FROM carries a time, and none after LATEST (X server time); WHAT says
# whose requests. One or none at all pass.
check_request_times() { # WINDOW FROM LATEST WHAT
    local t bad=
    for t in $(request_times "$1" "$2"); do
        ((t != 0 && ((t - $3) & 0xffffffff) >= 0x80000000 || t == $3)) || bad+=" $t"
    done
    if [[ -z $bad ]]; then
        e2e_pass "$4: the requests for the focus carry no time later than $3 ($(request_times "$1" "$2" | tr '\n' ' '))"
    else
        e2e_fail "$4: requests for the focus with a time of 0 or later than the user's $3:$bad"
    fi
}

# The pid of a vertical ruler process of the binary under test on this display, stopped, other than the
# ones named; none: fails.
held_tesmar() { # KNOWN_PID...
    local p k
    for p in $(pgrep -f -x "$TESMAR_BIN FALSE"); do
        for k in "$@"; do [[ $p == "$k" ]] && continue 2; done
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" || continue
        [[ $(ps -o stat= -p "$p" 2>/dev/null) == T* ]] && echo "$p" && return 0
    done
    return 1
}

e2e_start_x --tray --wm "$WM" --size "${SW}x$SH"
e2e_spawn activations "$TESMAR_ACTIVATIONS"
e2e_poll 10 grep -q '^ready' "$REQUESTS" || e2e_die "the record of the requests for the focus did not start"
start_painted_ruler
check_focus "a started ruler"

# --- The parameters dialog: Enter opens it, Escape closes it --------------------------------------------
xdotool key Return
if dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10); then
    e2e_until 3 takes_keys "$dlg" || true
    # A user's pace: the Escape comes a moment after the dialog shows. Under mutter an Escape within a few
    # milliseconds of it leaves the keys with neither window now and then.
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
    if open_editor 150 1; then
        e2e_until 3 takes_keys "$ED" || true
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
    e2e_until 3 frame_centred "$about" 1 || true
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
    sleep 0.3 # the focus staying put for 300 ms is the behaviour: the window manager would move it at the map
    check_focus "after a show from the icon"
else
    e2e_fail "Скрыть did not hide the ruler to the icon"
fi

# --- The notification area goes away while the user works elsewhere ----------------------------------------
# The ruler comes back by itself then, as nothing else could bring it back; the user did not ask for it, so
# it leaves the focus where the user put it.
e2e_spawn keysink "$TESMAR_KEYSINK" 700 600
sink=$(e2e_poll 10 awk '$1 == "window" { print $2; f = 1 } END { exit !f }' "$SINK_LOG") ||
    e2e_die "the other program opened no window"
e2e_poll 10 is_mapped "$sink" >/dev/null || e2e_die "the other program's window was not mapped"
# The user turns to the ruler once the new window is there and has the focus the window manager gives it at
# its map: a menu that opened while the focus was still on its way would close as the focus arrived.
e2e_until 3 takes_keys "$sink" || true
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_es
if eventually 5 is_unmapped "$win"; then
    work_in_sink || e2e_fail "a key typed after a click into the other program did not reach it"
    from=$(($(request_lines) + 1))
    e2e_stop_pid "$E2E_TRAYER"
    if eventually 10 is_mapped "$win"; then
        e2e_pass "the ruler came back when the notification area went away"
        # The window manager acts on the map, and on a request, in its own time: the ruler's state is
        # looked at once the server has passed on everything so far and a moment more. The focus staying
        # where it is over that moment is the behaviour, so the moment is a fixed one.
        sleep 0.5 # no reaction within 500 ms (see above)
        check_key_to_sink "the ruler back from a notification area gone"
        e2e_eq "$(request_times "$win" "$from" | wc -l)" 0 "requests for the focus of the ruler that came back by itself"
    else
        e2e_fail "the ruler did not come back when the notification area went away"
    fi
    e2e_focus "$win"
else
    e2e_fail "Скрыть did not hide the ruler to the icon"
fi

# --- A ruler the user left for another window -----------------------------------------------------------
e2e_spawn xmessage xmessage -geometry 300x100+40+700 "another program"
other=$(e2e_poll 10 xdotool search --onlyvisible --classname xmessage | head -n 1) || e2e_die "xmessage opened no window"
e2e_geometry "$other"
e2e_click $((GEOM_X + 20)) $((GEOM_Y + 10))
e2e_focus "$other"
e2e_until 3 takes_keys "$other" || true
e2e_geometry "$win"
x0=$GEOM_X
xdotool key Right
sleep 0.5 # no reaction within 500 ms is the behaviour: the ruler would move at once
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
    e2e_until 3 takes_keys "$second" || true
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

# --- Новая линейка, slow to start while the user types elsewhere -------------------------------------------
# A ruler whose "Новая линейка" starts a ruler that holds before it runs (tesmar_holdchild); the user clicks
# into the other program and types; then the new ruler goes on and appears, and the window manager, told
# the time of the user's command, leaves the focus in the other program.
# A build with the address sanitizer wants its runtime loaded first; the preload comes before it.
e2e_spawn tesmar-launcher env LD_PRELOAD="$TESMAR_HOLDCHILD" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$TESMAR_BIN"
launcher=$E2E_LAST_PID
if lwin=$(e2e_poll 30 ruler_of "$launcher" "${LEN}x$THICK"); then
    e2e_poll 5 is_mapped "$lwin" >/dev/null
    e2e_focus "$lwin"
    e2e_geometry "$lwin"
    from=$(($(request_lines) + 1))
    pointer_to $((GEOM_X + 60)) $((GEOM_Y + THICK / 2)) && xdotool click 3
    menu_keys Cyrillic_en
    if held=$(e2e_poll 10 held_tesmar "$pid" "${pid2:-}"); then
        e2e_track "$held" tesmar-held
        work_in_sink || e2e_fail "a key typed into the other program while the new ruler starts did not reach it"
        typed=$(sink_time)
        kill -CONT "$held"
        if third=$(e2e_wait_window "$held" '^Tesmar$' 15); then
            sleep 0.5 # no reaction within 500 ms, as above: the window manager's answer to the map and to a request
            # xfwm4 gives the new window the focus as it maps it, by its startup id, whatever the times (also
            # with its focus-stealing prevention on); where it goes is its own choice there.
            if [[ $WM != xfwm4 ]]; then
                check_key_to_sink "a slow Новая линейка after the user typed elsewhere"
            fi
            check_request_times "$third" "$from" "$typed" "the slow Новая линейка"
        else
            e2e_fail "the held Новая линейка showed no ruler within 15 s"
        fi
        e2e_stop_pid "$held"
    else
        e2e_fail "Новая линейка started no process within 10 s"
    fi
else
    e2e_fail "the ruler that starts held rulers did not come up"
fi
e2e_stop_pid "$launcher"

# --- A launcher's start with startup notification, slow, while the user types elsewhere --------------------
# The user's click (here into the other program) starts the ruler; the launcher announces the launch with
# that click's time; the program is slow to come up and the user types elsewhere meanwhile.
work_in_sink || e2e_fail "a key typed into the other program did not reach it"
clicked=$(awk '$1 == "button" { t = $2 } END { print t }' "$SINK_LOG")
id="focus-launch-$$-0_TIME$clicked"
"$TESMAR_ACTIVATIONS" --announce "$id" tesmar
from=$(($(request_lines) + 1))
# The program stops itself before it runs, and is let go once the user has typed.
e2e_spawn tesmar-launched env DESKTOP_STARTUP_ID="$id" bash -c 'kill -STOP $$ && exec "$@"' _ "$TESMAR_BIN" FALSE
launched=$E2E_LAST_PID
stopped() { [[ $(ps -o stat= -p "$1" 2>/dev/null | cut -c1) == T ]]; } # PID
e2e_until 5 stopped "$launched" ||
    e2e_fail "the launched program did not hold before it ran"
work_in_sink || e2e_fail "a key typed into the other program during the launch did not reach it"
typed=$(sink_time)
kill -CONT "$launched"
if fourth=$(e2e_wait_window "$launched" '^Tesmar$' 15); then
    sleep 0.5 # no reaction within 500 ms, as above
    check_key_to_sink "a slow launch with startup notification after the user typed elsewhere"
    check_request_times "$fourth" "$from" "$clicked" "the launch with startup notification"
else
    e2e_fail "the launched ruler showed no window within 15 s"
fi
e2e_stop_pid "$launched"

# --- The same launch, with nothing done elsewhere since the click: the ruler takes the focus ---------------
e2e_geometry "$sink"
e2e_click $((GEOM_X + 150)) $((GEOM_Y + 50))
clicked=$(awk '$1 == "button" { t = $2 } END { print t }' "$SINK_LOG")
id="focus-launch-$$-1_TIME$clicked"
"$TESMAR_ACTIVATIONS" --announce "$id" tesmar
e2e_spawn tesmar-prompt env DESKTOP_STARTUP_ID="$id" "$TESMAR_BIN"
prompt=$E2E_LAST_PID
if win=$(e2e_poll 30 ruler_of "$prompt" "${LEN}x$THICK"); then
    e2e_poll 5 is_mapped "$win" >/dev/null
    sleep 0.5 # no reaction within 500 ms, as above
    check_focus "a launch with startup notification and nothing done since the click"
else
    e2e_fail "the launched ruler showed no window within 30 s"
fi
e2e_stop_pid "$prompt"

e2e_finish
