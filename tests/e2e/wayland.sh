#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# In a Wayland session. With XWayland's DISPLAY at hand and no platform asked for, the ruler runs on X11 and
# stands centred. On Wayland alone, or with Wayland asked for, it runs there, says once on stderr what the
# session does not allow, maps its window and ends on SIGTERM; and the compositor carries its drag and its
# stretch: a press on the ruler moves it with the pointer, a press on its end grip stretches it.
#
# The first parts run a headless weston with XWayland; the pointer part runs weston as a window of a private
# X server, whose pointer xdotool drives, and reads the ruler back from screenshots of that window.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Exit status 77: ctest reports the test as skipped.
command -v weston >/dev/null || e2e_skip "weston is not installed (Debian package weston)"
command -v Xwayland >/dev/null || e2e_skip "Xwayland is not installed (Debian package xwayland)"
platforms=$("${TESMAR_QTPATHS:?set by CMake}" --plugin-dir)/platforms
[[ -e $platforms/libqwayland-generic.so ]] ||
    e2e_skip "Qt's Wayland platform is not in $platforms (Debian package qt6-wayland)"

# Each run below says itself which platform it asks for, if any.
unset QT_QPA_PLATFORM
NOTICE='^tesmar: this Wayland session does not let a window place itself or stay on top'
W=1024 H=640 # weston's output

# A plain desktop: one colour, no panel, so that the ruler is all that differs from the background.
BACKGROUND=336699
cat >"$E2E_TMP/weston.ini" <<INI
[shell]
background-image=
background-color=0xff$BACKGROUND
panel-position=none
INI

# Starts weston on socket wayland-NAME of the private XDG_RUNTIME_DIR, with ARGS (the backend); sets
# E2E_LAST_PID. Its log is $E2E_TMP/NAME-weston.log.
start_weston() { # NAME ARG...
    local name=$1
    shift
    e2e_spawn "$name" weston --socket="wayland-$name" --config="$E2E_TMP/weston.ini" \
        --log="$E2E_TMP/$name-weston.log" --width=$W --height=$H "$@"
    local pid=$E2E_LAST_PID
    e2e_poll 20 test -S "$XDG_RUNTIME_DIR/wayland-$name" >/dev/null ||
        e2e_die "weston ($name) did not start: $(tail -n 5 "$E2E_TMP/$name-weston.log")"
    # Should this script be killed without running its traps, the compositor goes too, and with it its
    # clients and its X server.
    (
        while kill -0 $$ 2>/dev/null; do sleep 1; done
        e2e_alive "$pid" && kill -TERM "$pid" 2>/dev/null
    ) </dev/null >/dev/null 2>&1 &
    e2e_track $! "watchdog $name"
    E2E_LAST_PID=$pid
}

# The X display weston's XWayland listens on, from weston's log.
xwayland_display() { # NAME
    sed -n 's/^.*xserver listening on display \(:[0-9]*\).*$/\1/p' "$E2E_TMP/$1-weston.log" | grep .
}

on_xwayland() { DISPLAY=$XDISPLAY "$@"; } # COMMAND [ARG...]

# Ends PID with SIGTERM, as a session does at its end, and checks that it went as told: the exit command's
# end, status 0, not a crash of its own on the way.
term_and_check() { # PID WHAT
    kill -TERM "$1" 2>/dev/null || true
    local rc=0
    wait "$1" || rc=$?
    e2e_eq "$rc" 0 "$2: ends on SIGTERM"
}

# ---------------------------------------------------------------------------------------------------------
# A session with XWayland

start_weston session --backend=headless-backend.so --xwayland
weston_pid=$E2E_LAST_PID
XDISPLAY=$(e2e_poll 20 xwayland_display session) || e2e_die "XWayland's display is not in weston's log"
e2e_log "weston pid $weston_pid, XWayland on $XDISPLAY"
# Weston starts XWayland at its first client and its window manager a moment later; a window mapped in
# between is adopted at the window manager's own place. A real session has both running long before.
on_xwayland e2e_poll 20 xprop -root >/dev/null || e2e_die "XWayland does not answer on $XDISPLAY"
e2e_poll 20 grep -q 'created wm' "$E2E_TMP/session-weston.log" >/dev/null ||
    e2e_die "weston's X window manager did not start"

e2e_spawn xwayland-run env DISPLAY="$XDISPLAY" WAYLAND_DISPLAY=wayland-session XDG_SESSION_TYPE=wayland \
    "$TESMAR_BIN"
pid=$E2E_LAST_PID
if win=$(on_xwayland e2e_wait_window "$pid" '^Tesmar$' 30); then
    e2e_pass "with DISPLAY and WAYLAND_DISPLAY, the ruler is an X window on XWayland ($win)"
    on_xwayland e2e_geometry "$win"
    # The window manager may answer the placement a moment after the map.
    on_xwayland e2e_settle "$win" $(((W - GEOM_W) / 2)) $(((H - GEOM_H) / 2)) "$GEOM_W" "$GEOM_H" 1 || true
    e2e_near "$GEOM_X" $(((W - GEOM_W) / 2)) 1 "ruler x: centred"
    e2e_near "$GEOM_Y" $(((H - GEOM_H) / 2)) 1 "ruler y: centred"
else
    e2e_fail "with DISPLAY and WAYLAND_DISPLAY, no window titled 'Tesmar' on XWayland within 30 s"
fi
e2e_eq "$(grep -c "$NOTICE" "$E2E_TMP/xwayland-run.log")" 0 "on XWayland, no word of Wayland's limits"
term_and_check "$pid" "on XWayland"

# ---------------------------------------------------------------------------------------------------------
# Wayland alone, and Wayland asked for

# Qt's Wayland platform leaves allocations of libwayland-client's, and of a plugin it has unloaded by then, at
# the exit that SIGTERM now runs: a sanitized build's leak check stays on for the X11 runs, off for these.
on_wayland=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# name | env(1) arguments for the program
CASES=(
    "Wayland alone|-u DISPLAY"
    "Wayland asked for|DISPLAY=$XDISPLAY QT_QPA_PLATFORM=wayland"
)
for c in "${CASES[@]}"; do
    IFS='|' read -r name envs <<<"$c"
    read -r -a envargs <<<"$envs"
    out="$E2E_TMP/$name.out" err="$E2E_TMP/$name.err"
    # The protocol log on stderr shows the window's role and its first frame.
    env "${envargs[@]}" "${on_wayland[@]}" WAYLAND_DISPLAY=wayland-session WAYLAND_DEBUG=client "$TESMAR_BIN" \
        </dev/null >"$out" 2>"$err" &
    pid=$!
    e2e_track "$pid" "$name"
    if e2e_poll 30 grep -q 'xdg_surface@[0-9]*\.get_toplevel(' "$err" >/dev/null &&
        e2e_poll 30 grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$err" >/dev/null; then
        e2e_pass "$name: the ruler is a Wayland toplevel with a frame"
    else
        e2e_fail "$name: no Wayland toplevel with a frame within 30 s"
    fi
    # Anything else the program printed, for the record (Wayland's protocol log lines start with '[').
    said=$(grep -v '^\[' "$err" | head -c 600 | tr '\n' '|') || true
    e2e_eq "$(grep -c "$NOTICE" "$err")" 1 "$name: the session's limits said once on stderr ($said)"
    e2e_eq "$(wc -c <"$out")" 0 "$name: bytes on stdout"
    if [[ $envs == *DISPLAY=:* ]]; then
        e2e_true "$name: no X window of it on XWayland" on_xwayland e2e_no_window "$pid"
    fi
    sleep 1 # the span is the behaviour: it keeps running a second after its window shows
    e2e_true "$name: running a second after its window" e2e_alive "$pid"
    term_and_check "$pid" "$name"
done
e2e_true "weston outlived its clients" e2e_alive "$weston_pid"

# ---------------------------------------------------------------------------------------------------------
# The pointer on Wayland

e2e_start_x
start_weston pointer --backend=x11-backend.so --use-pixman
output_window() { sed -n 's/^.*x11 output .*window id \([0-9]*\).*$/\1/p' "$E2E_TMP/pointer-weston.log" | grep .; }
output=$(e2e_poll 20 output_window) || e2e_die "weston's window is not in its log"
e2e_spawn wayland-pointer env -u DISPLAY "${on_wayland[@]}" WAYLAND_DISPLAY=wayland-pointer "$TESMAR_BIN"
pid=$E2E_LAST_PID

# Weston follows the X pointer by its relative motion and loses long jumps, so the pointer goes in short
# steps, and first into weston's top-left corner, where both pointers meet.
WX=0 WY=0 PX=0 PY=0
pointer_to() { # X Y   (in weston's output)
    local n i
    # xdotool's --sync would wait for ever for a move to where the pointer already is.
    (($1 != PX || $2 != PY)) || return 0
    n=$(awk -v dx=$(($1 - PX)) -v dy=$(($2 - PY)) 'BEGIN { print int(sqrt(dx * dx + dy * dy) / 8) + 1 }')
    for ((i = 1; i <= n; i++)); do
        xdotool mousemove --sync $((WX + PX + ($1 - PX) * i / n)) $((WY + PY + ($2 - PY) * i / n))
        sleep 0.01 # the pace of a hand: the compositor sees a motion, not a jump
    done
    PX=$1 PY=$2
}
e2e_geometry "$output"
WX=$GEOM_X WY=$GEOM_Y
xdotool mousemove --sync $((WX + W / 2)) $((WY + H / 2))
PX=$((W / 2)) PY=$((H / 2))
pointer_to 0 0

# Sets RULER_X RULER_Y RULER_W RULER_H and RULER: what differs from the background in weston's output, the
# ruler inside its black frame, in output pixels, and that as WxH+X+Y. The pointer waits at the bottom edge
# meanwhile, below the area looked at.
PARK=40
read_ruler() { # NAME
    local shot box
    RULER=none
    pointer_to 0 $((H - 1))
    shot=$(e2e_screenshot "$1")
    box=$("$E2E_CONVERT" "$shot" -crop "${W}x$((H - PARK))+$WX+$WY" +repage -fuzz 3% -fill black \
        -opaque "#$BACKGROUND" -format '%@' info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    RULER_W=${BASH_REMATCH[1]} RULER_H=${BASH_REMATCH[2]} RULER_X=${BASH_REMATCH[3]} RULER_Y=${BASH_REMATCH[4]}
    # While nothing is drawn yet the whole output differs.
    ((RULER_W > 100 && RULER_W < W)) || return 1
    RULER=$box
}

ruler_is() { read_ruler "$1" && [[ $RULER == "$2" ]]; } # NAME WxH+X+Y

# Reads the ruler until it is WxH+X+Y, for up to 5 s, for the compositor to finish; the caller checks.
ruler_settles() { e2e_until 5 ruler_is "$@"; } # NAME WxH+X+Y

e2e_until 30 read_ruler start || true
[[ $RULER != none ]] || e2e_die "the ruler did not appear in weston's output within 30 s"
e2e_log "ruler at $RULER in weston's output"
x0=$RULER_X y0=$RULER_Y w0=$RULER_W h0=$RULER_H
# The drag and the stretch go where they stay clear of the output's edges.
((x0 + w0 + 150 < W && y0 + h0 + 100 < H - PARK)) || e2e_die "weston put the ruler too near the edge to drag it"

# A press 100 px into the ruler, away from its grip; the compositor moves it to the release.
DX=120 DY=90
pointer_to $((x0 + 100)) $((y0 + h0 / 2))
xdotool mousedown 1
pointer_to $((x0 + 100 + DX)) $((y0 + h0 / 2 + DY))
xdotool mouseup 1
x1=$((x0 + DX)) y1=$((y0 + DY))
ruler_settles dragged "${w0}x${h0}+$x1+$y1" || true
e2e_eq "$RULER" "${w0}x${h0}+$x1+$y1" "a drag moves the ruler with the pointer"

# A press on the far end's grip, 3 px inside the frame, and a pull to the right and a little down: the ruler
# grows by the pull's length alone.
STRETCH=100
pointer_to $((x1 + w0 - 3)) $((y1 + h0 / 2))
xdotool mousedown 1
pointer_to $((x1 + w0 - 3 + STRETCH)) $((y1 + h0 / 2 + 20))
xdotool mouseup 1
ruler_settles stretched "$((w0 + STRETCH))x${h0}+$x1+$y1" || true
e2e_eq "$RULER" "$((w0 + STRETCH))x${h0}+$x1+$y1" "a pull on the grip stretches the ruler"
# The scale runs to the new end: ticks along the top edge in the last 40 pixels before the frame, which a
# scale drawn to the old length leaves blank.
e2e_true "the scale is drawn along the stretched length" e2e_has_dark "$E2E_TMP/stretched.png" \
    $((WX + x1 + w0 + STRETCH - 45)) $((WY + y1 + 1)) 40 6 100

e2e_true "the ruler is still running" e2e_alive "$pid"
term_and_check "$pid" "on Wayland, after the drag and the stretch"

e2e_finish
