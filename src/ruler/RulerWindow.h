// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window commands ask of the ruler: to turn it, to hide it to the notification icon, to show it again.
#pragma once

class RulerWindow {
public:
    // Lays the ruler out for the orientation given; callers pass the shared flag fHorizontal, already set.
    virtual void MeResize(bool fHorizontal) = 0;
    // Hides the ruler and its dialogs to the notification icon (nothing, while no icon could bring it back),
    // and brings the ruler back alone.
    virtual void MeHide() = 0;
    virtual void MeShow() = 0;
    // Brings the ruler back as MeShow() does, for a reason of the program's own rather than at the user's
    // request: the keyboard focus stays where the user has it, and the ruler is not raised for it.
    virtual void comeBack() = 0;
    // Whether the ruler is shown rather than hidden to the icon (fVisible).
    virtual bool rulerShown() const = 0;
    // Whether a hidden ruler could be brought back: the notification icon stands in a notification area.
    virtual bool canHideToTray() const = 0;

protected:
    ~RulerWindow() = default;
};
