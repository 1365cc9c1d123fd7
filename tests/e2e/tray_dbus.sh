#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon where the notification area is a D-Bus service (a StatusNotifierWatcher with its
# host, as panels offer it). The icon exports its menu, which the host shows itself: its items with their
# access letters, both enabled at the start and then exactly one of Показать and Скрыть; an item chosen
# there runs its command, as a left click on the icon does. When the notification area goes away while the
# ruler is hidden, the ruler comes back, since nothing else could bring it back, and hiding is no longer
# offered; once a notification area comes again, the icon is in it and hides the ruler again. A host that
# asks the program to show the menu (ContextMenu) gets it popped up at the pointer.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

SNI=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sni.py")
LEN=378 THICK=76

/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || e2e_die "python3-dbus and python3-gi are not installed"

# Starts the notification area and waits until it is on the bus; sets WATCHER.
start_watcher() {
    e2e_spawn watcher "${SNI[@]}" watcher
    WATCHER=$E2E_LAST_PID
    e2e_poll 10 grep -qx watching "$E2E_TMP/watcher.log" >/dev/null || e2e_die "sni.py watcher did not start"
}

# What the host does (sni.py's commands for PID); a failure is a failed check, and the scenario goes on.
host() { # COMMAND [ARG...]
    local command=$1
    shift
    "${SNI[@]}" "$command" "$pid" "$@" || e2e_fail "the host's $command $* failed"
}

# The icon's menu as the host shows it, one "label<TAB>state" a line joined by "|".
menu_now() { "${SNI[@]}" menu "$pid" | paste -sd '|'; } # (uses pid)
menu_is() { [[ $(menu_now) == "$1" ]]; } # EXPECTED

both='_Показать	enabled|_Скрыть	enabled|-|В_ыход	enabled'
hidden='_Показать	enabled|_Скрыть	disabled|-|В_ыход	enabled'
shown='_Показать	disabled|_Скрыть	enabled|-|В_ыход	enabled'

e2e_start_x
e2e_start_session_bus
export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS
start_watcher
start_painted_ruler

e2e_poll 10 "${SNI[@]}" item "$pid" >/dev/null || e2e_die "the program registered no icon with the watcher within 10 s"
e2e_true "the icon exports a menu" eventually 5 "${SNI[@]}" menu "$pid"
e2e_eq "$(menu_now)" "$both" "the icon's menu at the start"

host activate
e2e_true "a left click on the icon hid the ruler" eventually 5 is_unmapped "$win"
e2e_true "the menu then offers Показать alone" eventually 5 menu_is "$hidden"
host click _Показать
e2e_true "Показать in the host's menu showed the ruler" eventually 5 is_mapped "$win"
e2e_true "the menu then offers Скрыть alone" eventually 5 menu_is "$shown"
host click _Показать
sleep 0.5 # a disabled item does nothing: nothing may change within half a second
e2e_true "Показать, disabled, left the ruler shown" is_mapped "$win"
host click _Скрыть
e2e_true "Скрыть in the host's menu hid the ruler" eventually 5 is_unmapped "$win"
e2e_true "the menu then offers Показать alone again" eventually 5 menu_is "$hidden"

# The notification area goes away with the ruler hidden.
e2e_stop_pid "$WATCHER"
e2e_true "the ruler came back when the notification area went away" eventually 5 is_mapped "$win"
# With no notification area, the ruler's own Скрыть is greyed and does nothing.
pointer_to $((RX + 60)) $((RY + THICK / 2)) && xdotool click 3
menu_keys Cyrillic_es
xdotool key Escape
sleep 0.3 # no reaction within 300 ms is the behaviour: a hiding would unmap the ruler at once
e2e_true "Скрыть with no notification area left the ruler shown" is_mapped "$win"

# A notification area comes again: the icon comes into it, and hides the ruler.
start_watcher
e2e_true "the icon came into the new notification area" eventually 10 "${SNI[@]}" item "$pid"
host activate
e2e_true "a left click on the icon in the new area hid the ruler" eventually 5 is_unmapped "$win"
# A host that shows no menu of its own asks the program to: the menu pops up at the pointer.
host context
e2e_true "the program popped the icon's menu up when the host asked" eventually 5 menu_of "$pid"
menu_keys Cyrillic_pe
e2e_true "Показать in the menu the program popped up showed the ruler" eventually 5 is_mapped "$win"
host click В_ыход
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход in the host's menu"; else e2e_fail "still running 5 s after Выход in the host's menu"; fi

e2e_finish
