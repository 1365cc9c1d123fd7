#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The notification icon in a real desktop panel (xfce4-panel's status tray under xfwm4), with "dbus" where
# the program is on the panel's session bus, so that the icon is a StatusNotifierItem and the panel shows
# its exported menu, or with "xembed" where it is not, so that the icon is an XEmbed window and the program
# pops its menu up itself. Either way the icon shows in the panel, a left click hides the ruler and the next
# shows it, a right click opens the icon's menu, whose items work, and when the panel is restarted while the
# ruler is hidden the ruler comes back, the icon comes into the new panel and hides the ruler again.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROTOCOL=${1:?tray_panel.sh wants dbus or xembed}
LEN=378 THICK=76
PANEL_H=28
if [[ $PROTOCOL == dbus ]]; then OWNER=panel; else OWNER=program; fi

command -v xfce4-panel >/dev/null || e2e_skip "xfce4-panel is not installed"

# A panel along the top edge holding a separator that takes the free room and the status tray, at the
# right end.
write_panel_settings() {
    local dir=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$dir"
    cat >"$dir/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="$PANEL_H"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML
}

# Starts the panel on the session bus and waits for it to be mapped; sets PANEL.
start_panel() {
    e2e_spawn panel env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" xfce4-panel --disable-wm-check
    PANEL=$E2E_LAST_PID
    e2e_poll 20 xdotool search --onlyvisible --class '^Xfce4-panel$' >/dev/null || e2e_die "xfce4-panel did not show"
}

# Ends the panel and its plugins' processes, and waits until its window is gone.
stop_panel() {
    timeout 10 env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" xfce4-panel --quit 2>/dev/null || e2e_stop_pid "$PANEL"
    eventually 10 gone "$PANEL" || e2e_stop_pid "$PANEL"
}

# The middle of the icon in the panel: the one thing drawn on the panel's strip (the separator draws
# nothing), found on a screenshot. Sets ICON_X and ICON_Y; fails while the strip is empty.
find_icon() {
    local shot extent
    shot=$(e2e_screenshot panel)
    # The strip's right half, from the panel's own background.
    extent=$("$E2E_CONVERT" "$shot" -crop "$((E2E_SCREEN_W / 2))x$PANEL_H+$((E2E_SCREEN_W / 2))+0" +repage \
        -fuzz 12% -trim -format '%w %h %X %Y' info:) || return 1
    read -r w h x y <<<"$extent"
    ((w > 4 && w < 40 && h > 4)) || return 1
    ICON_X=$((E2E_SCREEN_W / 2 + ${x#+} + w / 2)) ICON_Y=$((${y#+} + h / 2))
    echo "$ICON_X,$ICON_Y"
}

# A click on the icon found on the panel with BUTTON, a press of its own (click_at).
click_panel_icon() { # BUTTON
    find_icon >/dev/null || { e2e_fail "no icon on the panel to click"; return 1; }
    click_at "$ICON_X" "$ICON_Y" "$1"
}

# Prints the pop-up menus shown, one a line: "program" for one of the program's, "panel" for another's.
menus_shown() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        e2e_geometry "$w" && ((GEOM_W > 40 && GEOM_H > 40)) || continue
        if [[ $(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $3 }') == "$pid" ]]; then
            echo program
        else
            echo panel
        fi
    done
}

# One menu is shown, the panel's where the panel reads the icon's menu, the program's where it pops it up.
one_menu_shown() { [[ $(menus_shown | paste -sd ' ') == "$OWNER" ]]; }

e2e_start_x --wm xfwm4
write_panel_settings
start_panel
if [[ $PROTOCOL == dbus ]]; then export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS; fi
start_ruler
e2e_true "the icon shows on the panel" eventually 15 find_icon
e2e_screenshot icon >/dev/null

click_panel_icon 1
e2e_true "a left click on the icon hid the ruler" eventually 5 is_unmapped "$win"
click_panel_icon 1
e2e_true "the next left click showed it" eventually 5 is_mapped "$win"

click_panel_icon 3
e2e_true "a right click on the icon opened one menu, the $OWNER's" eventually 5 one_menu_shown
sleep 0.3 # no second menu within 300 ms is the behaviour: a second one would come at once
e2e_eq "$(menus_shown | paste -sd ' ')" "$OWNER" "the menus shown after a right click on the icon"
e2e_screenshot menu >/dev/null
# Скрыть by its access letter.
menu_keys Cyrillic_es
e2e_true "Скрыть in the icon's menu hid the ruler" eventually 5 is_unmapped "$win"
click_panel_icon 1
e2e_true "a left click on the icon showed it again" eventually 5 is_mapped "$win"
click_panel_icon 1
e2e_true "and the next hid it" eventually 5 is_unmapped "$win"

stop_panel
e2e_true "the ruler came back when the panel went away" eventually 10 is_mapped "$win"
start_panel
e2e_true "the icon shows on the restarted panel" eventually 15 find_icon
click_panel_icon 1
e2e_true "a left click on the icon in the restarted panel hid the ruler" eventually 5 is_unmapped "$win"
click_panel_icon 3
e2e_true "a right click on it opened one menu, the $OWNER's" eventually 5 one_menu_shown
menu_keys Cyrillic_yeru
if exit_status "$pid" 5; then e2e_eq "$RC" 0 "exit status after Выход in the icon's menu"; else e2e_fail "still running 5 s after Выход in the icon's menu"; fi

e2e_finish
