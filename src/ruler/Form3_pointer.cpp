// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ruler window's pointer handling: drag, grips, hover test and readout, double-click, menus.
#include "ruler/Form3.h"

#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "state/NumberText.h"
#include "widgets/Controls.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {
constexpr float kHoverReach = 15.0f; // twips past a mark line, whatever the pixel size
// Twips before the window's origin, where the readout waits out a drag without being hidden.
constexpr float kReadoutOutOfSight = -1000.0f;

std::int32_t wholeTwips(double v)
{
    return rules::roundToInt32(v);
}
} // namespace

int Form3::buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int Form3::modifierMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

QPointF Form3::eventTwips(QPointF localPixels) const
{
    const platform::ScreenMetrics screen = m_desktop.screen();
    return {localPixels.x() * screen.twipsPerPixelX, localPixels.y() * screen.twipsPerPixelY};
}

QPointF Form3::localTwips(QPointF globalPixels) const
{
    const platform::ScreenMetrics screen = m_desktop.screen();
    const QPointF local = globalPixels - QPointF(m_twips->pixelPosition());
    return {local.x() * screen.twipsPerPixelX, local.y() * screen.twipsPerPixelY};
}

void Form3::mousePressEvent(QMouseEvent *event)
{
    if (m_correcting)
        return;
    const int button = buttonCode(event->button());
    const int mask = modifierMask(event->modifiers());
    const QPointF p = eventTwips(event->position());
    fModifiedClick = mask != 0;
    // Where only the compositor may move windows, it carries the drag from here to the release itself.
    if (button == 1 && mask == 0 && !m_desktop.startSystemMove(this)) {
        fDragging = true;
        DragStartX = wholeTwips(p.x());
        DragStartY = wholeTwips(p.y());
    }
    if (button == 2 && mask == 0) {
        if (readoutVisible())
            emit metkaMenuRequested();
        else
            emit fileMenuRequested();
    }
    if (button == 1 && mask == 1 && m_state.marks.fPlacing()) {
        placementFix(static_cast<float>(p.x()), static_cast<float>(p.y()));
        // Shift is still down: the next mark starts at once. Elsewhere the keyboard's repeat of Shift
        // does this, but X11 does not repeat modifier keys.
        if (!m_state.marks.fPlacing())
            placementStart();
    }
}

void Form3::mouseMoveEvent(QMouseEvent *event)
{
    if (m_correcting)
        return;
    const int buttons = buttonCode(event->buttons());
    const int mask = modifierMask(event->modifiers());
    const QPointF p = eventTwips(event->position());
    if (buttons == 1 && mask == 0 && fDragging) {
        const QPointF d = localTwips(event->globalPosition());
        m_twips->moveTo(static_cast<float>(m_twips->left() + (d.x() - DragStartX)),
                        static_cast<float>(m_twips->top() + (d.y() - DragStartY)));
        Label11->move(platform::pixelsX(m_desktop, kReadoutOutOfSight),
                      platform::pixelsY(m_desktop, kReadoutOutOfSight));
        UpdateMeResize();
    }
    if (buttons != 1 && buttons != 2 && buttons != 4 && mask == 0)
        MarkHoverTest(static_cast<float>(p.x()), static_cast<float>(p.y()));
    if (mask == 1) {
        // Back in the band with Shift still down after the band discarded the pending mark: a new one
        // starts, as a repeat of Shift would have started it.
        if (!m_state.marks.fPlacing() &&
            rules::inPlacementBand(m_state.fHorizontal, m_twips->width(), m_twips->height(), static_cast<float>(p.x()),
                                   static_cast<float>(p.y())))
            placementStart();
        if (m_state.marks.fPlacing())
            placementFollow(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void Form3::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        fDragging = false;
}

void Form3::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_correcting)
        return;
    // Qt delivers the second press of a quick, close click pair as this event alone, with no press before
    // it. With a modifier held that press still counts: it notes the modifier and, while a mark is pending,
    // fixes it, so each of quick Shift-clicks places a mark. Without one the double-click keeps its own
    // meaning and the second press starts no drag.
    if (modifierMask(event->modifiers()) != 0)
        mousePressEvent(event);
    if (event->button() != Qt::LeftButton || fModifiedClick)
        return;
    if (readoutVisible())
        emit markEditRequested();
    else
        emit parametersRequested();
}

void Form3::MarkHoverTest(float X, float Y)
{
    const Module1 &s = m_state;
    for (int b = s.marks.MetkaCount(); b >= 1; --b) {
        const MarkLine line = Line1(b);
        const float d = s.fHorizontal ? X - line.X1 : Y - line.Y1;
        const bool past = s.fHorizontal ? X > line.X1 : Y > line.Y1;
        if (past && d <= kHoverReach) {
            m_state.marks.setCurrent(b);
            showReadout(b);
            emit markHovered(b);
            return;
        }
    }
    Label11->hide();
    emit markHovered(0);
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label11) {
        switch (event->type()) {
        case QEvent::MouseMove:
            Label11->hide();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true; // the readout takes the press: no drag, no menu
        default:
            return false;
        }
    }
    if (watched == Image1 || watched == Image2)
        return gripEvent(static_cast<QWidget *>(watched), event);
    return false;
}

bool Form3::gripEvent(QWidget *grip, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    if (m_correcting)
        return true;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Twips inside the grip, from the global pointer and the recorded geometry.
    const QPointF p = localTwips(mouse->globalPosition());
    const bool horizontal = grip == Image1;
    const float gripLeft = horizontal ? m_twips->width() - rules::kGripReach : 0.0f;
    const float gripTop = horizontal ? 0.0f : m_twips->height() - rules::kGripReach;
    const double X = p.x() - gripLeft;
    const double Y = p.y() - gripTop;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Where only the compositor may resize windows, it stretches the ruler to the release; the size comes
        // back through the resize handling, which keeps the thickness and the minimum length.
        if (mouse->button() != Qt::LeftButton)
            break;
        // The compositor keeps to the size hints, which hold the whole size otherwise.
        m_twips->releaseLength(horizontal ? Qt::Horizontal : Qt::Vertical, rules::kMinLength);
        if (!m_desktop.startSystemResize(this, horizontal ? Qt::RightEdge : Qt::BottomEdge)) {
            m_twips->holdSize();
            fSizing = true;
            if (horizontal)
                SizeStartX = wholeTwips(X);
            else
                SizeStartY = wholeTwips(Y);
        }
        break;
    case QEvent::MouseMove:
        if (buttonCode(mouse->buttons()) == 1 && fSizing) {
            if (horizontal)
                m_twips->setWidth(static_cast<float>(m_twips->width() + (X - SizeStartX)));
            else
                m_twips->setHeight(static_cast<float>(m_twips->height() + (Y - SizeStartY)));
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            fSizing = false;
        break;
    default:
        break;
    }
    return true;
}
