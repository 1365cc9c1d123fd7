# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A notification area over D-Bus, as panels offer it (a StatusNotifierWatcher with its host), and what such a
host reads of an icon and does with it, for the end-to-end scenarios.

    sni.py watcher               owns org.kde.StatusNotifierWatcher on the session bus, with a host registered,
                                 and takes the items registered with it, until it is ended
    sni.py item PID              prints the service of PID's item registered with the watcher; fails while
                                 there is none
    sni.py menu PID              prints the items of the menu the icon exports (its Menu property) as a host
                                 shows them: "label<TAB>enabled" a line, the access letter marked by "_" as
                                 the menu protocol marks it, "-" for a separator; fails where it exports none
    sni.py click PID LABEL       chooses the menu's item of that label, as a host does on a click in the menu
    sni.py activate PID          a left click on the icon, as the host reports it
    sni.py context PID           asks the program to show the icon's menu itself, as a host that shows no
                                 menu of its own does on a right click

Run by the Debian python3, whose dbus and gi modules these are.
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTION = """<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.bus = bus
        self.items = []
        # An item whose program ends leaves the list.
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")

    def owner_changed(self, name, old, new):
        if not new:
            self.items = [i for i in self.items if i != name and not i.startswith(name + "/")]

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # A service name, or an object path on the caller's own connection.
        item = sender + service if service.startswith("/") else service
        if item not in self.items:
            self.items.append(item)
        self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    # Written out, as dbus-python leaves properties out of what it tells, and Qt reads a property only once
    # the object's description lists it.
    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }


def watcher():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    Watcher(bus)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    print("watching", flush=True)
    loop.run()
    del name


def item_of(bus, pid):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPERTIES)
    for item in items:
        service = str(item).split("/", 1)[0]
        owner = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        if owner.GetConnectionUnixProcessID(service, dbus_interface="org.freedesktop.DBus") == pid:
            return service
    return None


def menu_of(bus, pid):
    service = item_of(bus, pid)
    if service is None:
        return None, None
    path = bus.get_object(service, ITEM_PATH).Get(ITEM, "Menu", dbus_interface=PROPERTIES)
    if str(path) in ("", "/", "/NO_DBUSMENU"):
        return service, None
    return service, bus.get_object(service, path)


def entries(menu):
    # As a host opens the menu: first told that it is about to be shown, then its layout read.
    menu.AboutToShow(0, dbus_interface=MENU)
    _, (_, _, children) = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
    for child in children:
        ident, props, _ = child
        if not bool(props.get("visible", True)):
            continue
        if str(props.get("type", "standard")) == "separator":
            yield ident, "-", None
        else:
            yield ident, str(props.get("label", "")), bool(props.get("enabled", True))


def main(argv):
    if argv[1:2] == ["watcher"]:
        watcher()
        return 0
    command, pid = argv[1], int(argv[2])
    bus = dbus.SessionBus()
    if command == "item":
        service = item_of(bus, pid)
        if service is None:
            return 1
        print(service)
        return 0
    if command in ("activate", "context"):
        service = item_of(bus, pid)
        if service is None:
            return 1
        item = bus.get_object(service, ITEM_PATH)
        if command == "activate":
            item.Activate(0, 0, dbus_interface=ITEM)
        else:
            item.ContextMenu(0, 0, dbus_interface=ITEM)
        return 0
    _, menu = menu_of(bus, pid)
    if menu is None:
        print("no menu exported")
        return 1
    if command == "menu":
        for _, label, enabled in entries(menu):
            print(label if enabled is None else "%s\t%s" % (label, "enabled" if enabled else "disabled"))
        return 0
    if command == "click":
        for ident, label, _ in entries(menu):
            if label == argv[3]:
                menu.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
                return 0
        print("no item " + argv[3])
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
