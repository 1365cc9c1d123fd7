// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The run's loaded windows as the About box and the exit see them.
#pragma once

class QWidget;

class ProgramWindows {
public:
    // The window that gets the focus back when a box closes: the ruler.
    virtual QWidget &focusOwner() = 0;
    // A box joins the loaded windows while it is open, and leaves them when it closes.
    virtual void loadBox(QWidget &box) = 0;
    virtual void unloadBox(QWidget &box) = 0;
    // The parameters dialog's unload, which ends the run: the notification icon goes first, then every other
    // loaded window hides, the most recently loaded first, and is destroyed once control is back in the event
    // loop; the dialog hides last. A command may run from inside a window's own handler (a menu popped up on
    // the ruler), so no window is destroyed here.
    virtual void unload() = 0;

protected:
    ~ProgramWindows() = default;
};
