#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler keeps its own size and place under the window manager named as the first argument (openbox,
# xfwm4, kwin_x11, mutter, i3): a tiling one floats it rather than tile it. It starts borderless at the
# centre of the screen, follows a drag, the arrow keys and a stretch of its grip, comes back from the icon
# where it was hidden, and keeps its thickness when another program resizes it.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

WM=${1:-openbox}
E2E_NAME="floating_$WM"
E2E_SCREEN_W=1280 E2E_SCREEN_H=1024
SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76 # design: 5670 x 1134 twips

# The ruler's client area is W x H at X,Y.
stands() { e2e_geometry "$win" && [[ "${GEOM_W}x$GEOM_H+$GEOM_X+$GEOM_Y" == "$1" ]]; } # WxH+X+Y
where() { e2e_geometry "$win" && echo "${GEOM_W}x$GEOM_H+$GEOM_X+$GEOM_Y"; }

# How the window manager holds the ruler, where it says: i3 names its layout ("floating border none" for a
# floating window without a frame); the others draw nothing round it (no frame extents).
held() {
    if [[ $WM == i3 ]]; then
        i3-msg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("window") == int(sys.argv[1]):
        print(("floating" if n.get("floating", "").endswith("_on") else "tiled") + " border " + n.get("border", "?"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$win"
    else
        local ext
        ext=$(e2e_frame_extents "$win")
        [[ $ext == none || $ext == 0,0,0,0 ]] && echo "floating border none" || echo "framed $ext"
    fi
}

e2e_start_x --tray --wm "$WM" --size "${SW}x$SH"
start_ruler

# --- Start: its own size, at the centre, without a frame, above the others --------------------------------
cx=$(((SW - LEN) / 2)) cy=$(((SH - THICK) / 2)) # design: centred on the screen
eventually 5 stands "${LEN}x$THICK+$cx+$cy" || true
e2e_eq "$(where)" "${LEN}x$THICK+$cx+$cy" "a new ruler: its own size, centred"
e2e_eq "$(held)" "floating border none" "how the window manager holds it"
e2e_true "the ruler is kept above other windows" e2e_is_above "$win"
e2e_screenshot_painted "$win" start >/dev/null || e2e_fail "the ruler was not painted within 10 s"

# --- Drag, arrows, stretch --------------------------------------------------------------------------------
e2e_drag $((cx + 60)) $((cy + THICK / 2)) 100 50
x=$((cx + 100)) y=$((cy + 50))
eventually 3 stands "${LEN}x$THICK+$x+$y" || true
e2e_eq "$(where)" "${LEN}x$THICK+$x+$y" "after a drag by +100,+50"
e2e_focus "$win"
e2e_keys Right Down # design: 10 pixels a key
x=$((x + 10)) y=$((y + 10))
eventually 3 stands "${LEN}x$THICK+$x+$y" || true
e2e_eq "$(where)" "${LEN}x$THICK+$x+$y" "after Right, Down"
e2e_drag $((x + LEN - 3)) $((y + THICK / 2)) 100 0
len=$((LEN + 100))
eventually 3 stands "${len}x$THICK+$x+$y" || true
e2e_eq "$(where)" "${len}x$THICK+$x+$y" "after stretching the grip by +100"

# --- Hidden to the icon and shown from it: the same place, held the same way ------------------------------
pointer_to $((x + 60)) $((y + THICK / 2)) && xdotool click 3
menu_keys Cyrillic_es # Скрыть
if eventually 5 is_unmapped "$win" && icon=$(e2e_poll 10 tray_icon_of "$pid"); then
    e2e_geometry "$icon"
    e2e_click $((GEOM_X + GEOM_W / 2)) $((GEOM_Y + GEOM_H / 2))
    e2e_true "a click on the icon showed the ruler" eventually 5 is_mapped "$win"
    eventually 3 stands "${len}x$THICK+$x+$y" || true
    e2e_eq "$(where)" "${len}x$THICK+$x+$y" "shown again from the icon"
    e2e_eq "$(held)" "floating border none" "how the window manager holds it when shown again"
else
    e2e_fail "Скрыть did not hide the ruler to the icon"
fi

# --- Resized by another program: the thickness is the ruler's own -----------------------------------------
# Whether the length follows is the window manager's choice (the ruler's size hints hold it); the ruler
# takes whichever it gets.
xdotool windowsize "$win" $((SW - 1)) $((SH - 1))
# Once the ruler is idle again, the window manager's answer and the ruler's own have been handled.
e2e_idle "$pid" "after the resize from outside"
e2e_geometry "$win"
e2e_eq "$GEOM_H" "$THICK" "the thickness after xdotool windowsize $((SW - 1)) $((SH - 1)) (length $GEOM_W)"
e2e_true "the length is the old one or the one asked for, got $GEOM_W" \
    test "$GEOM_W" == "$len" -o "$GEOM_W" == $((SW - 1))

e2e_finish
