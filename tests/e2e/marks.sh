#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Marks and the ruler's menu as a user works them: Shift and clicks fix red marks while the pending one
# follows the pointer inside the band, releasing Shift drops it; resting just right of a mark shows its
# readout on the bottom edge, a double click there opens the mark editor, which moves the mark (OK) or
# leaves it (Escape); the parameters dialog lists the marks, and a click on a row shows that mark and
# Delete removes it; the right-click menu clears them; quick, close Shift-clicks each leave a mark, though
# Qt pairs them into double-clicks; the menu starts a second, upright ruler in a process of its own, shows
# the About box and ends the program.
#
# Numbers marked "design" come from the ruler's design (15 twips per pixel at 96 DPI, 567 twips per cm).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76

e2e_start_x --tray
start_accessibility_bus
start_painted_ruler

# --- Placing marks with Shift ---------------------------------------------------------------------------
# The band is the ruler less 200 twips (13.3 px) at each long edge (design).
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
xdotool keydown shift
pointer_to $((RX + 150)) "$MID"
e2e_eq "$(red_columns_settle pending "150")" "150" "red line follows the pointer to x=150 while Shift is held"
xdotool click 1
pointer_to $((RX + 250)) "$MID"
e2e_eq "$(red_columns_settle fixed1 "150 250")" "150 250" \
    "after a click the mark stays at 150 and a new pending one follows to 250"
xdotool click 1
pointer_to $((RX + 300)) $((RY + 5))
e2e_eq "$(red_columns_settle offband "150 250")" "150 250" "5 px from the top edge (outside the band) no pending line"
pointer_to $((RX + 320)) "$MID"
e2e_eq "$(red_columns_settle reenter "150 250 320")" "150 250 320" \
    "back inside the band with Shift still down a pending line follows again"
xdotool keyup shift
e2e_eq "$(red_columns_settle released "150 250")" "150 250" "releasing Shift drops the pending line, keeps the two marks"

# --- Readout --------------------------------------------------------------------------------------------
# 1..15 twips (here 1 px) right of a mark line the readout shows on the bottom edge, starting at the line.
# The screen after a move, and how it differs from $before: sets shot and bbox; true once it differs.
screen_differs() { # NAME
    shot=$(e2e_screenshot "$1")
    bbox=$(changed_area "$before" "$shot")
    [[ ${bbox%%x*} != 0 ]]
}
pointer_to $((RX + 200)) "$MID"
before=$(screen_settles no_readout)
pointer_to $((RX + 151)) "$MID"
e2e_wait_until 3 "resting 1 px right of the mark at 150 changed the ruler" screen_differs readout || true
read -r bw bh bx by < <(tr 'x+' '  ' <<<"$bbox")
if ((bw > 1 && bw < LEN)); then
    e2e_near $((bx - RX)) 150 1 "readout box starts at the mark's line (x from the ruler's left)"
    e2e_eq $((by + bh)) $((RY + THICK)) "readout box stands on the ruler's bottom edge (its bottom y)"
    e2e_true "readout box size ${bw}x$bh: wider than a digit, within the lower half" \
        test "$bh" -gt 8 -a "$bh" -lt $((THICK / 2)) -a "$bw" -gt 12
else
    e2e_fail "resting 1 px right of the mark at 150 showed no readout (changed area: $bbox)"
fi
pointer_to $((RX + 160)) "$MID"
screen_same() { ! screen_differs "$1"; } # NAME
e2e_wait_until 3 "10 px right of the mark the readout is gone (the ruler as before it showed)" screen_same readout_gone ||
    e2e_log "changed area: $bbox"

# --- Mark editor ----------------------------------------------------------------------------------------
# The editor opens just above the ruler, its frame's left edge at the mark: opened (open_editor) and placed
# by the window manager, that is where it stands.
editor_placed() { # COLUMN
    e2e_frame_geometry "$ED" && ((FRAME_Y + FRAME_H == RY && (FRAME_X - RX - $1) ** 2 <= 1))
}
open_placed_editor() { # COLUMN N
    open_editor "$1" "$2" || return 1
    eventually 3 editor_placed "$1" || true
    e2e_frame_geometry "$ED"
    e2e_near $((FRAME_X - RX)) "$1" 1 "editor's frame left at the mark (x from the ruler's left)"
    e2e_near $((FRAME_Y + FRAME_H)) "$RY" 1 "editor's frame bottom on the ruler's top edge (y)"
}
# 150 px = 2250 twips reads "3.968" cm; OK with that text puts the mark back at 3.968 cm = 2249.856 twips,
# which is still the pixel column 150 on screen.
if open_placed_editor 150 1; then
    e2e_pass "double click beside mark 1 opened 'Метка 1'"
    e2e_screenshot editor1 >/dev/null
    e2e_keys Return
    e2e_true "Return closed the editor" eventually 5 e2e_no_window "$pid" '^Метка 1$'
    cols=$(red_columns_settle editor1_ok "150 250")
    e2e_eq "$cols" "150 250" "OK with the value as shown leaves the mark in its column"
else
    e2e_describe_windows "$pid"
    e2e_fail "double click beside mark 1 opened no window titled 'Метка 1'"
    cols="150 250"
fi
# Carry on from wherever mark 1 really is, so that one fault does not hide the later steps.
m1=${cols%% *}
if open_placed_editor "$m1" 1; then
    e2e_focus "$ED"
    # The box opens with its text selected: typing replaces it. 5 cm = 2835 twips = 189 px (design).
    e2e_keys 5 Return
    e2e_true "Return closed the editor after typing 5" eventually 5 e2e_no_window "$pid" '^Метка 1$'
    e2e_eq "$(red_columns_settle editor1_5 "189 250")" "189 250" "mark 1 moved to 5 cm = 189 px"
else
    e2e_fail "the second double click beside mark 1 opened no 'Метка 1'"
fi
if open_placed_editor 250 2; then
    e2e_pass "double click beside mark 2 opened 'Метка 2'"
    e2e_focus "$ED"
    e2e_keys 7 Escape
    e2e_true "Escape closed the editor" eventually 5 e2e_no_window "$pid" '^Метка 2$'
    e2e_eq "$(red_columns_settle editor2_cancel "189 250")" "189 250" "Escape after typing 7 leaves mark 2 at 250"
else
    e2e_fail "double click beside mark 2 opened no 'Метка 2'"
fi

# --- The parameters dialog lists the marks, one row each ------------------------------------------------
pointer_to $((RX + 60)) "$MID"
e2e_focus "$win"
e2e_keys Return
if dlg=$(e2e_wait_window "$pid" '^Параметры линейки$' 10); then
    # The list's inside, less its frame's borders.
    control_extents "$dlg" list "Метки"
    lx=$((CONTROL_X + 3)) ly=$((CONTROL_Y + 3)) lw=$((CONTROL_W - 6)) lh=$((CONTROL_H - 6))
    shot=$(e2e_screenshot parameters)
    rows=$(e2e_pixels "$shot" "$lx" "$ly" "$lw" "$lh" | text_lines)
    e2e_eq "$rows" 2 "rows of text in the dialog's marks list"
    # Mark 2 is still current from its editor. A click on the first row, mark 1's at 5 cm, makes mark 1
    # current, shows its readout at its line, and Delete in the list removes that mark, not mark 2.
    before=$(e2e_screenshot list_before)
    click_control "$dlg" "list item" "5.0"
    ruler_differs() {
        bbox=$(changed_area "$before" "$(e2e_screenshot list_click)" "$LEN" "$THICK" "$RX" "$RY")
        [[ ${bbox%%x*} != 0 ]]
    }
    e2e_wait_until 3 "the first row's click changed the ruler" ruler_differs || true
    read -r bw bh bx by < <(tr 'x+' '  ' <<<"$bbox")
    e2e_true "the first row's click shows a readout on the ruler (changed area $bbox)" test "$bw" -gt 1
    e2e_near "$bx" 189 1 "the readout starts at mark 1 (x from the ruler's left)"
    xdotool key Delete
    e2e_eq "$(red_columns_settle list_delete "250")" "250" "Delete on the clicked row removed mark 1, kept mark 2"
    e2e_focus "$dlg"
    e2e_keys Escape
    e2e_true "Escape closed the parameters dialog" eventually 5 e2e_no_window "$pid" '^Параметры линейки$'
else
    e2e_fail "Enter on the ruler did not open 'Параметры линейки'"
fi

# --- The ruler's menu -------------------------------------------------------------------------------------
# Items: Очистить, Новая линейка, Горизонтальная, Вертикальная, Параметры..., О Программе..., Скрыть, Выход.
# The pointer is away from the marks (x=60), so the right click brings the ruler's menu, not a mark's.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Down Return # the first item: Очистить
e2e_eq "$(red_columns_settle cleared "")" "" "after Очистить no mark line is left (red columns)"

# --- Quick Shift-clicks -----------------------------------------------------------------------------------
# Four clicks from one xdotool call, milliseconds apart and 3 px from one another (less than the 5 px a
# double-click may stray): Qt makes every second one the second click of a double-click. Each still fixes
# its mark, and no dialog or editor opens.
pointer_to $((RX + 97)) "$MID"
e2e_focus "$win"
xdotool keydown shift
xdotool mousemove $((RX + 100)) "$MID" click 1 mousemove $((RX + 103)) "$MID" click 1 \
    mousemove $((RX + 106)) "$MID" click 1 mousemove $((RX + 109)) "$MID" click 1
xdotool keyup shift
e2e_eq "$(red_columns_settle quick "100 103 106 109")" "100 103 106 109" "four quick Shift-clicks left four marks"
sleep 0.3 # no reaction within 300 ms is the behaviour: a dialog or an editor would open at once
e2e_true "no dialog or editor opened" e2e_no_window "$pid" '^(Параметры линейки|Метка [0-9]+)$'
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Down Return
e2e_eq "$(red_columns_settle cleared_quick "")" "" "Очистить took the quick marks away too"

# Новая линейка: a second process started with FALSE, an upright ruler centred on the screen.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_en
# An upright ruler of another process than the first: sets second and pid2, and GEOM_* to where it stands.
other_upright_ruler() {
    local w p
    for w in $(xdotool search --all --onlyvisible --name '^Tesmar$' 2>/dev/null); do
        p=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $3 }')
        [[ -n $p && $p != "$pid" ]] || continue
        e2e_geometry "$w"
        [[ ${GEOM_W}x$GEOM_H == "${THICK}x$LEN" ]] && { second=$w pid2=$p; return 0; }
    done
    return 1
}
if e2e_until 10 other_upright_ruler; then
    e2e_track "$pid2" tesmar-second # not a child of this script: ended by pid at exit should a step fail
    e2e_pass "Новая линейка opened an upright ruler in another process ($pid2)"
    e2e_eq "$(tr '\0' ' ' <"/proc/$pid2/cmdline")" "$TESMAR_BIN FALSE " "command line of the new ruler"
    e2e_near "$GEOM_X" $(((SW - THICK) / 2)) 1 "x of the new upright ruler, centred" # design
    e2e_near "$GEOM_Y" $(((SH - LEN) / 2)) 1 "y of the new upright ruler, centred"  # design
    e2e_screenshot two_rulers >/dev/null
    # Its own menu, on a part of it clear of the first ruler; Выход ends only that process.
    pointer_to $((GEOM_X + THICK / 2)) $((GEOM_Y + 40)) && xdotool click 3
    menu_keys Cyrillic_yeru
    e2e_true "Выход in the second ruler's menu ended its process" eventually 5 gone "$pid2"
    e2e_true "the first ruler runs on" e2e_alive "$pid"
    e2e_eq "$(map_state "$win")" IsViewable "map state of the first ruler"
else
    e2e_fail "Новая линейка opened no ${THICK}x$LEN ruler of another process within 10 s"
fi

# О Программе...: modal, on top, centred on the screen. Two presses of О go past Очистить to it.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_o Cyrillic_o Return
if about=$(e2e_wait_window "$pid" '^О Программе "Tesmar"$' 10); then
    e2e_pass "О Программе... opened the About box"
    e2e_until 3 frame_centred "$about" 15 || true
    e2e_frame_geometry "$about"
    e2e_near $((FRAME_X + FRAME_W / 2)) $((SW / 2)) 15 "About box frame centre x"
    e2e_near $((FRAME_Y + FRAME_H / 2)) $((SH / 2)) 15 "About box frame centre y"
    state=$(xprop -id "$about" _NET_WM_STATE 2>/dev/null)
    e2e_true "About box is modal" grep -q _NET_WM_STATE_MODAL <<<"$state"
    e2e_true "About box is kept above" grep -q _NET_WM_STATE_ABOVE <<<"$state"
    e2e_true "About box keeps off the taskbar and the pager" \
        test "${state/_NET_WM_STATE_SKIP_TASKBAR/}" != "$state" -a "${state/_NET_WM_STATE_SKIP_PAGER/}" != "$state"
    e2e_screenshot about >/dev/null
    e2e_focus "$about"
    e2e_keys Return
    e2e_true "Return closed the About box" eventually 5 e2e_no_window "$pid" '^О Программе "Tesmar"$'
else
    e2e_describe_windows "$pid"
    e2e_fail "О Программе... opened no window titled 'О Программе \"Tesmar\"'"
fi

e2e_idle "$pid" "after the marks, the menus and the About box"

# Выход: the program ends with status 0.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then
    e2e_eq "$RC" 0 "exit status after Выход"
else
    e2e_fail "still running 5 s after Выход"
fi

e2e_finish
