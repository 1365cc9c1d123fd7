#!/usr/bin/env bash
# Start-up cost of the ruler against a bare frameless Qt window (bench_baseline_window), on a private
# Xvfb with openbox: the median time from process start to its window being mapped, the median resident
# memory after a second of idling, and the CPU time used while idle for 10 s.
#
#   bash bench/startup/startup.sh BUILD_DIR [RUNS]      (RUNS defaults to 9)
set -euo pipefail
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-9}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../tests/e2e/lib.sh"

mapwait=$build/tests/e2e/tesmar_mapwait
declare -A bins=([tesmar]=$build/src/tesmar [baseline]=$build/bench/startup/bench_baseline_window)
for f in "$mapwait" "${bins[@]}"; do
    [[ -x $f ]] || e2e_die "not built: $f"
done
IDLE_SECONDS=10
TICKS=$(getconf CLK_TCK)

e2e_start_x

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# Starts NAME's program through mapwait; sets STARTED_PID and STARTED_MS.
start() { # NAME
    local out
    out=$("$mapwait" --timeout 30 -- "${bins[$1]}" 2>>"$E2E_TMP/$1.log") || return 1
    STARTED_MS=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$out")
    STARTED_PID=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$out")
    e2e_track "$STARTED_PID" "$1"
}

cpu_ticks() { # PID -> utime + stime, in clock ticks
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

declare -A map_ms rss_kb idle_ms
for name in baseline tesmar; do
    times=() rss=()
    for ((i = 0; i < runs; i++)); do
        if ! start "$name"; then
            echo "$name: no window was mapped (see below)"
            tail -n 20 "$E2E_TMP/$name.log"
            continue 2
        fi
        times+=("$STARTED_MS")
        sleep 1
        rss+=("$(awk '/^VmRSS:/ { print $2 }' "/proc/$STARTED_PID/status")")
        e2e_stop_pid "$STARTED_PID"
    done
    map_ms[$name]=$(printf '%s\n' "${times[@]}" | median)
    rss_kb[$name]=$(printf '%s\n' "${rss[@]}" | median)

    start "$name" || continue
    sleep 1
    t0=$(cpu_ticks "$STARTED_PID")
    sleep "$IDLE_SECONDS"
    t1=$(cpu_ticks "$STARTED_PID")
    idle_ms[$name]=$(((t1 - t0) * 1000 / TICKS))
    e2e_stop_pid "$STARTED_PID"
done

row() { # LABEL UNIT KEY-ARRAY
    local -n values=$3
    local t=${values[tesmar]:-} b=${values[baseline]:-} ratio=-
    [[ -n $t && -n $b ]] && ratio=$(awk -v t="$t" -v b="$b" 'BEGIN { printf(b > 0 ? "%.2f" : "-", t / (b > 0 ? b : 1)) }')
    printf '%-34s %12s %12s %8s\n' "$1 ($2)" "${t:-n/a}" "${b:-n/a}" "$ratio"
}
echo
echo "start-up, $runs runs each, median; idle CPU over ${IDLE_SECONDS} s"
printf '%-34s %12s %12s %8s\n' "" tesmar baseline ratio
row "start to window mapped" ms map_ms
row "resident memory after 1 s" KiB rss_kb
row "CPU time while idle ${IDLE_SECONDS} s" ms idle_ms

[[ -n ${map_ms[tesmar]:-} && -n ${map_ms[baseline]:-} ]]
