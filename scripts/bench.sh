#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks (Release, in build-bench/) and runs them: every benchmark program in
# build-bench/bench, then the start-up measurement (time to the mapped window and to its first drawn
# contents, memory, idle CPU, min / median / max) against a bare Qt window and one drawing numbers.
# Arguments go to bench/startup/startup.sh: the number of rounds (default 9), and an earlier build's
# program to measure beside this one.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}" "${TESMAR_TEST_PACKAGES[@]}" "${TESMAR_BENCH_PACKAGES[@]}"
tesmar_build bench

dir=$TESMAR_ROOT/build-bench/bench
# The baseline windows are no benchmark: they run until closed, and startup.sh starts them itself.
mapfile -t programs < <(find "$dir" -path '*/CMakeFiles' -prune -o -type f -executable -name 'bench_*' \
    ! -name bench_baseline_window -print | sort)
for p in "${programs[@]}"; do
    echo "=== ${p#"$TESMAR_ROOT"/}"
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$p"
done

echo "=== start-up"
bash "$TESMAR_ROOT/bench/startup/startup.sh" "$TESMAR_ROOT/build-bench" "$@"
