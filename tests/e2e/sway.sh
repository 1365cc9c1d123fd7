#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The ruler under sway, a tiling compositor, on its headless output: started on Wayland and through
# XWayland, it floats at its own size without a frame of sway's rather than being tiled; through XWayland it
# follows a drag, the arrow keys and a stretch of its grip, and keeps its thickness when another program
# resizes it. Reports itself skipped (77) without sway.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

LEN=378 THICK=76 # design: 5670 x 1134 twips
command -v sway >/dev/null && command -v swaymsg >/dev/null || e2e_skip "sway is not installed"

# sway refuses to run as root: there, it and the programs in it run as nobody, in folders of their own.
as_user=()
home=$E2E_TMP/sway
mkdir -p "$home/runtime"
if ((EUID == 0)); then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$E2E_TMP"
    chown -R 65534:65534 "$home"
    # A build in a folder that user cannot reach (a clone under /root) is run from a copy it can.
    if ! "${as_user[@]}" test -x "$TESMAR_BIN"; then
        install -m 755 "$TESMAR_BIN" "$home/tesmar"
        TESMAR_BIN=$home/tesmar
    fi
fi
chmod 700 "$home/runtime"
printf '%s\n' 'output HEADLESS-1 resolution 1280x1024' 'xwayland enable' >"$home/config"
in_sway() { # COMMAND [ARG...]: in the session, as its user
    "${as_user[@]}" env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" WAYLAND_DISPLAY=wayland-1 \
        SWAYSOCK="$(compgen -G "$home/runtime/sway-ipc.*.sock" | head -n 1)" "$@"
}
# Starts a program in the session as e2e_spawn does, its process the program itself.
spawn_in_sway() { # NAME COMMAND [ARG...]
    local name=$1
    shift
    e2e_spawn "$name" "${as_user[@]}" env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
        WAYLAND_DISPLAY=wayland-1 "$@"
}
spawn_in_sway sway WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$home/config"
ready() { in_sway swaymsg -t get_version >/dev/null; }
e2e_poll 20 ready >/dev/null || { tail -n 5 "$E2E_TMP/sway.log"; e2e_skip "sway did not start here"; }

# How sway holds the window of PID: "floating csd 378x76+451+474" (csd: sway draws no frame of its own).
held() { # PID
    in_sway swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") == int(sys.argv[1]) and n.get("name") == "Tesmar":
        r = n["rect"]
        kind = "floating" if n.get("type") == "floating_con" else "tiled"
        print("%s %s %dx%d+%d+%d" % (kind, n.get("border"), r["width"], r["height"], r["x"], r["y"]))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
for o in json.load(sys.stdin)["nodes"]:
    walk(o)' "$1"
}
shown() { [[ -n $(held "$1") ]]; } # PID

centred="${LEN}x$THICK+$(((1280 - LEN) / 2))+$(((1024 - THICK) / 2))" # design: centred on the output

# --- On Wayland -------------------------------------------------------------------------------------------
spawn_in_sway tesmar-wayland QT_QPA_PLATFORM=wayland "$TESMAR_BIN"
wayland=$E2E_LAST_PID
if eventually 20 shown "$wayland"; then
    e2e_eq "$(held "$wayland")" "floating csd $centred" "on Wayland, how sway holds the ruler"
else
    e2e_fail "on Wayland, the ruler did not show within 20 s"
fi
e2e_stop_pid "$wayland"

# --- Through XWayland -------------------------------------------------------------------------------------
# The display sway started XWayland on, as the programs it starts see it.
in_sway swaymsg -q exec "printenv DISPLAY >$home/display"
e2e_poll 10 test -s "$home/display" >/dev/null || e2e_die "sway told no display for XWayland"
display=$(<"$home/display")
spawn_in_sway tesmar-x11 QT_QPA_PLATFORM=xcb DISPLAY="$display" SWAYSOCK="$(compgen -G "$home/runtime/sway-ipc.*.sock")" \
    "$TESMAR_BIN"
x11=$E2E_LAST_PID
if eventually 20 shown "$x11"; then
    e2e_eq "$(held "$x11")" "floating csd $centred" "through XWayland, how sway holds the ruler"
    # XWayland lets in only clients of sway's own user; its test extension's input goes to the X11 windows.
    x() { in_sway env DISPLAY="$display" xdotool "$@"; }
    win=$(x search --onlyvisible --pid "$x11" --name '^Tesmar$' | head -n 1)
    at() { [[ $(held "$x11") == "floating csd $1" ]]; } # WxH+X+Y
    x0=$(((1280 - LEN) / 2)) y0=$(((1024 - THICK) / 2))
    x mousemove --sync $((x0 + 60)) $((y0 + THICK / 2)) mousedown 1
    for i in 1 2 3 4 5; do x mousemove --sync $((x0 + 60 + 20 * i)) $((y0 + THICK / 2 + 10 * i)); done
    x mouseup 1
    x0=$((x0 + 100)) y0=$((y0 + 50))
    eventually 3 at "${LEN}x$THICK+$x0+$y0" || true
    e2e_eq "$(held "$x11")" "floating csd ${LEN}x$THICK+$x0+$y0" "through XWayland, after a drag by +100,+50"
    x key --delay 50 Right Down # design: 10 pixels a key
    x0=$((x0 + 10)) y0=$((y0 + 10))
    eventually 3 at "${LEN}x$THICK+$x0+$y0" || true
    e2e_eq "$(held "$x11")" "floating csd ${LEN}x$THICK+$x0+$y0" "through XWayland, after Right, Down"
    x mousemove --sync $((x0 + LEN - 3)) $((y0 + THICK / 2)) mousedown 1
    for i in 1 2 3 4 5; do x mousemove --sync $((x0 + LEN - 3 + 20 * i)) $((y0 + THICK / 2)); done
    x mouseup 1
    eventually 3 at "$((LEN + 100))x$THICK+$x0+$y0" || true
    e2e_eq "$(held "$x11")" "floating csd $((LEN + 100))x$THICK+$x0+$y0" "through XWayland, after stretching the grip by +100"
    x windowsize "$win" 1000 700
    # Once the ruler is idle again, sway's answer and the ruler's own have been handled.
    e2e_idle "$x11" "through XWayland, after the resize from outside"
    e2e_eq "$(held "$x11" | sed 's/.* [0-9]*x\([0-9]*\)+.*/\1/')" "$THICK" "through XWayland, the thickness after xdotool windowsize 1000 700"
else
    e2e_fail "through XWayland, the ruler did not show within 20 s"
fi

e2e_finish
