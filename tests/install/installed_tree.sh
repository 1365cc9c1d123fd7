#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The tree that `cmake --install` lays into a scratch prefix: exactly the program, its desktop entry, its
# software-centre metadata, the icon at every drawn size, the English translation and the manual page in
# English and in Russian, each naming the others as they are installed and all naming one version; the
# desktop and AppStream validators and man's warnings are run where those tools are installed.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

: "${TESMAR_BUILD_DIR:?set by CMake}" "${TESMAR_SOURCE_DIR:?set by CMake}" "${TESMAR_VERSION:?set by CMake}"
P=$E2E_TMP/prefix
cmake --install "$TESMAR_BUILD_DIR" --prefix "$P" >"$E2E_TMP/install.log" 2>&1 || e2e_die "cmake --install failed"

# Runs a validator, which is to succeed printing OUTPUT (its standard output and error together) and
# nothing else; skipped where TOOL is not installed.
validator() { # WHAT TOOL OUTPUT COMMAND [ARG...]
    local what=$1 tool=$2 want=$3 out rc=0
    shift 3
    if ! command -v "$tool" >/dev/null; then
        echo "skip - $what: $tool is not installed"
        return 0
    fi
    out=$("$@" 2>&1) || rc=$?
    e2e_eq "$rc:$out" "0:$want" "$what"
}
VALID="✔ Validation was successful."

# --- Exactly these files --------------------------------------------------------------------------------
ICON_SIZES=()
for f in "$TESMAR_SOURCE_DIR"/src/resources/icons/tesmar-*.png; do
    n=${f##*-}
    ICON_SIZES+=("${n%.png}")
done
expected=(bin/tesmar share/applications/tesmar.desktop share/metainfo/org.example.tesmar.metainfo.xml
    share/man/man1/tesmar.1 share/man/ru/man1/tesmar.1 share/icons/hicolor/scalable/apps/tesmar.svg
    share/tesmar/translations/tesmar_en.qm)
for n in "${ICON_SIZES[@]}"; do expected+=("share/icons/hicolor/${n}x$n/apps/tesmar.png"); done
e2e_eq "$(cd "$P" && find . -type f -o -type l | sed 's|^\./||' | sort | tr '\n' ' ')" \
    "$(printf '%s\n' "${expected[@]}" | sort | tr '\n' ' ')" "files installed"

# --- The program ----------------------------------------------------------------------------------------
e2e_true "bin/tesmar is executable" test -x "$P/bin/tesmar"
e2e_eq "$("$P/bin/tesmar" --version)" "Tesmar $TESMAR_VERSION" "installed program's --version"
# The installed program finds its translation beside it: English for an English locale, Russian for C.
HELP_EN=$(env -u LC_ALL -u LANGUAGE LANG=en_US.UTF-8 "$P/bin/tesmar" --help)
HELP_RU=$(env -u LANGUAGE LC_ALL=C.UTF-8 "$P/bin/tesmar" --help)
e2e_eq "$(head -n 1 <<<"$HELP_EN" | cut -d: -f1)" "Usage" "installed program's --help in English"
e2e_eq "$(head -n 1 <<<"$HELP_RU" | cut -d: -f1)" "Запуск" "installed program's --help in Russian"

# --- Icons: each PNG is as large as the folder it lies in says ------------------------------------------
png_size() { # FILE  (width x height from the IHDR chunk, big-endian at bytes 16..23)
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
e2e_true "an icon is drawn at 16, 32, 48 and 64 pixels at least" \
    test "$(printf '%s ' "${ICON_SIZES[@]}" | tr ' ' '\n' | sort -n | tr '\n' ' ')" = "16 32 48 64 "
for n in "${ICON_SIZES[@]}"; do
    f=$P/share/icons/hicolor/${n}x$n/apps/tesmar.png
    [[ -f $f ]] && e2e_eq "$(png_size "$f")" "${n}x$n" "picture size of the ${n}x$n icon"
done

# --- Desktop entry --------------------------------------------------------------------------------------
D=$P/share/applications/tesmar.desktop
key() { sed -n "s/^$1=//p" "$D"; } # KEY (with [lang] escaped for sed)
validator "desktop-file-validate" desktop-file-validate "" desktop-file-validate "$D"
e2e_true "Exec names the installed program" test -x "$P/bin/$(key Exec | cut -d' ' -f1)"
e2e_eq "$(key Icon)" tesmar "Icon names the installed icons"
for k in Name 'Name\[ru\]' GenericName 'GenericName\[ru\]' Comment 'Comment\[ru\]' Keywords Categories StartupWMClass; do
    e2e_true "the desktop entry has ${k//\\/}" test -n "$(key "$k")"
done
e2e_eq "$(key Keywords)" "ruler;measure;screen;линейка;" "Keywords"

# --- AppStream metadata ---------------------------------------------------------------------------------
M=$P/share/metainfo/org.example.tesmar.metainfo.xml
validator "appstreamcli validate --pedantic" appstreamcli "$VALID" appstreamcli validate --pedantic --no-net "$M"
# The tree check also finds the desktop entry that the launchable names.
validator "appstreamcli validate-tree --pedantic" appstreamcli "$VALID" appstreamcli validate-tree --pedantic --no-net "$P"
e2e_eq "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$M")" tesmar.desktop "launchable"
e2e_eq "$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$M")" tesmar "provided binary"
e2e_eq "$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$M" | head -n 1)" "$TESMAR_VERSION" "newest release"

# --- Manual pages: each as its language's --help has it -------------------------------------------------
# PAGE HELP OPTIONS EXIT-STATUS ENVIRONMENT STATUS-WORDS: the section titles and the words after an exit status
# in the help, in the page's language.
manual_page() {
    local page=$1 help=$2 options=$3 statuses=$4 environment=$5 words=$6 MAN=$P/share/man/$1/tesmar.1
    # In a UTF-8 locale that every system has, so that it reads cleanly whatever the reader's locale; the
    # page itself is not kept.
    validator "man --warnings ($page)" man "" sh -c 'LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" >/dev/null' _ "$MAN"
    e2e_true "the $page page is of version $TESMAR_VERSION" grep -q "^\.TH TESMAR 1 .*\"Tesmar $TESMAR_VERSION\"" "$MAN"
    section() { sed -n "/^\.SH \"*$1\"*\$/,/^\.SH /p" "$MAN"; } # TITLE
    local help_options man_options help_statuses man_statuses v
    help_options=$(grep '^  -' <<<"$help" | grep -o -- '--*[a-z]*' | sort | tr '\n' ' ')
    man_options=$(section "$options" | grep -o -- '\\-\\*-*[a-z][a-z]*' | sed 's/\\//g' | sort -u | tr '\n' ' ')
    e2e_eq "$man_options" "$help_options" "options in the $page page and in --help"
    help_statuses=$(grep -o "[0-9] \($words\)" <<<"$help" | cut -c1 | tr '\n' ' ')
    man_statuses=$(section "$statuses" | sed -n 's/^\.B \([0-9]\)$/\1/p' | tr '\n' ' ')
    e2e_eq "$man_statuses" "$help_statuses" "exit statuses in the $page page and in --help"
    for v in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR; do
        e2e_true "the $page page's $environment names $v" grep -qx "\.B $v" <<<"$(section "$environment")"
    done
    e2e_true "the $page page's $environment names LANG" grep -q '^\.BR LANGUAGE .* LANG$' <<<"$(section "$environment")"
}
manual_page man1 "$HELP_EN" OPTIONS 'EXIT STATUS' ENVIRONMENT 'on\|when\|for'
manual_page ru/man1 "$HELP_RU" ПАРАМЕТРЫ 'КОД ВОЗВРАТА' ОКРУЖЕНИЕ 'при\|если'

# --- The Debian package is of the same version ----------------------------------------------------------
e2e_eq "$(sed -n '1s/^tesmar (\([^-)]*\)-[^)]*).*/\1/p' "$TESMAR_SOURCE_DIR/debian/changelog")" "$TESMAR_VERSION" \
    "upstream version of debian/changelog's newest entry"

e2e_finish
