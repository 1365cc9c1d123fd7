#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the sources without running anything: clang-format (.clang-format) over every tracked C and C++
# file, clang-tidy (.clang-tidy) over the program's own code in src/, and reuse: every file states its
# copyright and licence (in its first lines, or in .reuse/dep5), and LICENSES/ holds each licence named.
# Fails on any finding.
#
#   bash scripts/lint.sh
#
# clang-tidy reads the compile commands of build-test/ (the build scripts/test.sh makes), configuring it
# when it is not there, and needs the headers the build generates (moc's, the version header) first.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$TESMAR_ROOT"

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}" "${TESMAR_LINT_PACKAGES[@]}"

echo "=== clang-format"
mapfile -t sources < <(git ls-files -- {src,tests,bench,fuzz}/'*.'{cpp,h,c})
clang-format --dry-run -Werror "${sources[@]}"

echo "=== clang-tidy"
dir=build-test
tesmar_configure test >/dev/null
mapfile -t autogen < <(cmake --build "$dir" --target help | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p')
cmake --build "$dir" --parallel "$(nproc)" --target "${autogen[@]}" >/dev/null
# run-clang-tidy takes regular expressions for the files and headers. Of what it prints only the
# diagnostics are kept, without colours.
src=$(printf '%s' "$TESMAR_ROOT/src/" | sed 's/[][\.*^$+?(){}|]/\\&/g')
status=0
run-clang-tidy -quiet -p "$dir" -j "$(nproc)" -header-filter="^$src" "^$src" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' | grep -Ev '^(clang-tidy(-[0-9]+)? .* -quiet |[0-9]+ warnings? generated\.$)' ||
    status=${PIPESTATUS[0]}
((status)) || echo "no findings"

echo "=== reuse"
# Quiet when the tree is compliant; otherwise the full report, which lists the files that say nothing.
reuse lint -q || { reuse lint || true; status=1; }
exit "$status"
