// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Showing top-level windows so that they really are on screen.
#pragma once

class QWidget;

namespace platform {
class Desktop;
class TwipGeometry;
} // namespace platform

namespace widgets {

// Shows the window as a normal window, whether it was hidden, minimised by the window manager, or
// hidden while minimised (Qt alone would leave the first two minimised and map the last as an icon
// again). A window already shown normally is left as it is.
void showWindow(QWidget *window);
// The same for a window the user has just asked for: it is also raised above the program's other windows
// and activated through the desktop (Desktop::activateWindow()). A window already shown normally is only
// raised and activated.
void bringForward(platform::Desktop &desktop, QWidget *window);

// For a window that has no minimise button: when the window manager minimises it all the same (some draw
// the button whatever the window asks for, or minimise every window at once), it comes back at once. Meant
// for the modal dialogs: minimised, one would leave every other window blocked and nothing to bring it
// back.
void refuseMinimise(QWidget *window);

// For a window whose size is its own (the ruler): asks the window manager for no maximise
// (Desktop::askNoMaximise) and holds the window's size hints at its size (TwipGeometry::holdSize); where one
// maximises the window or makes it full-screen all the same, takes that state back and puts the window where
// `geometry` says it stands; the twips are never changed by it. A change that makes the window fill the screen
// counts as a maximise too, as the state may come after it. The desktop outlives the window.
void keepOwnSize(platform::Desktop &desktop, QWidget *window, platform::TwipGeometry &geometry);

// A shown top-level window (a dialog, a box) with no part on any screen comes onto the nearest one of the
// desktop's, its outer frame placed as Screens::broughtOnto() places a rectangle; any other window stays where
// it is, and so does a window that bypasses the window manager (the notification icon's, embedded in its slot).
void bringOntoScreens(const platform::Desktop &desktop, QWidget *window);
// Every shown top-level window and dialog but `except` comes onto the screens as bringOntoScreens() has it:
// after a change of the screens, so that their buttons can be reached.
void bringShownWindowsOntoScreens(const platform::Desktop &desktop, const QWidget *except);

} // namespace widgets
