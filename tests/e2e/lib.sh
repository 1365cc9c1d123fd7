# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end harness: a private X server with a window manager (and a tray host), the program under
# test started in it, xdotool to drive it and screenshots to read pixels from.
#
#   . "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   e2e_start_x --tray
#   e2e_start_tesmar
#   win=$(e2e_wait_window "$E2E_LAST_PID" '^Tesmar$')
#   e2e_geometry "$win"; e2e_near "$GEOM_X" 771 1 "ruler x"
#   e2e_finish
#
# Every process the harness starts is recorded, and exactly those are ended on exit, newest first.
# Coordinates are screen pixels from the root window's top-left corner.

set -euo pipefail

E2E_NAME=$(basename "${0%.sh}")
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tesmar-e2e-$E2E_NAME.XXXXXX")
E2E_PIDS=()
E2E_PID_NAMES=()
E2E_CHECKS=0
E2E_FAILED=0
E2E_LAST_PID=
E2E_SCREEN_W=1920
E2E_SCREEN_H=1080
# ImageMagick by full path: the first `convert` on PATH may be some other program.
E2E_IMPORT=/usr/bin/import
E2E_CONVERT=/usr/bin/convert

# The program under test must not see the caller's desktop or settings.
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*"; }

# ---------------------------------------------------------------------------------------------------------
# Processes

# Sets E2E_STAT to the fields of /proc/PID/stat after the command's name: the state first, the start time
# (clock ticks since boot) twentieth. Fails when there is no such process. With its start time a number
# names one process: the system gives a number again once its process is gone and reaped, within seconds
# where many scenarios run side by side (pid_max is often 32768).
e2e_proc_stat() { # PID
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r -a E2E_STAT <<<"${stat##*) }"
}

# Records a started process; it is ended when the script exits. Its start time is kept with it, so that a
# later process given the same number is never taken for it.
declare -A E2E_PID_START=()
e2e_track() { # PID NAME
    E2E_PIDS+=("$1")
    E2E_PID_NAMES+=("$2")
    if e2e_proc_stat "$1"; then E2E_PID_START[$1]=${E2E_STAT[19]}; else E2E_PID_START[$1]=gone; fi
}

# True while PID runs (a zombie that nobody has reaped yet counts as gone). A recorded PID runs only as the
# process that was recorded.
e2e_alive() { # PID
    e2e_proc_stat "$1" && [[ ${E2E_STAT[0]} != Z ]] &&
        [[ -z ${E2E_PID_START[$1]:-} || ${E2E_STAT[19]} == "${E2E_PID_START[$1]}" ]]
}

# SIGTERM, then SIGKILL after two seconds.
e2e_stop_pid() { # PID
    local pid=$1 i
    e2e_alive "$pid" || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 40; i++)); do
        e2e_alive "$pid" || break
        sleep 0.05
    done
    if e2e_alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
}

# Starts NAME in the background with stdin closed and its output in $E2E_TMP/NAME.log; sets E2E_LAST_PID.
e2e_spawn() { # NAME COMMAND [ARG...]
    local name=$1
    shift
    "$@" </dev/null >>"$E2E_TMP/$name.log" 2>&1 &
    E2E_LAST_PID=$!
    e2e_track "$E2E_LAST_PID" "$name"
}

# Ends every process started so far, newest first, so that a script can start another X session.
e2e_stop_all() {
    local i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        e2e_stop_pid "${E2E_PIDS[i]}"
    done
    E2E_PIDS=() E2E_PID_NAMES=() E2E_BUS=
    rm -f "$E2E_TMP/displayfd" "$E2E_TMP/dbus.log"
}

e2e_cleanup() {
    local rc=$? i
    set +e
    trap - EXIT
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        e2e_stop_pid "${E2E_PIDS[i]}"
    done
    if ((rc != 0 || E2E_FAILED != 0)); then
        local log
        for log in "$E2E_TMP"/*.log; do
            [[ -s $log ]] || continue
            echo "----- $(basename "$log") (last 40 lines)"
            tail -n 40 "$log"
        done
        if [[ -n ${E2E_ARTIFACTS:-} ]] && compgen -G "$E2E_TMP/*.png" >/dev/null; then
            mkdir -p "$E2E_ARTIFACTS" && cp "$E2E_TMP"/*.png "$E2E_ARTIFACTS"/ &&
                echo "screenshots kept in $E2E_ARTIFACTS"
        fi
    fi
    if [[ -n ${E2E_KEEP:-} ]]; then echo "kept $E2E_TMP"; else rm -rf "$E2E_TMP"; fi
    exit "$rc"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# ---------------------------------------------------------------------------------------------------------
# Checks. A failed check is reported and counted, and the scenario goes on, so that one run shows every
# broken step; e2e_die stops at once where nothing after it can make sense.

e2e_die() {
    echo "FATAL: $*" >&2
    E2E_FAILED=$((E2E_FAILED + 1))
    exit 1
}

e2e_pass() { E2E_CHECKS=$((E2E_CHECKS + 1)); echo "ok   - $*"; }
e2e_fail() { E2E_CHECKS=$((E2E_CHECKS + 1)); E2E_FAILED=$((E2E_FAILED + 1)); echo "FAIL - $*"; }

e2e_eq() { # ACTUAL EXPECTED WHAT
    if [[ $1 == "$2" ]]; then e2e_pass "$3: $1"; else e2e_fail "$3: expected '$2', got '$1'"; fi
}

e2e_near() { # ACTUAL EXPECTED TOLERANCE WHAT   (integers)
    local d=$(($1 - $2))
    ((d < 0)) && d=$((-d))
    if ((d <= $3)); then e2e_pass "$4: $1 (expected $2 +-$3)"; else e2e_fail "$4: expected $2 +-$3, got $1"; fi
}

e2e_true() { # WHAT COMMAND [ARG...]
    local what=$1
    shift
    if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}

# Ends the script with the verdict of all checks.
e2e_finish() {
    echo "$E2E_NAME: $E2E_CHECKS checks, $E2E_FAILED failed"
    ((E2E_FAILED == 0)) || exit 1
    exit 0
}

# Runs COMMAND until it succeeds or SECONDS pass; its output is that of the last try.
e2e_poll() { # SECONDS COMMAND [ARG...]
    local deadline=$((${EPOCHREALTIME/./} + ${1%.*} * 1000000)) out
    shift
    while :; do
        if out=$("$@" 2>/dev/null); then
            printf '%s\n' "$out"
            return 0
        fi
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------------------------------------------------
# The X session

# Starts Xvfb on a display it picks itself, a window manager, and with --tray a notification-area host.
# The screen is E2E_SCREEN_W x E2E_SCREEN_H, or W x H with --size (which sets those two). The window
# manager is openbox, or with --wm one of openbox, xfwm4, kwin_x11, mutter, i3 (E2E_WM says which runs).
# Exports DISPLAY.
E2E_WM=openbox
e2e_start_x() { # [--tray] [--size WxH] [--wm NAME]
    local tray=0 disp=
    while (($#)); do
        case $1 in
        --tray) tray=1 ;;
        --wm)
            [[ ${2:-} =~ ^(openbox|xfwm4|kwin_x11|mutter|i3)$ ]] || e2e_die "e2e_start_x: unknown window manager '${2:-}'"
            E2E_WM=$2
            shift
            ;;
        --size)
            [[ ${2:-} =~ ^([0-9]+)x([0-9]+)$ ]] || e2e_die "e2e_start_x: --size wants WxH, got '${2:-}'"
            E2E_SCREEN_W=${BASH_REMATCH[1]} E2E_SCREEN_H=${BASH_REMATCH[2]}
            shift
            ;;
        *) e2e_die "e2e_start_x: unknown option '$1'" ;;
        esac
        shift
    done
    command -v Xvfb >/dev/null || e2e_die "Xvfb is not installed"
    mkfifo "$E2E_TMP/displayfd"
    # Xvfb writes the display number it took to fd 3 once it accepts connections.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -dpi 96 \
        3>"$E2E_TMP/displayfd" </dev/null >"$E2E_TMP/xvfb.log" 2>&1 &
    e2e_track $! Xvfb
    local xvfb=$!
    read -r -t 30 disp <"$E2E_TMP/displayfd" || true
    [[ $disp =~ ^[0-9]+$ ]] || e2e_die "Xvfb did not report a display: $(tail -n 5 "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$disp"
    e2e_log "Xvfb pid $xvfb on $DISPLAY"

    # Should this script be killed without running its traps, the server goes too, and with it every
    # client of it.
    (
        while kill -0 $$ 2>/dev/null; do sleep 1; done
        e2e_alive "$xvfb" && kill -TERM "$xvfb" 2>/dev/null
    ) </dev/null >/dev/null 2>&1 &
    e2e_track $! watchdog

    e2e_start_wm "$E2E_WM"

    if ((tray)); then e2e_start_trayer; fi
}

# Starts the notification-area host on $DISPLAY and waits for its panel; sets E2E_TRAYER. Now and then a
# trayer started while the machine is busy never maps its panel (seen with openbox just started: the
# panel stays an unmapped top-level window, for a minute and more); it is ended then and started again.
e2e_start_trayer() {
    local try
    for ((try = 1; try <= 3; try++)); do
        # No strut, so that the work area stays the whole screen.
        e2e_spawn trayer trayer --edge top --align right --widthtype request --height 24 \
            --transparent false --SetDockType true --SetPartialStrut false
        E2E_TRAYER=$E2E_LAST_PID
        e2e_poll 10 xdotool search --onlyvisible --pid "$E2E_TRAYER" >/dev/null && return 0
        e2e_log "trayer showed no panel within 10 s (try $try of 3)"
        e2e_stop_pid "$E2E_TRAYER"
    done
    e2e_die "trayer did not start: $(tail -n 5 "$E2E_TMP/trayer.log")"
}

# Starts the window manager NAME on $DISPLAY and waits until it manages the screen.
e2e_start_wm() { # NAME
    case $1 in
    openbox)
        cat >"$E2E_TMP/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>UnderMouse</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard/>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
XML
        e2e_spawn openbox openbox --sm-disable --config-file "$E2E_TMP/openbox.xml"
        e2e_poll 20 e2e_wm_running >/dev/null || e2e_die "openbox did not start: $(tail -n 5 "$E2E_TMP/openbox.log")"
        ;;
    i3)
        # A tiling window manager with the least configuration (without one it starts its set-up wizard): every
        # window it does not float is tiled into the whole screen.
        command -v i3 >/dev/null || e2e_die "i3 is not installed"
        printf '%s\n' '# i3 config file (v4)' 'font pango:DejaVu Sans 8' >"$E2E_TMP/i3.config"
        e2e_spawn i3 i3 -c "$E2E_TMP/i3.config"
        e2e_poll 20 e2e_wm_running >/dev/null || e2e_die "i3 did not start: $(tail -n 5 "$E2E_TMP/i3.log")"
        ;;
    *)
        command -v "$1" >/dev/null || e2e_die "$1 is not installed"
        e2e_start_session_bus
        case $1 in
        xfwm4) e2e_spawn xfwm4 env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" xfwm4 --compositor=off --sm-client-disable ;;
        kwin_x11) e2e_spawn kwin_x11 env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" kwin_x11 --replace ;;
        mutter) e2e_spawn mutter env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" mutter --x11 --replace ;;
        esac
        e2e_poll 30 e2e_wm_running >/dev/null || e2e_die "$1 did not start: $(tail -n 5 "$E2E_TMP/$1.log")"
        ;;
    esac
}

# A session bus for the window managers that want one (xfwm4's settings, KWin, Mutter), started here so
# that it is ended with the rest; the program under test is not told of it. Sets E2E_BUS to its address.
e2e_start_session_bus() {
    [[ -n ${E2E_BUS:-} ]] && return 0
    command -v dbus-daemon >/dev/null || e2e_die "dbus-daemon is not installed"
    e2e_spawn dbus dbus-daemon --session --nofork --nopidfile --print-address=1
    E2E_BUS=$(e2e_poll 10 grep -m 1 . "$E2E_TMP/dbus.log") || e2e_die "the session bus did not start"
}

e2e_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the binary under test ($TESMAR_BIN) with ARGS; sets E2E_LAST_PID.
e2e_start_tesmar() { # [ARG...]
    [[ -x ${TESMAR_BIN:-} ]] || e2e_die "TESMAR_BIN is not set to an executable: '${TESMAR_BIN:-}'"
    e2e_spawn tesmar "$TESMAR_BIN" "$@"
}

# ---------------------------------------------------------------------------------------------------------
# Windows

# Prints the id of a visible window of PID whose title matches REGEX (any title without one), waiting up
# to SECONDS (default 20).
e2e_wait_window() { # PID [REGEX] [SECONDS]
    local pid=$1 re=${2:-} secs=${3:-20} ids
    if ids=$(e2e_poll "$secs" e2e_find_window "$pid" "$re"); then
        printf '%s\n' "${ids%%$'\n'*}"
        return 0
    fi
    return 1
}

e2e_find_window() { # PID REGEX
    local out
    if [[ -n $2 ]]; then
        out=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null) || return 1
    else
        out=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || return 1
    fi
    [[ -n $out ]] && printf '%s\n' "$out"
}

# True once no visible window of PID matches REGEX.
e2e_no_window() { # PID [REGEX]
    ! e2e_find_window "$1" "${2:-}" >/dev/null
}

# Sets GEOM_X GEOM_Y GEOM_W GEOM_H: the window's client area in screen coordinates.
e2e_geometry() { # WINDOW
    local info
    info=$(xwininfo -id "$1") || return 1
    GEOM_X=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    GEOM_Y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    GEOM_W=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    GEOM_H=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# Sets FRAME_X FRAME_Y FRAME_W FRAME_H: the window with the decoration the window manager put round it.
e2e_frame_geometry() { # WINDOW
    local ext l r t b
    e2e_geometry "$1" || return 1
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.*= *//p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
    FRAME_X=$((GEOM_X - l)) FRAME_Y=$((GEOM_Y - t))
    FRAME_W=$((GEOM_W + l + r)) FRAME_H=$((GEOM_H + t + b))
}

# Prints the window's _NET_FRAME_EXTENTS as "left,right,top,bottom".
e2e_frame_extents() { # WINDOW
    local ext
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.*= *//p' | tr -d ' ')
    printf '%s\n' "${ext:-none}"
}

# True if the window manager keeps the window above others (_NET_WM_STATE_ABOVE).
e2e_is_above() { # WINDOW
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'
}

e2e_title() { xdotool getwindowname "$1"; } # WINDOW

# Lists the visible windows of PID with title and geometry, for a failure message.
e2e_describe_windows() { # PID
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        e2e_geometry "$w" && echo "  window $w '$(e2e_title "$w")' ${GEOM_W}x${GEOM_H}+${GEOM_X}+${GEOM_Y}"
    done
}

# Waits until the window's geometry is W x H at X,Y (within TOLERANCE); GEOM_* hold the last reading.
# For settling after a move or resize; the caller still checks the result.
e2e_settle() { # WINDOW X Y W H TOLERANCE [SECONDS]
    local win=$1 x=$2 y=$3 w=$4 h=$5 tol=$6 secs=${7:-3} i
    for ((i = 0; i < secs * 20; i++)); do
        e2e_geometry "$win" || return 1
        if (((GEOM_X - x) ** 2 <= tol ** 2 && (GEOM_Y - y) ** 2 <= tol ** 2 &&
            (GEOM_W - w) ** 2 <= tol ** 2 && (GEOM_H - h) ** 2 <= tol ** 2)); then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Gives the window the keyboard focus through the window manager.
e2e_focus() { # WINDOW
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
}

# Types key chords (xdotool names: Return, Right, ctrl+Left, ...) into the focused window; the caller waits
# for what they bring.
e2e_keys() { # KEY...
    xdotool key --delay 50 "$@"
}

# Presses the left button at X,Y, moves by DX,DY in a few steps and releases it there, at a hand's pace:
# the program and the window manager see a press, then motion, not a jump. The caller waits for where the
# window comes to rest (e2e_settle).
e2e_drag() { # X Y DX DY
    local x=$1 y=$2 dx=$3 dy=$4 i steps=5
    xdotool mousemove --sync "$x" "$y"
    sleep 0.05 # a hand's pace (see above)
    xdotool mousedown 1
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove --sync $((x + dx * i / steps)) $((y + dy * i / steps))
        sleep 0.03 # a hand's pace (see above)
    done
    xdotool mouseup 1
}

# Clicks at X,Y, a press of its own (e2e_click_pace); the caller waits for what the click brings.
e2e_click() { # X Y [BUTTON]
    xdotool mousemove --sync "$1" "$2"
    e2e_click_pace
    xdotool click "${3:-1}"
    E2E_LAST_CLICK_US=${EPOCHREALTIME/./}
}

# ---------------------------------------------------------------------------------------------------------
# Pixels

# Grabs the whole screen into $E2E_TMP/NAME.png and prints that path.
e2e_screenshot() { # NAME
    local f="$E2E_TMP/$1.png"
    "$E2E_IMPORT" -display "$DISPLAY" -window root "png:$f"
    printf '%s\n' "$f"
}

# Mean brightness 0..1 of the W x H block at X,Y of a screenshot.
e2e_block_mean() { # FILE X Y W H
    "$E2E_CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# A window is mapped before its program has painted it, and an unpainted window reads as black here
# (Xvfb keeps no background for it). Takes screenshots into $E2E_TMP/NAME.png until the window's area is
# no longer all but black, up to SECONDS (default 10); prints the path of the last one.
e2e_screenshot_painted() { # WINDOW NAME [SECONDS]
    local win=$1 name=$2 secs=${3:-10} shot mean i
    for ((i = 0; i < secs * 10; i++)); do
        e2e_geometry "$win" || return 1
        shot=$(e2e_screenshot "$name")
        mean=$(e2e_block_mean "$shot" "$GEOM_X" "$GEOM_Y" "$GEOM_W" "$GEOM_H")
        if awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }'; then
            printf '%s\n' "$shot"
            return 0
        fi
        sleep 0.1
    done
    echo "the window $win was not painted within $secs s" >&2
    printf '%s\n' "$shot"
    return 1
}

# Prints the colour at X,Y of a screenshot as RRGGBB (hex, lower case).
e2e_pixel() { # FILE X Y
    "$E2E_CONVERT" "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
        sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Prints the colours of a W x H block at X,Y, one "x y RRGGBB" line per pixel (x, y relative to the block).
e2e_pixels() { # FILE X Y W H
    "$E2E_CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2 \3/p' | tr 'A-F' 'a-f'
}

# Reads the W x H block at X,Y of a screenshot into PIX["x,y"]=RRGGBB (x, y relative to the block), so that
# many pixels of one area are looked at for the price of one decoding of the file.
declare -gA PIX=()
e2e_read_block() { # FILE X Y W H
    local x y c
    PIX=()
    while read -r x y c; do PIX["$x,$y"]=$c; done < <(e2e_pixels "$@")
    ((${#PIX[@]} == $4 * $5)) || e2e_die "could not read a $4x$5 block at $2,$3 of $1"
}

# True if some pixel of PIX in the W x H area at X,Y (block coordinates) is darker than LIMIT (0..255).
e2e_block_dark() { # X Y W H LIMIT
    local x y c
    for ((y = $2; y < $2 + $4; y++)); do
        for ((x = $1; x < $1 + $3; x++)); do
            c=${PIX["$x,$y"]:-ffffff}
            (((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}) / 3 < $5)) && return 0
        done
    done
    return 1
}

# Brightness 0..255 of an RRGGBB colour (the mean of its channels).
e2e_luma() { # RRGGBB
    echo $(((16#${1:0:2} + 16#${1:2:2} + 16#${1:4:2}) / 3))
}

# True if some pixel of the W x H block at X,Y is darker than LIMIT (0..255).
e2e_has_dark() { # FILE X Y W H LIMIT
    local x y c
    while read -r x y c; do
        (((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}) / 3 < $6)) && return 0
    done < <(e2e_pixels "$1" "$2" "$3" "$4" "$5")
    return 1
}

# ---------------------------------------------------------------------------------------------------------
# Idleness

# The CPU time PID has used so far, all its threads, in clock ticks: utime + stime of /proc/PID/stat.
e2e_cpu_ticks() { # PID
    local stat
    local -a fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The fields after the command name, which may itself hold spaces and parentheses; utime and stime are
    # the 14th and 15th of the line.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# Checks that PID, left alone, uses no CPU at all: its CPU ticks do not change over 2 s. That is a
# behaviour, not a timing: an idle program sleeps in its event loop until something happens. The last
# action's own work (a repaint, a window manager's late answer) is first let settle: up to 5 s for half a
# second without a tick; a program that keeps busy never settles and fails the check all the same.
e2e_idle() { # PID WHAT
    local pid=$1 what=$2 before after i
    for ((i = 0; i < 10; i++)); do
        before=$(e2e_cpu_ticks "$pid") || break
        sleep 0.5
        [[ $(e2e_cpu_ticks "$pid") == "$before" ]] && break
    done
    if ! e2e_alive "$pid"; then
        e2e_fail "idle $what: process $pid is not running"
        return 0
    fi
    # A one-off tick is not a busy program: Qt's own pooled threads end some 30 s after their last use, and
    # a late event from the window manager may still come in. A busy program uses CPU in every window, so
    # the check passes once one whole 2 s window passes without a tick, and fails after three that don't.
    local used=()
    for ((i = 0; i < 3; i++)); do
        before=$(e2e_cpu_ticks "$pid")
        sleep 2
        after=$(e2e_cpu_ticks "$pid") || after=
        if ! e2e_alive "$pid"; then
            e2e_fail "idle $what: process $pid ended while idle"
            return 0
        fi
        if [[ $after == "$before" ]]; then
            e2e_pass "idle $what: no CPU used over 2 s ($before ticks in all${used:+; before that ${used[*]} ticks})"
            return 0
        fi
        used+=("$((after - before))")
    done
    e2e_fail "idle $what: CPU used in every 2 s of idleness: ${used[*]} ticks (1/$(getconf CLK_TCK) s)"
}

# ---------------------------------------------------------------------------------------------------------
# Waiting for a state

# Runs COMMAND (a predicate: a window mapped, a geometry, a pixel, a process gone) until it succeeds or
# SECONDS (whole ones) pass; true if it did. The command runs in this shell, so that what it reads (GEOM_*,
# a screenshot's path) is there for the checks after; its output is dropped.
e2e_until() { # SECONDS COMMAND [ARG...]
    local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME/./} < end)) || return 1
        sleep 0.05
    done
}

# Waits for a state as e2e_until, as a check: it passes with WHAT and the time it took, or fails saying
# that WHAT did not happen within SECONDS. Not for a command substitution, whose checks this shell would
# not count.
e2e_wait_until() { # SECONDS WHAT COMMAND [ARG...]
    local secs=$1 what=$2 t0=${EPOCHREALTIME/./}
    shift 2
    if e2e_until "$secs" "$@"; then
        e2e_pass "$what (within $(((${EPOCHREALTIME/./} - t0) / 1000)) ms)"
        return 0
    fi
    e2e_fail "$what: did not happen within $secs s"
    return 1
}

# Ends the scenario as skipped (ctest's SKIP_RETURN_CODE 77), saying why: a tool it needs is missing.
e2e_skip() { # WHY
    echo "SKIP: $*"
    exit 77
}

# Each click of the harness is a press of its own for the program: it comes past Qt's and GTK's
# double-click interval (400 ms) since the click before, which the clicks record in E2E_LAST_CLICK_US
# (microseconds of EPOCHREALTIME). That pace is the behaviour, so only what is left of the interval is
# waited for, before the click, and nothing after it.
E2E_LAST_CLICK_US=0
e2e_click_pace() {
    local left=$((E2E_LAST_CLICK_US + 500000 - ${EPOCHREALTIME/./}))
    if ((left > 0)); then sleep "$(printf '0.%06d' "$left")"; fi # the double-click interval (see above)
}
