// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Mark placement on the ruler window: Shift starts a pending mark, the pointer moves it, a click fixes it.
#include "ruler/Form3.h"
#include "state/Units.h"

#include <QLabel>

void Form3::placementStart()
{
    // The count is 16-bit: at 32 767 marks no further placement starts.
    if (m_state.marks.startPending())
        update();
}

void Form3::placementFollow(float X, float Y)
{
    Module1 &s = m_state;
    if (!rules::inPlacementBand(s.fHorizontal, m_twips->width(), m_twips->height(), X, Y)) {
        placementCancel();
        return;
    }
    const float pos = s.fHorizontal ? X : Y;
    s.marks.followPending(pos, rules::markValueText(s, pos));
    update();
}

void Form3::placementFix(float X, float Y)
{
    MarkStore &marks = m_state.marks;
    // A click before any movement first follows to its own place, so a mark is never fixed at a stale slot.
    if (!marks.pendingFollowed()) {
        placementFollow(X, Y);
        if (!marks.fPlacing())
            return;
    }
    marks.fixPending();
}

void Form3::placementCancel()
{
    MarkStore &marks = m_state.marks;
    const int current = marks.CurMetka();
    marks.cancelPending();
    // The pointer may have rested on the pending mark and made it current: it is gone now.
    if (marks.CurMetka() != current)
        Label11->hide();
    update();
}
