#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads, through AT-SPI on a private session bus: the four size and position boxes are
# named by their row captions and tell their unit, the zoom box and the marks list are named by their
# frames, the list gives its rows, the readout its value and whose it is, and the ruler its orientation,
# unit, length and zoom. Choosing a unit, typing a zoom and choosing a style as an assistive technology does
# announces the ruler's new name and description, the boxes' new unit and the readout's new value.
#
# Needs dbus, at-spi2-core and python3-pyatspi (for the Debian python3); without them the scenario is
# skipped.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

if missing=$(accessibility_missing); then
    e2e_skip "$missing (scripts/test.sh installs dbus, at-spi2-core and python3-pyatspi)"
fi

LEN=378 THICK=76

e2e_start_x --tray
start_accessibility_bus

start_painted_ruler
e2e_poll 20 "${ATSPI[@]}" tree "$pid" >/dev/null || e2e_die "the program did not come onto the accessibility bus"

# One mark 76 px (1140 twips, 2.011 cm) from the ruler's left edge, and the pointer resting just past it.
pointer_to $((RX + 100)) "$MID"
e2e_focus "$win"
xdotool keydown shift
pointer_to $((RX + 76)) "$MID"
xdotool click 1
xdotool keyup shift
[[ $(red_columns_settle mark 76) == 76 ]] || e2e_die "a Shift-click left no mark at 76 px"
pointer_to $((RX + 77)) "$MID"
e2e_focus "$win"
e2e_keys Return
e2e_wait_window "$pid" '^Параметры линейки$' 10 >/dev/null || e2e_die "Enter did not open 'Параметры линейки'"
# The dialog's controls come onto the bus after its window maps.
dialog_told() { grep -q $'^ *text\tШирина\t' <<<"$("${ATSPI[@]}" tree "$pid")"; }
e2e_until 10 dialog_told || e2e_log "the dialog's boxes did not come onto the accessibility bus within 10 s"

# Lines "role<TAB>name<TAB>description[<TAB>rows=...]", indentation dropped.
tree=$("${ATSPI[@]}" tree "$pid" | sed 's/^ *//')
printf '%s\n' "$tree" >"$E2E_TMP/tree-start.txt"
has() { grep -qxF -- "$1" <<<"$tree"; } # LINE
T=$'\t'
for row in "Ширина" "Высота" "Левый край" "Верхний край"; do
    e2e_true "the box of '$row' is named so and tells its unit" has "text${T}$row${T}см"
done
e2e_eq "$(grep -c "^text${T}Расположение" <<<"$tree")" 0 "boxes named after the frame 'Расположение '"
e2e_true "the zoom box is named by its frame" grep -q "^text${T}Масштаб, %" <<<"$tree"
e2e_true "the marks list is named by its frame and gives its row" has "list${T}Метки${T}${T}rows=2.011"
e2e_true "the readout gives its value and whose it is" has "label${T}2.011${T}Метка 1, см"
e2e_true "the ruler says its orientation, unit, length and zoom" \
    has "filler${T}Горизонтальная линейка${T}Горизонтальная линейка, см, длина 10, масштаб 100 %"

# Changes made as an assistive technology makes them, and what it is told of them.
heard=$("${ATSPI[@]}" change "$pid" "click:radio button:мм" "type:text:Масштаб, %:250" \
    "click:radio button:Вертикальная")
printf '%s\n' "$heard" >"$E2E_TMP/heard.txt"
told() { grep -qxF -- "event${T}$1" <<<"$heard"; } # ROLE<TAB>KIND<TAB>TEXT
e2e_true "told of the ruler's new unit" \
    told "filler${T}accessible-description${T}Горизонтальная линейка, мм, длина 100, масштаб 100 %"
e2e_true "told of the boxes' new unit" told "text${T}accessible-description${T}мм"
e2e_true "told of the readout's value in it" told "label${T}accessible-name${T}20.106"
e2e_true "told of the new zoom" \
    told "filler${T}accessible-description${T}Горизонтальная линейка, мм, длина 100, масштаб 250 %"
e2e_true "told of the ruler's new orientation" told "filler${T}accessible-name${T}Вертикальная линейка"
e2e_true "and of its description in it" \
    told "filler${T}accessible-description${T}Вертикальная линейка, мм, длина 100, масштаб 250 %"
tree=$("${ATSPI[@]}" tree "$pid" | sed 's/^ *//')
printf '%s\n' "$tree" >"$E2E_TMP/tree-end.txt"
# 20.106 mm at 250 %.
e2e_true "the list's row follows the unit and the zoom" has "list${T}Метки${T}${T}rows=8.042"

if ((E2E_FAILED)); then
    echo "----- what AT-SPI showed at the start"
    cat "$E2E_TMP/tree-start.txt"
    echo "----- what it was told of the changes"
    cat "$E2E_TMP/heard.txt"
fi
e2e_finish
