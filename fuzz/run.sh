#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and the sanitizers (in build-fuzz/) and runs each of them for a
# while, side by side, on a copy of its seed corpus in fuzz/corpus/; the seeds themselves are never
# written to. Prints the inputs each target executed and fails when any target found a fault.
#
#   bash fuzz/run.sh          30 seconds per target
#   bash fuzz/run.sh 3600     an hour per target
#   bash fuzz/run.sh 0        only the seeds, each once
#
# A fault leaves the input that shows it in build-fuzz/artifacts/<target>/; run the target on that file
# alone to see it again: build-fuzz/fuzz/<target> build-fuzz/artifacts/<target>/crash-...
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

seconds=${1:-30}
if [[ ! $seconds =~ ^[0-9]+$ ]]; then
    echo "usage: bash fuzz/run.sh [SECONDS_PER_TARGET]" >&2
    exit 2
fi
started=$SECONDS

targets=(fuzz_read_number fuzz_key_filter fuzz_format_check fuzz_value_text fuzz_command_line fuzz_mark_editor)
# The windows keep what one input made until the next replaces it (list rows, texts, Qt's accessibility
# entries), so no input frees all it allocates and libFuzzer would run a full leak scan after every one,
# which makes that target sixty times slower. Leaks are still looked for when the run ends.
declare -A extra_flags=([fuzz_mark_editor]=-detect_leaks=0)

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev fonts-dejavu-core
dir=$TESMAR_ROOT/build-fuzz
tesmar_configure fuzz
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$TESMAR_ROOT/tests/lsan.supp:print_suppressions=0
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/tesmar-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The windows lay out whatever text an input holds. A character that the fonts at hand lack sends Qt through
# every font of the system for a fallback, once a process: over 10 s where 2 500 fonts are installed, past
# -timeout. The targets are about the program's handling of the text, so they see the DejaVu fonts alone.
cat >"$work/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig</cachedir>
</fontconfig>
XML
export FONTCONFIG_FILE=$work/fonts.conf

fuzz_one() { # TARGET
    local t=$1 artifacts=$dir/artifacts/$1
    mkdir -p "$work/$t" "$artifacts"
    cp -R "$TESMAR_ROOT/fuzz/corpus/$t/." "$work/$t/"
    local limits=(-runs=0)
    ((seconds > 0)) && limits=(-max_total_time="$seconds")
    # -timeout catches an input that hangs; the fuzzer's own files go to the artifacts folder, not the cwd.
    (cd "$work" && "$dir/fuzz/$t" "${limits[@]}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        ${extra_flags[$t]:-} -artifact_prefix="$artifacts/" "$work/$t") >"$work/$t.log" 2>&1
}

# One job per target, at most one per processor.
declare -A pid_of
running=0
for t in "${targets[@]}"; do
    if ((running >= $(nproc))); then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$t" &
    pid_of[$t]=$!
    running=$((running + 1))
done

failed=0
printf '\n%-20s %14s  %s\n' target inputs result
for t in "${targets[@]}"; do
    status=0
    wait "${pid_of[$t]}" || status=$?
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -n 1)
    if ((status == 0)); then
        printf '%-20s %14s  ok\n' "$t" "${inputs:-?}"
    else
        failed=1
        cp "$work/$t.log" "$dir/artifacts/$t/last-failure.log"
        printf '%-20s %14s  FAILED (exit %d), log in %s\n' "$t" "${inputs:-?}" "$status" \
            "$dir/artifacts/$t/last-failure.log"
        grep -E '^PROPERTY BROKEN|^  input text|ERROR: |SUMMARY: |Test unit written to' "$work/$t.log" | sed 's/^/    /' || true
    fi
done
echo "fuzzing: $((SECONDS - started)) s in all, build included"
exit "$failed"
