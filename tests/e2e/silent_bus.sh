#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# A session bus that takes connections and never answers (a bus daemon stopped, hung or overloaded): the
# ruler is drawn within 2 s all the same, the parameters dialog opens, the notification icon comes, and the
# program sits idle. Nothing the program shows waits for the bus.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

LEN=378 THICK=76

e2e_start_x --tray

# Accepts every connection and reads what it is sent; answers nothing.
BUS=$E2E_TMP/silent-bus
e2e_spawn silent-bus /usr/bin/python3 -c '
import select, socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(64)
clients = []
while True:
    for s in select.select([server] + clients, [], [])[0]:
        if s is server:
            clients.append(server.accept()[0])
        elif not s.recv(4096):
            clients.remove(s)
            s.close()
' "$BUS"
eventually 10 test -S "$BUS" || e2e_die "the silent bus did not start: $(tail -n 5 "$E2E_TMP/silent-bus.log")"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$BUS

t0=${EPOCHREALTIME/./}
start_ruler
painted=0
for ((i = 0; i < 40; i++)); do
    shot=$(e2e_screenshot start)
    e2e_geometry "$win"
    if awk -v m="$(e2e_block_mean "$shot" "$GEOM_X" "$GEOM_Y" "$GEOM_W" "$GEOM_H")" 'BEGIN { exit !(m > 0.05) }'; then
        painted=$(((${EPOCHREALTIME/./} - t0) / 1000))
        break
    fi
    sleep 0.05
done
if ((painted > 0 && painted <= 2000)); then
    e2e_pass "the ruler is drawn ${painted} ms after the start"
else
    e2e_fail "the ruler is not drawn within 2 s of the start (${painted:+drawn after $painted ms})"
fi

e2e_focus "$win"
e2e_keys Return
e2e_true "Enter opens the dialog" eventually 5 e2e_find_window "$pid" '^Параметры линейки$'
e2e_true "the notification icon comes" eventually 5 tray_icon_of "$pid"
e2e_idle "$pid" "on the silent bus"
kill -TERM "$pid"
if exit_status "$pid" 10; then e2e_eq "$RC" 0 "SIGTERM: exit status"; else e2e_fail "SIGTERM: still running after 10 s"; fi

e2e_finish
