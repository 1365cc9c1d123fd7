# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the scenarios, on top of lib.sh: windows by their map state, the notification icon,
# menus driven from the keyboard, the pointer moved without xdotool's long wait, the dialog's controls found
# by their accessible role and name.

# Moves the pointer to X,Y and waits until it is there. xdotool's own wait (--sync) sits out a long timeout
# when the pointer already stands there, so that case is left out.
pointer_to() { # X Y
    # shellcheck disable=SC2034 # all four are set by getmouselocation
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [[ $X == "$1" && $Y == "$2" ]] || xdotool mousemove --sync "$1" "$2"
}

# The visible window of PID titled Tesmar and sized W x H (the ruler, as opposed to its icon and menus).
ruler_of() { # PID WxH
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^Tesmar$' 2>/dev/null); do
        e2e_geometry "$w" 2>/dev/null || continue
        [[ ${GEOM_W}x$GEOM_H == "$2" ]] && { echo "$w"; return 0; }
    done
    return 1
}

# What a screen reader reads of the program (atspi.py), and the launcher of the accessibility bus.
ATSPI=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py")
ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher

# Prints which of the accessibility pieces is missing, and fails; true, and silent, when none is.
accessibility_missing() {
    if ! command -v dbus-daemon >/dev/null; then
        echo "no dbus-daemon"
    elif [[ ! -x $ATSPI_LAUNCHER ]]; then
        echo "no $ATSPI_LAUNCHER"
    elif ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "no pyatspi for /usr/bin/python3"
    else
        return 1
    fi
}

# A session bus of the scenario's own, and the accessibility bus with its registry on it; the programs
# started afterwards tell assistive technologies everything. Started after the X server and its window
# manager, which keep to a bus of their own. Without the pieces the scenario cannot find the dialog's
# controls at all, so it fails.
start_accessibility_bus() {
    local bus_address bus_pid missing
    if missing=$(accessibility_missing); then
        e2e_die "$missing: the scenario finds controls through AT-SPI" \
            "(scripts/test.sh installs dbus, at-spi2-core and python3-pyatspi)"
    fi
    { read -r bus_address && read -r bus_pid; } < <(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)
    [[ -n ${bus_pid:-} ]] || e2e_die "dbus-daemon did not start"
    e2e_track "$bus_pid" dbus-daemon
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
    e2e_spawn at-spi-bus-launcher "$ATSPI_LAUNCHER" --launch-immediately
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Parks the pointer off the ruler, starts the program, and waits for its LEN x THICK ruler; sets pid and win.
start_ruler() {
    xdotool mousemove 5 $((E2E_SCREEN_H - 5))
    e2e_start_tesmar
    pid=$E2E_LAST_PID
    win=$(e2e_poll 30 ruler_of "$pid" "${LEN}x$THICK") || {
        e2e_describe_windows "$pid"
        e2e_die "no ${LEN}x$THICK ruler titled 'Tesmar' within 30 s"
    }
}

# As start_ruler, then waits for the ruler's first paint and reads where it stands: sets RX and RY (its top
# left corner) and MID (the middle of its thickness), besides GEOM_*.
start_painted_ruler() {
    start_ruler
    e2e_screenshot_painted "$win" start >/dev/null || e2e_fail "the ruler was not painted within 10 s"
    e2e_geometry "$win"
    RX=$GEOM_X RY=$GEOM_Y MID=$((GEOM_Y + THICK / 2))
}

# Counts the lines of text in e2e_pixels output ("x y RRGGBB" lines): runs of rows that hold a pixel darker
# than 100, where a gap of up to 3 rows (between a letter and the underline of an access key) is no break.
text_lines() {
    awk 'function hex(s, i, v) {
             v = 0
             for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
             return v
         }
         (hex(substr($3, 1, 2)) + hex(substr($3, 3, 2)) + hex(substr($3, 5, 2))) / 3 < 100 {
             ink[$2] = 1
             if ($2 > last) last = $2
         }
         END {
             prev = -10
             for (y = 0; y <= last; y++) if (y in ink) { if (y - prev > 4) n++; prev = y }
             print n + 0
         }'
}

# e2e_poll without its output: for a check that only wants the verdict.
eventually() { e2e_poll "$@" >/dev/null; } # SECONDS COMMAND [ARG...]

gone() { ! e2e_alive "$1"; } # PID

# Places a mark as a user does, the pointer already over the ruler's band: Shift held, a move to X,Y,
# a click there, Shift let go.
shift_click_at() { # X Y
    xdotool keydown shift
    click_at "$1" "$2"
    xdotool keyup shift
}

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }'; } # WINDOW

# True while a pop-up menu, whoever shows it, is on the screen: a visible override-redirect window larger
# than a tooltip's corner or a window manager's 1 x 1 helpers.
a_menu_shown() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        e2e_geometry "$w" 2>/dev/null && ((GEOM_W > 40 && GEOM_H > 40)) && return 0
    done
    return 1
}

# Types KEYs into the pop-up menu on the screen, once one is shown. A menu takes keys once it has grabbed
# the keyboard, a moment after it maps, which nothing outside it shows; access
# letters outside the keyboard map are typed through a keycode xdotool maps for the moment, which wants a
# little time between keys and after the last. Those pauses are the pace the keys need, not waits for a
# state; the caller waits for what the keys bring.
menu_keys() { # KEY...
    eventually 5 a_menu_shown || true
    sleep 0.3 # the keyboard grab after the map (see above)
    xdotool key --delay 120 "$@"
    sleep 0.4 # the keycode mapped for the moment (see above)
}

# Waits up to SECONDS for the pid to end and sets RC to its exit status; fails if it still runs. Not for a
# command substitution: only this shell itself can wait for its child.
exit_status() { # PID SECONDS
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        e2e_alive "$1" || break
        sleep 0.05
    done
    e2e_alive "$1" && return 1
    RC=0
    wait "$1" || RC=$?
}

is_mapped() { [[ $(map_state "$1") == IsViewable ]]; } # WINDOW

is_unmapped() { [[ $(map_state "$1") == IsUnMapped ]]; } # WINDOW

# The ids (decimal) of the windows named Tesmar embedded in the tray host's panel, whatever their depth.
tray_icons() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '
        /"panel": \("panel" "trayer"\)/ { match($0, /^ */); depth = RLENGTH; inside = 1; next }
        inside && /0x[0-9a-f]+ / { match($0, /^ */); if (RLENGTH <= depth) inside = 0 }
        inside && /"Tesmar":/ { print $1 }'); do
        echo $((id))
    done
}

# The icon of PID in the panel; fails while there is none.
tray_icon_of() { # PID
    local w
    for w in $(tray_icons); do
        [[ $(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $3 }') == "$1" ]] && { echo "$w"; return 0; }
    done
    return 1
}

no_tray_icon_of() { ! tray_icon_of "$1" >/dev/null; } # PID

# The pop-up menu PID shows: its one override-redirect window, where the ruler is managed and the icon
# embedded. A count of its windows would take an icon that comes late for the menu.
menu_of() { # PID
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
    done
    return 1
}

# --- The parameters dialog ---------------------------------------------------------------------------

# Sets CONTROL_X CONTROL_Y CONTROL_W CONTROL_H: where the control of ROLE named NAME in the dialog stands
# on the screen, found as a screen reader finds it. A dialog's controls come onto the accessibility bus a
# moment after its window maps, so they are waited for; without the control nothing after can make sense.
control_extents() { # DIALOG ROLE NAME
    local title pid at
    if ! title=$(e2e_title "$1") || ! pid=$(xdotool getwindowpid "$1") || ! e2e_geometry "$1"; then
        e2e_die "no window $1 to find '$3' in"
    fi
    local find=("${ATSPI[@]}" extents "$pid" "$title" "$2" "$3" "$GEOM_X" "$GEOM_Y" "$GEOM_W" "$GEOM_H")
    at=$(e2e_poll 10 "${find[@]}") || e2e_die "AT-SPI shows no $2 '$3' in '$title' within 10 s: $("${find[@]}" 2>&1)"
    read -r CONTROL_X CONTROL_Y CONTROL_W CONTROL_H <<<"$at"
}

# Sets POINT_X POINT_Y: the middle of the control of ROLE named NAME in the dialog.
control_point() { # DIALOG ROLE NAME
    control_extents "$@"
    POINT_X=$((CONTROL_X + CONTROL_W / 2)) POINT_Y=$((CONTROL_Y + CONTROL_H / 2))
}

# Clicks the middle of the control of ROLE named NAME in the dialog, as e2e_click.
click_control() { # DIALOG ROLE NAME
    control_point "$@"
    e2e_click "$POINT_X" "$POINT_Y"
}

# The size and position boxes Text1 0..3, by the captions of their rows, which name them.
BOX_NAMES=("Ширина" "Высота" "Левый край" "Верхний край")

box_point() { control_point "$1" text "${BOX_NAMES[$2]}"; } # DIALOG INDEX

# Prints the text of box INDEX: a click into it, all of it selected and copied, the clipboard read back.
box_text() { # DIALOG INDEX
    box_point "$1" "$2"
    click_at "$POINT_X" "$POINT_Y"
    xdotool key --delay 50 ctrl+a ctrl+c
    # The program takes the clipboard as it handles the copy, out of step with this reader, and may own it
    # already from the box before: nothing to wait on tells the new copy from the old one.
    sleep 0.2
    "$TESMAR_SELECTION"
}

# Replaces the text of box INDEX by TEXT, typed.
box_type() { # DIALOG INDEX TEXT
    box_point "$1" "$2"
    click_at "$POINT_X" "$POINT_Y"
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$3"
}

click_apply() { click_control "$1" "push button" "Применить"; } # DIALOG

# --- Monitors --------------------------------------------------------------------------------------------

# Splits the screen into two monitors side by side, the primary on the left or on the right. The primary
# takes the screen's output, which retires the monitor the server made for that output.
split_monitors() { # left|right
    local half=$((E2E_SCREEN_W / 2)) primary_x=0 other_x
    local size="$half/508x$E2E_SCREEN_H/286" # width/mm x height/mm: 96 DPI
    other_x=$half
    [[ $1 == right ]] && primary_x=$half other_x=0
    xrandr --setmonitor '*P' "$size+$primary_x+0" screen >/dev/null && xrandr --setmonitor S "$size+$other_x+0" none >/dev/null ||
        e2e_die "xrandr could not split the screen"
    e2e_log "monitors: $(xrandr --listmonitors | tr '\n' ' ')"
}

# --- Clicks, the icon and the screen, shared by the scenarios ------------------------------------------

# True if the window carries both hints that keep it off the taskbar and the pager.
skips_taskbar() { # WINDOW
    local state
    state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]]
}

# Clicks at X,Y: BUTTON (1 by default), or a double click with "double"; each call a press of its own, as
# e2e_click's, but without xdotool's long wait where the pointer already stands.
click_at() { # X Y [BUTTON|double]
    pointer_to "$1" "$2"
    e2e_click_pace
    case ${3:-1} in
    double) xdotool click --repeat 2 --delay 80 1 ;;
    *) xdotool click "${3:-1}" ;;
    esac
    E2E_LAST_CLICK_US=${EPOCHREALTIME/./}
}

# Clicks the middle of a window, as click_at.
click_window() { # WINDOW [BUTTON|double]
    e2e_geometry "$1" || return 1
    click_at $((GEOM_X + GEOM_W / 2)) $((GEOM_Y + GEOM_H / 2)) "${2:-1}"
}

# Clicks the middle of the program's notification icon ($icon), as click_at.
click_icon() { click_window "$icon" "${1:-1}"; } # [BUTTON|double]

# Waits for the icon of the program $pid in the tray host's panel and sets icon; without one nothing after
# can make sense.
wait_icon() { # [SECONDS]
    icon=$(e2e_poll "${1:-10}" tray_icon_of "$pid") ||
        e2e_die "no icon of the program in the tray host's panel within ${1:-10} s"
}

# Pixel columns (from the ruler's left edge, RX) where the ruler's middle row (MID) of a screenshot is pure
# red, space-separated: the mark lines, and the pending one.
red_columns() { # FILE
    e2e_pixels "$1" "$RX" "$MID" "$LEN" 1 | awk '$3 == "ff0000" { printf "%s%d", sep, $1; sep = " " }'
}

# Waits until the red columns read EXPECTED (a screenshot $E2E_TMP/NAME.png per try, up to 3 s); prints
# the last reading, for the caller's check.
red_columns_settle() { # NAME EXPECTED
    local shot cols t_end=$((${EPOCHREALTIME/./} + 3000000))
    while :; do
        shot=$(e2e_screenshot "$1")
        cols=$(red_columns "$shot")
        [[ $cols == "$2" ]] || ((${EPOCHREALTIME/./} >= t_end)) && break
        sleep 0.1
    done
    printf '%s\n' "$cols"
}

# The bounding box "WxH+X+Y" of what differs between two screenshots (width 0 where nothing does), within
# the W x H block at X,Y when given.
changed_area() { # BEFORE AFTER [W H X Y]
    local crop=()
    (($# == 6)) && crop=(-crop "$3x$4+$5+$6" +repage)
    "$E2E_CONVERT" "$1" "$2" -compose difference -composite "${crop[@]}" -threshold 0 -format '%@' info: 2>/dev/null
}

# Takes screenshots into $E2E_TMP/NAME.png until two in a row are the same, up to SECONDS (default 3): the
# screen holds still, no repaint pending. Prints the path of the last one.
screen_settles() { # NAME [SECONDS]
    local prev cur t_end=$((${EPOCHREALTIME/./} + ${2:-3} * 1000000))
    prev=$(e2e_screenshot "$1-prev")
    while :; do
        cur=$(e2e_screenshot "$1")
        [[ $(changed_area "$prev" "$cur") == 0x0* ]] && break
        ((${EPOCHREALTIME/./} < t_end)) || { echo "the screen did not hold still within ${2:-3} s" >&2; break; }
        cp "$cur" "$prev"
    done
    printf '%s\n' "$cur"
}

desktop_is() { [[ $(xprop -root _NET_DESKTOP_GEOMETRY) == *"= $1" ]]; } # "W, H"

# Sets the screen's size and waits until the window manager has taken it in (its desktop geometry says so).
screen_size() { # WxH
    xrandr -s "$1" || e2e_die "xrandr could not set the screen to $1"
    eventually 10 desktop_is "${1%x*}, ${1#*x}" || e2e_fail "the window manager did not take in the screen of $1"
}

# The window stands still: the same place twice, 0.3 s apart. Standing still is a span of time, so the
# pause is the measurement; poll it (eventually) to wait for a window to come to rest.
stands_still() { # WINDOW
    e2e_geometry "$1" || return 1
    local at="$GEOM_X,$GEOM_Y"
    sleep 0.3 # the span over which the window must not move (see above)
    e2e_geometry "$1" && [[ "$GEOM_X,$GEOM_Y" == "$at" ]]
}

is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; } # WINDOW

# Rests the pointer 1 px right of the mark at COLUMN (from RX), where its readout shows, and double-clicks
# there; sets ED to the editor titled for mark N once it is shown, and fails without one.
open_editor() { # COLUMN N
    click_at $((RX + $1 + 1)) "$MID" double
    ED=$(e2e_wait_window "$pid" "^Метка $2\$" 10)
}

# The window's frame (FRAME_*, set) is centred on the screen, its centre within TOLERANCE pixels of the
# screen's: where the window manager places a box it centres, once it has put its frame round it.
frame_centred() { # WINDOW TOLERANCE
    e2e_frame_geometry "$1" && (((2 * FRAME_X + FRAME_W - E2E_SCREEN_W) ** 2 <= 4 * $2 ** 2 &&
        (2 * FRAME_Y + FRAME_H - E2E_SCREEN_H) ** 2 <= 4 * $2 ** 2))
}

# The window takes the keys: the window manager has made it the active window and the X server gives it
# the input focus (the two come one after the other, in either order).
takes_keys() { is_active "$1" && [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; } # WINDOW
