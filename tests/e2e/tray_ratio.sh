#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon at the device pixel ratios desktops use: in a tray host whose panel keeps its
# height (trayer, 22 device pixels for an icon), the icon takes a square slot of that height and its picture
# fills it, whether the host was there before the program or came after it.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"


# Checks the icon of the program running as PID at RATIO, then ends the program.
check_icon() { # PID RATIO HOW
    local pid=$1 ratio=$2 how=$3 icon shot extent
    icon=$(e2e_poll 10 tray_icon_of "$pid") || { e2e_fail "at $ratio, $how: no icon in the panel"; return; }
    sleep 0.5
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
