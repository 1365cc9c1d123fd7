#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under what goes wrong around it: odd command lines; ten rulers started from one; the tray
# host ending while the ruler is hidden (the ruler comes back, and a new host gets the icon again); the
# window manager ending and starting again; SIGTERM and SIGINT; and last the X server going away.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# True while a window manager has the window in a frame of its own: its parent is not the root window.
framed() { # WINDOW
    local tree
    tree=$(xwininfo -tree -id "$1" 2>/dev/null) || return 1
    [[ $(awk '/Root window id:/ { print $4 }' <<<"$tree") != $(awk '/Parent window id:/ { print $4 }' <<<"$tree") ]]
}
unframed() { ! framed "$1"; } # WINDOW

# The newest pid the harness recorded under NAME.
tracked_pid() { # NAME
    local i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        [[ ${E2E_PID_NAMES[i]} == "$1" ]] && { echo "${E2E_PIDS[i]}"; return 0; }
    done
    return 1
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Sends SIGNAL to PID and checks that it ends within 5 s with one of the STATUSES and that its icon leaves
# the panel.
signal_ends() { # PID SIGNAL WHAT STATUS...
    local pid=$1 sig=$2 what=$3 t0
    shift 3
    t0=$(now_ms)
    kill "-$sig" "$pid"
    if exit_status "$pid" 5; then
        e2e_true "$what: ended in $(($(now_ms) - t0)) ms with status $RC (expected one of $*)" \
            grep -qxF -e "$RC" <<<"$(printf '%s\n' "$@")"
    else
        e2e_fail "$what: still running 5 s after SIG$sig"
    fi
    e2e_true "$what: the icon left the panel" eventually 5 no_tray_icon_of "$pid"
}

SW=$E2E_SCREEN_W SH=$E2E_SCREEN_H
LEN=378 THICK=76

e2e_start_x
e2e_start_trayer
xdotool mousemove 5 $((SH - 5))

# --- Odd command lines ------------------------------------------------------------------------------------
# Each either names the usage on stderr (in Russian, the C locale's language) and ends with 2, or starts a
# ruler (ended here with SIGTERM); none may crash or hang. The random ones come from a fixed seed, so a failure repeats.
BYTES=()
for ((i = 1; i < 256; i++)); do
    printf -v hex %02x "$i"
    printf -v "BYTES[i]" "\\x$hex"
done
PRINTABLE='abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "'"'"'\$`!*?()[]{}<>|&;#~=%^-_+,./:@'
# Sets REPLY to LENGTH random bytes 1..255 (an argument cannot hold a NUL), or with "printable" to printable
# ASCII rich in quotes and shell characters. Not a command substitution: a subshell seeds RANDOM afresh.
random_text() { # LENGTH [printable]
    local i
    REPLY=
    if [[ ${2:-} == printable ]]; then
        for ((i = 0; i < $1; i++)); do REPLY+=${PRINTABLE:RANDOM % ${#PRINTABLE}:1}; done
    else
        for ((i = 0; i < $1; i++)); do REPLY+=${BYTES[RANDOM % 255 + 1]}; done
    fi
}
RANDOM=4242
args=()
for ((k = 0; k < 18; k++)); do
    random_text $((RANDOM % 40 + 1))
    args+=("$REPLY")
done
random_text 100000 printable
args+=("$REPLY" "\"$REPLY\"")
args+=("$(head -c 100000 /dev/zero | tr '\0' 1)")
args+=('"' '""' '"TRUE"' '"FALSE' 'FALSE"' '" false "' '"""TRUE"""' "'TRUE'" '\"TRUE\"' '"0"' $'TRUE\n' ' ')
usage=0 started='' bad=()
for ((k = 0; k < ${#args[@]}; k++)); do
    arg=${args[k]}
    "$TESMAR_BIN" "$arg" </dev/null >"$E2E_TMP/arg.out" 2>"$E2E_TMP/arg.err" &
    p=$!
    e2e_track "$p" "tesmar-arg$k"
    verdict=hung rc=
    for ((i = 0; i < 100; i++)); do
        if ! e2e_alive "$p"; then
            rc=0
            wait "$p" || rc=$?
            if [[ $rc == 2 ]] && grep -q '^Запуск: tesmar' "$E2E_TMP/arg.err"; then verdict=usage; else verdict="status $rc"; fi
            break
        fi
        if ruler_of "$p" "${LEN}x$THICK" >/dev/null || ruler_of "$p" "${THICK}x$LEN" >/dev/null; then
            rc=0
            kill -TERM "$p"
            wait "$p" || rc=$?
            if [[ $rc == 143 || $rc == 0 ]]; then verdict=ruler; else verdict="ruler, then status $rc on SIGTERM"; fi
            break
        fi
        sleep 0.05
    done
    [[ $verdict == hung ]] && e2e_stop_pid "$p"
    if grep -q -e 'Segmentation' -e 'AddressSanitizer' -e 'runtime error' "$E2E_TMP/arg.err"; then
        verdict+=", crash report on stderr"
    fi
    case $verdict in
    usage) usage=$((usage + 1)) ;;
    ruler) started+=" #$k" ;;
    *) bad+=("#$k ($(head -c 24 <<<"$arg" | od -An -tx1 | tr -d ' \n')...): $verdict") ;;
    esac
done
e2e_pass "${#args[@]} odd command lines: $usage answered with the usage, these started a ruler:${started:- none}"
e2e_eq "$(printf '%s; ' "${bad[@]}")" "; " "command lines that crashed, hung or ended otherwise"

# --- Ten rulers -------------------------------------------------------------------------------------------
# The first is this script's child; the other nine come from its menu's Новая линейка, each a process of
# its own, upright and centred (so stacked on one another, clear of the first one's left end).
e2e_start_tesmar
first=$E2E_LAST_PID
win=$(e2e_poll 30 ruler_of "$first" "${LEN}x$THICK") || e2e_die "no ruler within 30 s"
e2e_geometry "$win"
RX=$GEOM_X MID=$((GEOM_Y + THICK / 2))

# The pids of the processes that show an upright ruler, one a line.
upright_pids() {
    local w p
    for w in $(xdotool search --all --onlyvisible --name '^Tesmar$' 2>/dev/null); do
        e2e_geometry "$w" 2>/dev/null || continue
        [[ ${GEOM_W}x$GEOM_H == "${THICK}x$LEN" ]] || continue
        p=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $3 }')
        [[ -n $p ]] && e2e_alive "$p" && echo "$p"
    done | sort -u
}
count_is() { (($(upright_pids | wc -l) == $1)); } # N
# The icon first: until it is in the panel the ruler is still starting (slow under the sanitizers), and
# keys typed then would go to the ruler itself.
eventually 30 tray_icon_of "$first" || e2e_fail "no icon in the tray host's panel within 30 s"
t0=$(now_ms)
for ((n = 1; n <= 9; n++)); do
    pointer_to $((RX + 60)) "$MID" && xdotool click 3
    eventually 10 menu_of "$first" || e2e_fail "no menu on the first ruler"
    # Down twice to Новая линейка, past Очистить and the separator: keys of the usual keyboard map, since a
    # busy ruler may read a letter typed through a keycode remapped for the moment under the old map.
    menu_keys Down Down Return
    # A menu shown before it has the keyboard loses the keys; it is still up then, and they go again.
    eventually 2 count_is "$n" || { menu_of "$first" >/dev/null && menu_keys Down Down Return; }
    eventually 30 count_is "$n" || break
done
mapfile -t others < <(upright_pids)
for p in "${others[@]}"; do e2e_track "$p" tesmar-new; done
e2e_eq "${#others[@]}" 9 "processes showing an upright ruler after Новая линейка nine times ($(($(now_ms) - t0)) ms)"
not_own=0
for p in "${others[@]}"; do
    [[ $(tr '\0' ' ' <"/proc/$p/cmdline") == "$TESMAR_BIN FALSE " && $p != "$first" ]] || not_own=$((not_own + 1))
done
e2e_eq "$not_own" 0 "of them not started as '$TESMAR_BIN FALSE' in a process of their own"
e2e_screenshot ten_rulers >/dev/null

# Выход in the top one's menu each time: one process fewer, the rest run on.
t0=$(now_ms)
left=${#others[@]}
while ((left > 0)); do
    pointer_to $((SW / 2)) $(((SH - LEN) / 2 + 40)) && xdotool click 3
    menu_keys Cyrillic_yeru
    eventually 5 count_is $((left - 1)) || break
    left=$((left - 1))
done
e2e_eq "$left" 0 "upright rulers left after Выход in each one's menu ($(($(now_ms) - t0)) ms)"
alive=0
for p in "${others[@]}"; do e2e_alive "$p" && alive=$((alive + 1)); done
e2e_eq "$alive" 0 "processes of the nine still running"
e2e_true "the first ruler runs on" e2e_alive "$first"
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_yeru
if exit_status "$first" 5; then e2e_eq "$RC" 0 "first ruler: exit status after Выход"; else e2e_fail "first ruler still running 5 s after Выход"; fi

# --- The tray host ends while the ruler is hidden ---------------------------------------------------------
start_ruler
wait_icon
click_icon
eventually 5 is_unmapped "$win" || e2e_die "a left click on the icon did not hide the ruler"
t0=$(now_ms)
e2e_stop_pid "$E2E_TRAYER"
if eventually 5 is_mapped "$win"; then
    e2e_pass "with the tray host gone the hidden ruler came back in $(($(now_ms) - t0)) ms"
else
    e2e_fail "the hidden ruler stayed unmapped 5 s after the tray host ended"
fi
e2e_screenshot tray_host_gone >/dev/null
e2e_geometry "$win"
RX=$GEOM_X MID=$((GEOM_Y + THICK / 2))
# Nothing could bring it back now, so hiding is refused.
pointer_to $((RX + 60)) "$MID" && xdotool click 3
menu_keys Cyrillic_es
xdotool key Escape
sleep 0.5 # no reaction within 500 ms is the behaviour: a hiding would unmap the ruler at once
e2e_true "with no tray host Скрыть leaves the ruler mapped" is_mapped "$win"
e2e_start_trayer
if icon=$(e2e_poll 10 tray_icon_of "$pid"); then
    e2e_pass "a new tray host got the icon again"
    click_icon
    e2e_true "a left click on the new icon hides the ruler again" eventually 5 is_unmapped "$win"
    click_icon
    e2e_true "and the next one shows it" eventually 5 is_mapped "$win"
else
    e2e_fail "no icon in the new tray host's panel within 10 s"
    e2e_die "the later steps need the icon"
fi

# --- The window manager ends and starts again -------------------------------------------------------------
wm=$(tracked_pid openbox) || e2e_die "no openbox recorded by the harness"
e2e_stop_pid "$wm"
e2e_true "openbox ($wm) ended" gone "$wm"
e2e_true "and gave the ruler back to the root window" eventually 5 unframed "$win"
e2e_true "with the window manager gone the program runs on" e2e_alive "$pid"
e2e_true "and its ruler stays mapped" is_mapped "$win"
# The harness's own settings for it, where it keeps them.
config=()
[[ -f $E2E_TMP/openbox.xml ]] && config=(--config-file "$E2E_TMP/openbox.xml")
e2e_spawn openbox openbox --sm-disable "${config[@]}"
eventually 20 framed "$win" || e2e_die "openbox did not start again or does not manage the ruler: $(tail -n 5 "$E2E_TMP/openbox.log")"
sleep 0.5 # no reaction within 500 ms is the behaviour: the new window manager leaves the ruler mapped
e2e_true "with a new window manager the ruler is still mapped" is_mapped "$win"
e2e_geometry "$win"
x0=$GEOM_X y0=$GEOM_Y
e2e_focus "$win"
e2e_keys Right
e2e_settle "$win" $((x0 + 10)) "$y0" "$LEN" "$THICK" 0 || true
e2e_eq "$GEOM_X,$GEOM_Y" "$((x0 + 10)),$y0" "under the new window manager Right moves the ruler by 10 px"
e2e_screenshot new_wm >/dev/null
e2e_idle "$pid" "after the tray host and the window manager came back"

# --- SIGTERM and SIGINT -----------------------------------------------------------------------------------
# SIGTERM is an exit command: status 0.
signal_ends "$pid" TERM SIGTERM 0
# An asynchronous command of a script starts with SIGINT ignored; this one gets the default back.
(
    trap - INT
    exec "$TESMAR_BIN"
) </dev/null >>"$E2E_TMP/tesmar-int.log" 2>&1 &
pid=$!
e2e_track "$pid" tesmar-int
win=$(e2e_poll 30 ruler_of "$pid" "${LEN}x$THICK") || e2e_die "no ruler within 30 s"
eventually 10 tray_icon_of "$pid" || e2e_fail "no icon in the panel before SIGINT"
signal_ends "$pid" INT SIGINT 130 0

# --- The X server goes away -------------------------------------------------------------------------------
# Run from a directory of its own with core dumps allowed, so that a crash would leave its core there (the
# status tells a crash apart as well, should core dumps go elsewhere on this system).
mkdir -p "$E2E_TMP/cwd"
e2e_spawn tesmar-xdies bash -c 'cd "$1" && ulimit -c unlimited && exec "$2"' _ "$E2E_TMP/cwd" "$TESMAR_BIN"
pid=$E2E_LAST_PID
win=$(e2e_poll 30 ruler_of "$pid" "${LEN}x$THICK") || e2e_die "no ruler within 30 s"
e2e_idle "$pid" "before the X server goes"
xvfb=$(tracked_pid Xvfb) || e2e_die "no Xvfb recorded by the harness"
t0=$(now_ms)
kill -TERM "$xvfb"
if exit_status "$pid" 5; then
    e2e_true "with the X server gone the program ended in $(($(now_ms) - t0)) ms, status $RC (not 0, not a signal)" \
        test "$RC" -gt 0 -a "$RC" -lt 128
else
    e2e_fail "the program still runs 5 s after the X server ended"
fi
e2e_eq "$(cd "$E2E_TMP/cwd" && compgen -G 'core*' | tr '\n' ' ')" "" "core files left"
e2e_true "no crash report in its output" bash -c "! grep -q -e Segmentation -e AddressSanitizer '$E2E_TMP/tesmar-xdies.log'"

e2e_finish
