#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler's frame at the device pixel ratios desktops use, on a real X server: whatever size the server
# gives the window (at 1.5 it may be a device pixel less than the logical size times the ratio), the frame's
# right line fills the window's last column and its bottom line the last row, in both orientations. At 2 the
# About box stands centred by its frame, whose widths the window manager gives in device pixels.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Counts the pixels of a screenshot's W x H block at X,Y darker than 60.
dark_pixels() { # FILE X Y W H
    local n=0 c
    while read -r _ _ c; do (($(e2e_luma "$c") < 60)) && n=$((n + 1)); done < <(e2e_pixels "$@")
    echo "$n"
}

e2e_start_x
for ratio in 1.25 1.5 2; do
    for style in horizontal vertical; do
        args=()
        [[ $style == vertical ]] && args=(FALSE)
        xdotool mousemove 5 $((E2E_SCREEN_H - 5))
        QT_SCALE_FACTOR=$ratio e2e_start_tesmar "${args[@]}"
        pid=$E2E_LAST_PID
        win=$(e2e_wait_window "$pid" '^Tesmar$' 30) || e2e_die "at $ratio, $style: no window titled 'Tesmar'"
        shot=$(e2e_screenshot_painted "$win" "frame-$ratio-$style") || e2e_fail "at $ratio, $style: not painted"
        e2e_geometry "$win"
        what="at $ratio, $style ruler of ${GEOM_W}x$GEOM_H"
        e2e_eq "$(dark_pixels "$shot" $((GEOM_X + GEOM_W - 1)) "$GEOM_Y" 1 "$GEOM_H")" "$GEOM_H" \
            "$what: dark pixels in the last column"
        e2e_eq "$(dark_pixels "$shot" "$GEOM_X" $((GEOM_Y + GEOM_H - 1)) "$GEOM_W" 1)" "$GEOM_W" \
            "$what: dark pixels in the last row"
        if [[ $ratio == 2 && $style == horizontal ]]; then
            # The ruler's menu: Очистить, Новая линейка, Горизонтальная, Вертикальная, Параметры...,
            # О Программе...
            pointer_to $((GEOM_X + GEOM_W / 4)) $((GEOM_Y + GEOM_H / 2)) && xdotool click 3
            menu_keys Cyrillic_o Cyrillic_o Return
            if about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10); then
                # Within 2 device pixels: the box is centred in logical pixels. The window manager may
                # place it first and the program correct it after the map.
                e2e_until 3 frame_centred "$about" 2 || true
                e2e_frame_geometry "$about"
                e2e_near $((FRAME_X + FRAME_W / 2)) $((E2E_SCREEN_W / 2)) 2 \
                    "at 2, the About box's frame centre x (frame ${FRAME_W}x$FRAME_H+$FRAME_X+$FRAME_Y)"
                e2e_near $((FRAME_Y + FRAME_H / 2)) $((E2E_SCREEN_H / 2)) 2 "at 2, the About box's frame centre y"
                xdotool key Return
            else
                e2e_fail "at 2: О Программе... opened no About box"
            fi
        fi
        e2e_stop_pid "$pid"
    done
done
e2e_finish
