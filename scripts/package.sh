#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (tesmar_<version>_<arch>.deb) with dpkg-buildpackage from a copy of this tree
# in build-deb/, so that the tree itself stays clean; checks it with lintian, which is to report no error
# and no warning; and prints the package's path as its last line.
#
# Set DEB_BUILD_OPTIONS to change how it builds (by default parallel=<number of cores>).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tesmar_need_packages "${TESMAR_PACKAGE_PACKAGES[@]}"
# Then what debian/control's Build-Depends names and is missing (debhelper-compat is debhelper's).
missing=$(cd "$TESMAR_ROOT" && { dpkg-checkbuilddeps 2>&1 || true; } |
    sed -n 's/.*Unmet build dependencies: //p' | sed 's/([^)]*)//g; s/|/ /g')
if [[ -n $missing ]]; then
    read -r -a missing <<<"$missing"
    tesmar_need_packages "${missing[@]/#debhelper-compat/debhelper}"
fi

out=$TESMAR_ROOT/build-deb
name=$(cd "$TESMAR_ROOT" && dpkg-parsechangelog -S Source)
version=$(cd "$TESMAR_ROOT" && dpkg-parsechangelog -S Version)
src=$out/$name-${version%-*}
rm -rf "$out"
mkdir -p "$src"
tar -C "$TESMAR_ROOT" --exclude='./build*' --exclude=./.git --exclude=./.cache --exclude='./obj-*' -cf - . |
    tar -C "$src" -xf -

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
(cd "$src" && dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log"; echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2; exit 1; }

changes=$out/${name}_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
deb=$out/${name}_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[[ -f $deb ]] || { echo "no $deb after the build" >&2; exit 1; }
echo "lintian:"
lintian --info --display-info --fail-on error,warning "$changes" | sed 's/^/  /'
echo "$deb"
