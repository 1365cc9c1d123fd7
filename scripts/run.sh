#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tesmar (Release, in build/) and starts it; the arguments go to the program.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tesmar_need_packages "${TESMAR_BUILD_PACKAGES[@]}"
tesmar_build release
exec "$TESMAR_ROOT/build/src/tesmar" "$@"
