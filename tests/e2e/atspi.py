# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of a running program, through AT-SPI (pyatspi): for tests/e2e/accessibility.sh,
and for the scenarios that find a control as a screen reader does, by its role and name.

    atspi.py tree PID            every object of the program: "role<TAB>name<TAB>description" a line, indented
                                 by depth, with "<TAB>rows=a|b" for a list's rows
    atspi.py change PID STEP...  runs the steps as an assistive technology would, then prints each name and
                                 description change it was told of: "event<TAB>role<TAB>kind<TAB>new text",
                                 kind accessible-name or accessible-description
                                 STEP is click:ROLE:NAME (the object's first action, as a screen reader's
                                 "activate") or type:ROLE:NAME:TEXT (its text replaced)
    atspi.py menu PID SECONDS    waits up to SECONDS for a menu item of the program to take the focus and
                                 prints the items of its menu, one a line; for a pop-up menu, which is no
                                 child of the application's object, as a screen reader meets it. Prints
                                 "listening" once it is ready for the menu to open.
    atspi.py extents PID WINDOW ROLE NAME X Y W H
                                 prints "X Y W H", where the object of ROLE and NAME shown in the top-level
                                 window named WINDOW stands on the screen, in pixels, given where the
                                 window's client area stands there (X,Y, W x H: the X server's reading)

Run by the Debian python3, whose pyatspi this is.
"""

import sys

import pyatspi
from gi.repository import GLib


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit("no accessible application of pid %d on the bus" % pid)


def walk(acc, depth=0):
    yield acc, depth
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, role, name, shown=False):
    for acc, _ in walk(app):
        if acc.getRoleName() == role and acc.name.strip() == name:
            if not shown or acc.getState().contains(pyatspi.STATE_SHOWING):
                return acc
    sys.exit("no %s named %r%s" % (role, name, " shown" if shown else ""))


def window(app, title):
    for i in range(app.childCount):
        acc = app.getChildAtIndex(i)
        if acc is not None and acc.name == title and acc.getState().contains(pyatspi.STATE_SHOWING):
            return acc
    sys.exit("no window named %r shown" % title)


# The toolkit gives extents in its own pixels, which at a scale factor are not the screen's; the object's
# place as a share of its window's extents, both in those pixels, is its place in the window's client area
# as the X server has it.
def extents(app, title, role, name, geometry):
    top = window(app, title)
    target = find(top, role, name, shown=True)
    outer = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inner = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if outer.width <= 0 or outer.height <= 0 or inner.width <= 0 or inner.height <= 0:
        sys.exit("the %s named %r has no extents on the screen" % (role, name))
    x, y, w, h = geometry
    left = x + round((inner.x - outer.x) * w / outer.width)
    top_edge = y + round((inner.y - outer.y) * h / outer.height)
    right = x + round((inner.x + inner.width - outer.x) * w / outer.width)
    bottom = y + round((inner.y + inner.height - outer.y) * h / outer.height)
    if left < x or top_edge < y or right > x + w or bottom > y + h:
        sys.exit("the %s named %r lies outside its window %r" % (role, name, title))
    print(left, top_edge, right - left, bottom - top_edge)


def tree(app):
    for acc, depth in walk(app):
        line = "  " * depth + "%s\t%s\t%s" % (acc.getRoleName(), acc.name, acc.description)
        if acc.getRoleName() == "list":
            rows = [acc.getChildAtIndex(i).name for i in range(acc.childCount)]
            line += "\trows=" + "|".join(rows)
        print(line)


def pump(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def change(app, steps):
    events = []

    # Qt sends the changed object, not its new text, with the event; the text is read from the object as
    # the event arrives, after the step that caused it.
    def heard(event):
        kind = event.type.split(":")[-1]
        source = event.source
        text = source.name if kind == "accessible-name" else source.description
        events.append("event\t%s\t%s\t%s" % (source.getRoleName(), kind, text))

    kinds = ["object:property-change:accessible-name", "object:property-change:accessible-description"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    # The program learns of the listener through the registry before it sends anything to it.
    pump(1.0)
    for step in steps:
        what, role, name, *rest = step.split(":", 3)
        target = find(app, role, name)
        if what == "click":
            target.queryAction().doAction(0)
        elif what == "type":
            target.queryEditableText().setTextContents(rest[0])
        else:
            sys.exit("unknown step %r" % step)
        pump(0.5)
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    for line in events:
        print(line)


def menu(app, seconds):
    items = []
    pid = app.get_process_id()

    def heard(event):
        source = event.source
        if items or source is None or source.getRoleName() != "menu item" or not event.detail1:
            return
        if source.get_process_id() != pid:
            return
        parent = source.parent
        items.extend(parent.getChildAtIndex(i).name for i in range(parent.childCount))
        loop.quit()

    kinds = ["object:state-changed:focused", "object:state-changed:selected"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    pump(1.0)
    print("listening", flush=True)
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    for name in items:
        if name:
            print(name)


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if command == "tree":
        tree(app)
    elif command == "change":
        change(app, sys.argv[3:])
    elif command == "menu":
        menu(app, float(sys.argv[3]))
    elif command == "extents":
        extents(app, sys.argv[3], sys.argv[4], sys.argv[5], [int(v) for v in sys.argv[6:10]])
    else:
        sys.exit("unknown command %r" % command)


if __name__ == "__main__":
    main()
