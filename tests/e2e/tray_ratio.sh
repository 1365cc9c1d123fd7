#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon at the device pixel ratios desktops use: in a tray host whose panel keeps its
# height (trayer, 22 device pixels for an icon), the icon takes a square slot of that height and its picture
# fills it, whether the host was there before the program or came after it.
#
# With "resize RATIO": the icon at RATIO stays in its slot through changes of the screen's size (1920 x 1080
# to 800 x 600 and back), where its window stands at the slot's origin at its size, and a left click on it
# still hides the ruler and brings it back.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"


# Checks the icon of the program running as PID at RATIO, then ends the program.
check_icon() { # PID RATIO HOW
    local pid=$1 ratio=$2 how=$3 icon shot extent
    icon=$(e2e_poll 10 tray_icon_of "$pid") || { e2e_fail "at $ratio, $how: no icon in the panel"; return; }
    # The host sizes the slot after it embeds the icon, and the program then paints into it.
    e2e_until 5 icon_drawn "$icon" || true
    e2e_geometry "$icon"
    # 22 device pixels are 14.67 logical ones at 1.5; the window is a whole number of them, 15.
    e2e_near "$GEOM_W" 22 1 "at $ratio, $how: icon slot width"
    e2e_near "$GEOM_H" 22 1 "at $ratio, $how: icon slot height"
    shot=$(e2e_screenshot "icon-$ratio-${how// /_}")
    # The picture is a rounded square on the panel's background: what differs from the slot's corner.
    extent=$("$E2E_CONVERT" "$shot" -crop "${GEOM_W}x$GEOM_H+$GEOM_X+$GEOM_Y" +repage -fuzz 8% -trim \
        -format '%w %h' info:)
    read -r pw ph <<<"$extent"
    e2e_true "at $ratio, $how: the picture fills the slot (${pw}x$ph of ${GEOM_W}x$GEOM_H)" \
        test "$pw" -ge $((GEOM_W - 3)) -a "$ph" -ge $((GEOM_H - 3))
    e2e_stop_pid "$pid"
}

# The icon's slot is 22 x 22 (within a pixel) and its picture fills it (within 3 pixels).
icon_drawn() { # WINDOW
    local pw ph
    e2e_geometry "$1" && (((GEOM_W - 22) ** 2 <= 1 && (GEOM_H - 22) ** 2 <= 1)) || return 1
    read -r pw ph < <("$E2E_CONVERT" "$(e2e_screenshot icon-drawn)" -crop "${GEOM_W}x$GEOM_H+$GEOM_X+$GEOM_Y" +repage \
        -fuzz 8% -trim -format '%w %h' info:)
    ((pw >= GEOM_W - 3 && ph >= GEOM_H - 3))
}

# The icon window's place inside the window it is embedded in, and its size: "X,Y WxH".
placed_in_slot() { # WINDOW
    local info
    info=$(xwininfo -id "$1") || return 1
    awk '/Relative upper-left X:/ { x = $4 } /Relative upper-left Y:/ { y = $4 }
         /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { printf "%s,%s %sx%s\n", x, y, w, h }' <<<"$info"
}

# The icon has stood at PLACE for 0.5 s (the host and Qt may still move it after a screen change).
stays_placed() { # WINDOW PLACE
    [[ $(placed_in_slot "$1") == "$2" ]] || return 1
    sleep 0.5 # the span over which it must not move: poll this to wait for the icon to come to rest
    [[ $(placed_in_slot "$1") == "$2" ]]
}

# The visible window of PID titled Tesmar within a pixel of W x H: the ruler (a window manager that keeps to
# Qt's size steps gives a 567-pixel window at 1.5 one pixel less).
ruler_near() { # PID W H
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^Tesmar$' 2>/dev/null); do
        e2e_geometry "$w" 2>/dev/null || continue
        ((GEOM_W >= $2 - 1 && GEOM_W <= $2 && GEOM_H >= $3 - 1 && GEOM_H <= $3)) && { echo "$w"; return 0; }
    done
    return 1
}

# Left clicks the middle of the icon; the ruler is then mapped (shown) or unmapped (hidden).
click_icon_expect() { # ICON RULER shown|hidden WHAT
    click_window "$1" || { e2e_fail "$4: the icon is gone"; return; }
    if [[ $3 == hidden ]]; then
        e2e_true "$4: a left click on the icon hid the ruler" eventually 5 is_unmapped "$2"
    else
        e2e_true "$4: a left click on the icon showed the ruler" eventually 5 is_mapped "$2"
    fi
}

resize_scenario() { # RATIO
    local ratio=$1 icon win place size
    command -v xrandr >/dev/null || e2e_die "xrandr is not installed"
    e2e_start_x --tray --size 1920x1080
    xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen 800x600 ||
        e2e_die "xrandr could not add the mode 800x600"
    xdotool mousemove 5 $((E2E_SCREEN_H - 5))
    # 378 x 76 logical pixels at 1, 567 x 114 at 1.5, 756 x 152 at 2.
    size=$(awk -v r="$ratio" 'BEGIN { printf "%d %d", 378 * r, 76 * r }')
    QT_SCALE_FACTOR=$ratio e2e_start_tesmar
    win=$(e2e_poll 30 ruler_near "$E2E_LAST_PID" $size) || {
        e2e_describe_windows "$E2E_LAST_PID"
        e2e_die "no $size ruler at ratio $ratio within 30 s"
    }
    icon=$(e2e_poll 10 tray_icon_of "$E2E_LAST_PID") || e2e_die "at $ratio: no icon in the panel"
    eventually 10 stays_placed "$icon" "$(placed_in_slot "$icon")" || true
    place=$(placed_in_slot "$icon")
    e2e_true "at $ratio: the icon stands at its slot's origin ($place)" test "${place%% *}" = 0,0
    click_icon_expect "$icon" "$win" hidden "at $ratio, before any screen change"
    click_icon_expect "$icon" "$win" shown "at $ratio, before any screen change"
    for to in 800x600 1920x1080 800x600; do
        screen_size "$to"
        eventually 10 stays_placed "$icon" "$place" || true
        e2e_eq "$(placed_in_slot "$icon")" "$place" "at $ratio, the screen at $to: the icon's place in its slot and its size"
    done
    e2e_screenshot "icon-$ratio-800x600" >/dev/null
    click_icon_expect "$icon" "$win" hidden "at $ratio, the screen at 800x600"
    click_icon_expect "$icon" "$win" shown "at $ratio, the screen at 800x600"
    e2e_finish
}

if [[ ${1:-} == resize ]]; then
    resize_scenario "${2:?resize wants a ratio}"
fi

e2e_start_x
xdotool mousemove 5 $((E2E_SCREEN_H - 5))

# The host comes after the program: Qt makes the icon's window only then.
QT_SCALE_FACTOR=2 e2e_start_tesmar
pid=$E2E_LAST_PID
e2e_poll 30 ruler_of "$pid" 756x152 >/dev/null || e2e_die "no 756x152 ruler at ratio 2 within 30 s"
e2e_start_trayer
check_icon "$pid" 2 "host started after"

for ratio in 1.5 2; do
    QT_SCALE_FACTOR=$ratio e2e_start_tesmar
    check_icon "$E2E_LAST_PID" "$ratio" "host running"
done

e2e_finish
