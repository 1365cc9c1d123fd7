// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ruler window's keyboard handling: nudging, the keyboard's own on-screen check, Enter, Shift.
#include "ruler/Form3.h"

#include "platform/Screen.h"

#include <QKeyEvent>

#include <cmath>

void Form3::keyPressEvent(QKeyEvent *event)
{
    if (m_correcting)
        return;
    const int mask = modifierMask(event->modifiers());
    const int key = event->key();
    const platform::ScreenMetrics screen = m_desktop.screen();
    const float step = mask == 0 ? 10.0f : mask == 2 ? 1.0f : 0.0f;
    switch (key) {
    case Qt::Key_Left:
        m_twips->setLeft(m_twips->left() - step * screen.twipsPerPixelX);
        break;
    case Qt::Key_Right:
        m_twips->setLeft(m_twips->left() + step * screen.twipsPerPixelX);
        break;
    case Qt::Key_Up:
        m_twips->setTop(m_twips->top() - step * screen.twipsPerPixelY);
        break;
    case Qt::Key_Down:
        m_twips->setTop(m_twips->top() + step * screen.twipsPerPixelY);
        break;
    default:
        break;
    }
    keyboardOnScreenCheck();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mask == 0)
        emit parametersRequested();
    if (key == Qt::Key_Shift && !m_state.marks.fPlacing())
        placementStart();
    UpdateMeResize();
}

void Form3::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat() && m_state.marks.fPlacing())
        placementCancel();
}

void Form3::keyboardOnScreenCheck()
{
    // Back only when the window lies wholly beyond an edge of the desktop; each edge is corrected at once.
    const platform::TwipRect r = keptOnScreen(rules::Reach::Wholly);
    if (r.left != m_twips->left())
        m_twips->setLeft(r.left);
    if (r.top != m_twips->top())
        m_twips->setTop(r.top);
}
