#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tesmar with its tests and runs every one of them: the rules, the windows on the offscreen
# platform and the real binary on Xvfb.
#
#   bash scripts/test.sh              Debug build in build-test/, warnings as errors
#   bash scripts/test.sh --sanitize   the same with address and undefined-behaviour sanitizers, in build-asan/
#                                     (or TESMAR_SANITIZE=1)
# Further arguments go to ctest (e.g. -L e2e, -R smoke).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sanitize=${TESMAR_SANITIZE:-0}
ctest_args=()
for a in "$@"; do
    case $a in
    --sanitize) sanitize=1 ;;
    *) ctest_args+=("$a") ;;
    esac
done
[[ $sanitize == 1 || $sanitize == ON ]] && sanitize=1 || sanitize=0

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}" "${TESMAR_TEST_PACKAGES[@]}"

if ((sanitize)); then
    dir=build-asan
    tesmar_build asan
    # Stop at the first report; leaks inside the libraries under Qt are listed in tests/lsan.supp.
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=suppressions=$TESMAR_ROOT/tests/lsan.supp:print_suppressions=0
else
    dir=build-test
    tesmar_build test
fi

# The end-to-end tests each run their own X server, so all layers may run side by side; their PROCESSORS
# property keeps a small machine from running too many at once.
ctest --test-dir "$TESMAR_ROOT/$dir" --output-on-failure --no-tests=error -j "$(nproc)" "${ctest_args[@]}"

# Fuzzing: every libFuzzer target for TESMAR_FUZZ_SECONDS each (0: only their seed inputs), built with clang
# in build-fuzz/; see fuzz/run.sh.
bash "$TESMAR_ROOT/fuzz/run.sh" "${TESMAR_FUZZ_SECONDS:-30}"
