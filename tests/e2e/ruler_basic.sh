#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler as a user first meets it: it opens centred, borderless and on top with its scale drawn; it is
# opens the parameters dialog with Enter and closes it with Escape, is dragged by its body, stretched by its
# end grip (and not below its least length), nudged with the arrow keys; a Return sent to it by XSendEvent
# opens the dialog as well, and then the program sits idle; started with FALSE it stands upright.
#
# Numbers marked "design" come from the ruler's design (15 twips per pixel at 96 DPI); the rest is how the
# harness drives the window.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76 # design: 5670 x 1134 twips

e2e_start_x --tray
xdotool mousemove 5 $((SH - 5)) # park the pointer off the ruler

e2e_start_tesmar
pid=$E2E_LAST_PID
win=$(e2e_wait_window "$pid" '^Tesmar$' 30) || {
    e2e_describe_windows "$pid"
    e2e_die "no visible window titled 'Tesmar' within 30 s"
}

# --- Placement and window kind --------------------------------------------------------------------------
e2e_geometry "$win"
e2e_eq "${GEOM_W}x${GEOM_H}" "${LEN}x${THICK}" "size of a new horizontal ruler" # design
e2e_near "$GEOM_X" $(((SW - LEN) / 2)) 1 "x of a new ruler, centred on the screen"   # design
e2e_near "$GEOM_Y" $(((SH - THICK) / 2)) 1 "y of a new ruler, centred on the screen" # design
e2e_eq "$(e2e_frame_extents "$win")" "0,0,0,0" "window manager frame round the ruler (none: borderless)" # design
e2e_true "the ruler is kept above other windows" e2e_is_above "$win"                                     # design

# --- The scale ------------------------------------------------------------------------------------------
# Ticks stand on the top and the bottom edge (mirrored), counted from the left edge: a major one every
# 567 twips (37.8 px), 240 twips (16 px) long; minor ones every 56.7 twips (3.78 px), 80 twips (5 px) long,
# the middle one of each nine 160 twips (~11 px). Rows 2, 8 and 13 from each edge tell the three lengths
# apart; a tick is looked for in the three columns round its exact position, which leaves it free to be
# rounded either way or antialiased. All of this is design.
shot=$(e2e_screenshot_painted "$win" start) || e2e_fail "the ruler was not painted within 10 s"
e2e_read_block "$shot" "$GEOM_X" "$GEOM_Y" "$LEN" "$THICK"
DARK=96
bad_major="" bad_middle="" bad_minor="" bad_gap=""
tick_at() { # POSITION_PX_TIMES_100 ROW -> dark in the columns round it, ROW from the top edge or mirrored
    local c=$(($1 / 100 - 1)) row=$2
    e2e_block_dark "$c" "$row" 3 1 "$DARK" && e2e_block_dark "$c" $((THICK - 1 - row)) 3 1 "$DARK"
}
no_tick_at() { # POSITION_PX_TIMES_100 ROW -> light in the columns round it at both edges
    local c=$(($1 / 100 - 1)) row=$2
    ! e2e_block_dark "$c" "$row" 3 1 "$DARK" && ! e2e_block_dark "$c" $((THICK - 1 - row)) 3 1 "$DARK"
}
for k in 1 2 3 4 5 6 7 8 9; do
    major=$((k * 3780)) # hundredths of a pixel: 567 twips = 37.80 px
    { tick_at $major 2 && tick_at $major 13; } || bad_major+=" $((major / 100))"
    middle=$((major + 1890))
    if ((middle / 100 < LEN - 8)); then
        { tick_at $middle 2 && tick_at $middle 8 && no_tick_at $middle 13; } || bad_middle+=" $((middle / 100))"
    fi
    for j in 1 2 3 4 6 7 8 9; do
        minor=$((major + j * 378))
        ((minor / 100 < LEN - 8)) || continue
        { tick_at $minor 2 && no_tick_at $minor 8; } || bad_minor+=" $((minor / 100))"
    done
    # Halfway between the first two minor ticks nothing is drawn at any height near the edges.
    gap=$(((major + 567) / 100))
    { ! e2e_block_dark "$gap" 1 1 14 "$DARK" && ! e2e_block_dark "$gap" $((THICK - 15)) 1 14 "$DARK"; } ||
        bad_gap+=" $gap"
done
e2e_eq "${bad_major:- none}" " none" "major ticks (16 px) missing at x ="
e2e_eq "${bad_middle:- none}" " none" "middle minor ticks (11 px) wrong at x ="
e2e_eq "${bad_minor:- none}" " none" "minor ticks (5 px) wrong at x ="
e2e_eq "${bad_gap:- none}" " none" "stray ink between minor ticks at x ="
bg=${PIX["$(((3780 + 567) / 100)),4"]}
r=$((16#${bg:0:2})) g=$((16#${bg:2:2})) b=$((16#${bg:4:2}))
grey() { (((r - g) ** 2 <= 36 && (g - b) ** 2 <= 36 && r >= 190 && r <= 250)); }
e2e_true "background is a light grey (the button colour), got #$bg" grey

# --- Enter opens the parameters dialog just under the ruler, Escape closes it ----------------------------
# It is placed under the ruler as the ruler starts, so this comes before the ruler is moved.
e2e_focus "$win"
rx=$GEOM_X ry=$GEOM_Y
e2e_keys Return
if dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10); then
    e2e_pass "Enter opened 'Параметры линейки'"
    e2e_frame_geometry "$dlg"
    e2e_near "$FRAME_X" "$rx" 1 "dialog frame left, aligned with the ruler"                    # design
    e2e_near "$FRAME_Y" $((ry + THICK + 7)) 1 "dialog frame top, 100 twips under the ruler" # design
    e2e_focus "$dlg"
    e2e_keys Escape
    e2e_true "Escape closed the dialog" e2e_poll 5 e2e_no_window "$pid" '^Параметры линейки$'
else
    e2e_describe_windows "$pid"
    e2e_fail "Enter did not open a window titled 'Параметры линейки'"
fi
e2e_geometry "$win"

# --- Dragging the body ----------------------------------------------------------------------------------
x0=$GEOM_X y0=$GEOM_Y
e2e_drag $((x0 + 60)) $((y0 + THICK / 2)) 100 50
e2e_settle "$win" $((x0 + 100)) $((y0 + 50)) "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$((x0 + 100)),$((y0 + 50))" "position after dragging the body by +100,+50"
e2e_eq "${GEOM_W}x${GEOM_H}" "${LEN}x${THICK}" "size after dragging the body"

# --- Stretching by the end grip (the last ~7 px) --------------------------------------------------------
x0=$GEOM_X y0=$GEOM_Y
e2e_drag $((x0 + LEN - 3)) $((y0 + THICK / 2)) 100 0
e2e_settle "$win" "$x0" "$y0" $((LEN + 100)) "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y ${GEOM_W}x${GEOM_H}" "$x0,$y0 $((LEN + 100))x$THICK" "after stretching the end grip by +100"
e2e_drag $((x0 + GEOM_W - 3)) $((y0 + THICK / 2)) -200 0
e2e_settle "$win" "$x0" "$y0" "$LEN" "$THICK" 0 10 || true
e2e_eq "$GEOM_X,$GEOM_Y ${GEOM_W}x${GEOM_H}" "$x0,$y0 ${LEN}x$THICK" \
    "after shrinking it by 200 it snaps back to its least length" # design

# --- Keyboard: arrows move by 10 px, Ctrl+arrows by 1 px (design) ---------------------------------------
e2e_focus "$win"
x0=$GEOM_X y0=$GEOM_Y
e2e_keys Right Down
e2e_settle "$win" $((x0 + 10)) $((y0 + 10)) "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$((x0 + 10)),$((y0 + 10))" "position after Right, Down"
e2e_keys ctrl+Left ctrl+Up
e2e_settle "$win" $((x0 + 9)) $((y0 + 9)) "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$((x0 + 9)),$((y0 + 9))" "position after Ctrl+Left, Ctrl+Up"

# --- Return sent to the ruler by XSendEvent opens the dialog, and then nothing runs ----------------------
# xdotool key --window sends a key by XSendEvent only to a window that does not hold the focus; to the one
# that does, it goes through XTEST, key by key. So the focus goes to the root window first. (Had the ruler
# held it, the press would have gone through XTEST and opened the dialog, which takes the focus, and the
# release then by XSendEvent, past the X server: the server would hold Return down and repeat it into the
# dialog 25 times a second, for as long as no other key is pressed.)
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool windowfocus "$root"
ruler_unfocused() { [[ $(xdotool getwindowfocus 2>/dev/null) != "$((win))" ]]; }
e2e_until 2 ruler_unfocused || true
xdotool key --window "$win" Return
if dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10); then
    e2e_pass "a Return sent to the ruler by XSendEvent opened 'Параметры линейки'"
    e2e_idle "$pid" "after a Return sent to the ruler by XSendEvent"
    e2e_focus "$dlg"
    e2e_keys Escape
    e2e_true "Escape closed the dialog again" e2e_poll 5 e2e_no_window "$pid" '^Параметры линейки$'
else
    e2e_describe_windows "$pid"
    e2e_fail "a Return sent to the ruler by XSendEvent did not open 'Параметры линейки'"
fi

# --- Started with FALSE: an upright ruler, centred --------------------------------------------------------
e2e_stop_pid "$pid"
export HOME="$E2E_TMP/home2" XDG_CONFIG_HOME="$E2E_TMP/config2"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
e2e_start_tesmar FALSE
pid=$E2E_LAST_PID
if win=$(e2e_wait_window "$pid" '^Tesmar$' 30); then
    e2e_geometry "$win"
    e2e_eq "${GEOM_W}x${GEOM_H}" "${THICK}x${LEN}" "size of a ruler started with FALSE"      # design
    e2e_near "$GEOM_X" $(((SW - THICK) / 2)) 1 "x of the upright ruler, centred"           # design
    e2e_near "$GEOM_Y" $(((SH - LEN) / 2)) 1 "y of the upright ruler, centred"             # design
    e2e_idle "$pid" "after start-up upright"
else
    e2e_describe_windows "$pid"
    e2e_fail "started with FALSE: no visible window titled 'Tesmar' within 30 s"
fi

e2e_finish
