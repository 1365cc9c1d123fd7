# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts in this folder: package lists, installing what is missing, configuring a build.
# Sourced, not run.

TESMAR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building needs on Debian 12 (xcb-damage for the harness's start-up timer; Qt's translation tools to
# compile the English translation and check it complete).
TESMAR_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libxcb1-dev libxcb-damage0-dev
    libgl-dev qt6-tools-dev qt6-l10n-tools)
# What the end-to-end tests need on top: an X server, window managers (openbox; xfwm4, KWin and Mutter for
# the focus scenario; i3 and sway, which tile the windows they do not float), a tray host and a desktop
# panel with a status tray (xfce4-panel), a way to drive
# windows and read them back (wmctrl for the window manager's own states), and a font for the texts; a
# font whose digits differ in width, for the scale painter's tests; a session bus, the accessibility
# registry and its Python client, to read what a screen reader reads; Python's D-Bus and GLib bindings, for a
# notification area on the session bus of the scenario's own; a Wayland compositor with XWayland
# and Qt's Wayland platform; Qt's own Russian texts and the locales' sources; and the validators of the
# installed tree.
TESMAR_TEST_PACKAGES=(xvfb openbox xfwm4 kwin-x11 mutter i3-wm sway trayer xfce4-panel xdotool wmctrl x11-utils
    x11-xserver-utils imagemagick fonts-dejavu-core fonts-noto-cjk dbus at-spi2-core python3-pyatspi python3-dbus
    python3-gi weston xwayland qt6-wayland
    qt6-translations-l10n locales desktop-file-utils appstream man-db)
# The start-up benchmark runs its programs on a session bus of its own, as a desktop has one.
TESMAR_BENCH_PACKAGES=(libbenchmark-dev dbus)
# reuse checks that every file states its licence and copyright; git lists the files to format.
TESMAR_LINT_PACKAGES=(clang-format clang-tidy reuse git)
# What building the Debian package needs besides its Build-Depends (scripts/package.sh installs those).
TESMAR_PACKAGE_PACKAGES=(dpkg-dev debhelper lintian)

# Installs those of the given Debian packages that are not installed yet; the package lists are fetched
# once, and only when something is missing.
tesmar_need_packages() { # PACKAGE...
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another apt run (an unattended upgrade, a second script) may hold the lock for a while: wait for it.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    "${sudo[@]}" "${apt[@]}" update -qq
    "${sudo[@]}" "${apt[@]}" install -y -qq "${missing[@]}" </dev/null
}

# Configures the build of the named preset (CMakePresets.json: release, test, asan, bench, fuzz) with the
# given further cache options.
tesmar_configure() { # PRESET CMAKE_OPTION...
    (cd "$TESMAR_ROOT" && cmake --preset "$@")
}

# Configures the preset's build as tesmar_configure does and builds what its build preset names (the
# program alone for release, everything for the others).
tesmar_build() { # PRESET CMAKE_OPTION...
    tesmar_configure "$@"
    (cd "$TESMAR_ROOT" && cmake --build --preset "$1" --parallel "$(nproc)")
}
