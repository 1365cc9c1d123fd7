#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The interface in the user's language: the parameters dialog's caption in English for LANG=en_US.UTF-8 and
# in Russian for LANG=ru_RU.UTF-8, and in the C locale the context menu of a text box (Qt's own texts) in
# Russian like the rest, read through AT-SPI.
#
# The menu's part needs dbus, at-spi2-core and python3-pyatspi, and is skipped without them.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

LEN=378 THICK=76

# Qt chooses the language from the variables alone, but where the system lacks the locale, Xlib stays in
# the C locale and writes a window's WM_NAME as raw bytes, which xdotool does not match. The two locales
# are compiled into this scenario's own folder where they are missing (glibc reads LOCPATH).
LOCALES=$E2E_TMP/locales
mkdir -p "$LOCALES"
for l in en_US ru_RU; do
    locale -a | grep -qix "$l\.utf-\?8" ||
        localedef -i "$l" -f UTF-8 "$LOCALES/$l.UTF-8" >"$E2E_TMP/localedef.log" 2>&1 ||
        e2e_die "localedef could not compile $l.UTF-8 (the Debian package locales has its sources)"
done

e2e_start_x --tray

# Starts the program with LANG set and nothing else of the locale, and waits for its ruler; sets pid, win.
start_in() { # LANG
    xdotool mousemove 5 $((E2E_SCREEN_H - 5))
    e2e_spawn "tesmar-$1" env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$LOCALES" LANG="$1" "$TESMAR_BIN"
    pid=$E2E_LAST_PID
    win=$(e2e_poll 30 ruler_of "$pid" "${LEN}x$THICK") || {
        e2e_describe_windows "$pid"
        e2e_die "no ${LEN}x$THICK ruler within 30 s for LANG=$1"
    }
}

# Enter on the ruler opens the parameters dialog; prints its window.
open_dialog() { # CAPTION
    e2e_focus "$win"
    e2e_keys Return
    e2e_wait_window "$pid" "^$1\$" 10
}

for pair in "en_US.UTF-8:Ruler parameters" "ru_RU.UTF-8:Параметры линейки"; do
    lang=${pair%%:*} caption=${pair#*:}
    start_in "$lang"
    if dialog=$(open_dialog "$caption"); then
        e2e_eq "$(e2e_title "$dialog")" "$caption" "the dialog's caption for LANG=$lang"
    else
        e2e_describe_windows "$pid"
        e2e_fail "no dialog titled '$caption' for LANG=$lang"
    fi
    e2e_stop_pid "$pid"
done

if missing=$(accessibility_missing); then
    echo "skip - the context menu in the C locale: $missing"
    e2e_finish
fi
start_accessibility_bus

start_in C.UTF-8
dialog=$(open_dialog 'Параметры линейки') || e2e_die "no dialog titled 'Параметры линейки' for LANG=C.UTF-8"
e2e_poll 20 "${ATSPI[@]}" tree "$pid" >/dev/null || e2e_die "the program did not come onto the accessibility bus"
# A right click in the width box; Down then puts the menu's first item under the keyboard, and a screen
# reader hears of it.
control_point "$dialog" text "Ширина"
pointer_to "$POINT_X" "$POINT_Y"
"${ATSPI[@]}" menu "$pid" 10 >"$E2E_TMP/heard.txt" 2>&1 &
listener=$!
e2e_poll 10 grep -qx listening "$E2E_TMP/heard.txt" || e2e_die "atspi.py menu did not start: $(cat "$E2E_TMP/heard.txt")"
xdotool click 3
menu_keys Down
wait "$listener" || true
menu=$(grep -vx listening "$E2E_TMP/heard.txt" || true)
printf '%s\n' "$menu" >"$E2E_TMP/menu.txt"
if [[ -n $menu ]]; then
    # Qt's Russian texts for Undo, Copy, Paste and Select All; none of the English ones.
    for item in 'Отменить действие' 'Копировать' 'Вставить' 'Выделить всё'; do
        e2e_true "the text box's menu has '$item'" grep -q "$item" "$E2E_TMP/menu.txt"
    done
    e2e_true "the text box's menu has no English item" \
        sh -c '! grep -Eq "Undo|Copy|Paste|Select All" "$1"' _ "$E2E_TMP/menu.txt"
else
    e2e_fail "no item of a context menu took the focus after a right click in the width box and Down"
fi
e2e_keys Escape
e2e_finish
