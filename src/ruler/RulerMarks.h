// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the mark commands ask of the ruler: its readout, and where it and a mark stand.
#pragma once

#include "state/Placement.h"

class RulerMarks {
public:
    // Hides the mark readout; its text stays.
    virtual void hideReadout() = 0;
    // The ruler's outer rectangle on the desktop, twips.
    virtual rules::TwipRect twipRect() const = 0;
    // How far mark m's line stands from the ruler's origin edge along its length, twips (for a pending mark
    // that has not followed the pointer yet, the template's place).
    virtual float markOffset(int m) const = 0;

protected:
    ~RulerMarks() = default;
};
