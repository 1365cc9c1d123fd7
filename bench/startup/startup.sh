#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up cost of the ruler against two baselines (bench_baseline_window): a bare frameless Qt window, and
# the same window drawing the numbers 0 to 10. On a private Xvfb with openbox, a tray host and a session
# bus of its own, as a desktop has them, the programs are started in turn, round after round, so that
# whatever the machine is doing weighs on each of them alike. Each start is timed from the fork to its
# window being mapped and to its first contents reaching the screen (the first DAMAGE event), and its
# resident memory is read after a second of idling; then each program idles for 10 s to show its CPU time.
#
#   bash bench/startup/startup.sh BUILD_DIR [RUNS [EARLIER_TESMAR]]      (RUNS defaults to 9)
#
# EARLIER_TESMAR, another build of the program (before a change, say), joins the rounds as "earlier", so
# that both are measured against the same baselines in the same run.
set -euo pipefail
usage="usage: startup.sh BUILD_DIR [RUNS [EARLIER_TESMAR]]"
build=$(cd "${1:?$usage}" && pwd)
runs=${2:-9}
earlier=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../tests/e2e/lib.sh"

mapwait=$build/tests/e2e/tesmar_mapwait
baseline=$build/bench/startup/bench_baseline_window
names=(tesmar bare numbers)
tesmars=(tesmar)
declare -A titles=([tesmar]=Tesmar [earlier]="Tesmar, earlier" [bare]="bare window" [numbers]="numbers window")
for f in "$mapwait" "$build/src/tesmar" "$baseline" ${earlier:+"$earlier"}; do
    [[ -x $f ]] || e2e_die "not built: $f"
done
if [[ -n $earlier ]]; then
    earlier=$(cd "$(dirname "$earlier")" && pwd)/$(basename "$earlier")
    names=(tesmar earlier bare numbers)
    tesmars=(tesmar earlier)
fi
command -v dbus-daemon >/dev/null || e2e_die "dbus-daemon is not installed (package dbus)"
IDLE_SECONDS=10
TICKS=$(getconf CLK_TCK)

e2e_start_x --tray
# The session bus: Qt's accessibility and the tray icon talk to it at start-up, as they do on a desktop.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
e2e_track "$(sed -n 2p <<<"$bus")" dbus-daemon

# Starts NAME's program through mapwait; sets STARTED_PID, MAP_MS and DRAWN_MS.
start() { # NAME
    local out command
    case $1 in
    tesmar) command=("$build/src/tesmar") ;;
    earlier) command=("$earlier") ;;
    bare) command=("$baseline") ;;
    numbers) command=("$baseline" numbers) ;;
    esac
    out=$("$mapwait" --damage --timeout 30 -- "${command[@]}" 2>>"$E2E_TMP/$1.log") || return 1
    MAP_MS=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$out")
    DRAWN_MS=$(sed -n 's/.*damage_ms=\([0-9.]*\).*/\1/p' <<<"$out")
    STARTED_PID=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$out")
    e2e_track "$STARTED_PID" "$1"
}

cpu_ticks() { # PID -> utime + stime, in clock ticks
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

declare -A map_ms drawn_ms rss_kb idle_ms # NAME -> the values, one a line
for ((i = 0; i < runs; i++)); do
    # Each round begins one program further on, so that none always follows the same one.
    for ((k = 0; k < ${#names[@]}; k++)); do
        name=${names[(i + k) % ${#names[@]}]}
        if ! start "$name"; then
            echo "$name: no window was mapped and drawn (see below)"
            tail -n 20 "$E2E_TMP/$name.log"
            exit 1
        fi
        map_ms[$name]+="$MAP_MS"$'\n'
        drawn_ms[$name]+="$DRAWN_MS"$'\n'
        sleep 1
        rss_kb[$name]+="$(awk '/^VmRSS:/ { print $2 }' "/proc/$STARTED_PID/status")"$'\n'
        e2e_stop_pid "$STARTED_PID"
    done
done
for name in "${names[@]}"; do
    start "$name"
    sleep 1
    t0=$(cpu_ticks "$STARTED_PID")
    sleep "$IDLE_SECONDS"
    t1=$(cpu_ticks "$STARTED_PID")
    idle_ms[$name]=$(((t1 - t0) * 1000 / TICKS))
    e2e_stop_pid "$STARTED_PID"
done

# "min median max" of the values, one a line, with FORMAT.
spread() { # FORMAT
    sort -n | awk -v f="$1" 'NF { v[++n] = $1 }
        END { printf(f " / " f " / " f "\n", v[1], v[int((n + 1) / 2)], v[n]) }'
}
median() { sort -n | awk 'NF { v[++n] = $1 } END { print v[int((n + 1) / 2)] }'; }

echo
echo "start-up, $runs rounds of the programs in turn; min / median / max, and the ratios of the medians"
printf '%-26s' ""
for name in "${names[@]}"; do printf '%22s' "${titles[$name]}"; done
for t in "${tesmars[@]}"; do printf '%18s%18s' "$t ÷ bare" "$t ÷ numbers"; done
echo
row() { # LABEL FORMAT VALUES-ARRAY
    local -n values=$3
    printf '%-26s' "$1"
    for name in "${names[@]}"; do printf '%22s' "$(spread "$2" <<<"${values[$name]}")"; done
    local b n t
    b=$(median <<<"${values[bare]}") n=$(median <<<"${values[numbers]}")
    for t in "${tesmars[@]}"; do
        awk -v t="$(median <<<"${values[$t]}")" -v b="$b" -v n="$n" 'BEGIN { printf("%17.2f×%17.2f×", t / b, t / n) }'
    done
    echo
}
row "start to mapped (ms)" %.1f map_ms
row "start to first drawn (ms)" %.1f drawn_ms
row "memory after 1 s (KiB)" %d rss_kb
printf '%-26s' "CPU idle ${IDLE_SECONDS} s (ms)"
for name in "${names[@]}"; do printf '%22s' "${idle_ms[$name]}"; done
echo
