// The notification icon's part of the program: adding and removing it, and what its mouse events do.
#pragma once

struct Forms;

// Adds the icon with the tooltip TrayTip and routes its events to TrayMessage.
void TrayAdd(Forms &forms);
// Removes the icon.
void TrayDelete(Forms &forms);
// A mouse event over the icon, by its code: a left press hides a shown ruler or shows a hidden one, a
// right press opens the tray menu; the other codes do nothing.
void TrayMessage(Forms &forms, int code);
// Whether a hidden ruler could be brought back: the icon stands in a notification area.
bool TrayCanHide(const Forms &forms);
