// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MarkCommands.h"

#include "dialogs/mark_editor/MarkEditor.h"
#include "dialogs/parameters/MarksList.h"
#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "ruler/RulerMarks.h"
#include "state/Module1.h"
#include "state/Placement.h"

MarkCommands::MarkCommands(Module1 &state, const platform::Desktop &desktop, RulerMarks &ruler, MarksList &list,
                           MarkEditor &editor)
    : m_state(state), m_desktop(desktop), m_ruler(ruler), m_list(list), m_editor(editor)
{
}

void MarkCommands::MnuFileClear_Click()
{
    // The list and the ruler's lines follow the store.
    m_state.marks.clear();
}

void MarkCommands::MnuMetkaDelete_Click()
{
    const int current = m_state.marks.CurMetka();
    if (!m_state.marks.contains(current))
        return;
    // The readout goes while its mark is still there; the marks above the current one then move down one
    // place, keeping their order, and the list and the ruler's lines follow the store.
    m_ruler.hideReadout();
    m_state.marks.remove(current);
}

// Places the editor beside mark m by the editor's outer size, on the screen the mark stands on.
void MarkCommands::placeEditor(int m)
{
    const Module1 &s = m_state;
    if (!s.marks.contains(m))
        return;
    const rules::TwipRect ruler = m_ruler.twipRect();
    const float at = m_ruler.markOffset(m);
    // The mark's point across the middle of the ruler; where that lies on no screen, the nearest one.
    const rules::TwipRect mark = s.fHorizontal ? rules::TwipRect{ruler.left + at, ruler.top + ruler.height / 2, 0, 0}
                                               : rules::TwipRect{ruler.left + ruler.width / 2, ruler.top + at, 0, 0};
    const QSizeF size = m_editor.outerSizeTwips();
    const rules::TwipRect place =
        rules::editorBeside(s.fHorizontal, ruler, at, static_cast<float>(size.width()),
                            static_cast<float>(size.height()), m_desktop.screens().nearest(mark));
    m_editor.placeTwips(place.left, place.top);
}

bool MarkCommands::startMarkEdit()
{
    Module1 &s = m_state;
    const int m = s.marks.CurMetka();
    if (!s.marks.contains(m))
        return false;
    placeEditor(m);
    m_list.editStarted(m);
    // Before its first showing the window manager's frame is not known yet; the editor places itself
    // again once it is.
    m_editor.beginEdit(m, s.marks.MetkaText(m), [this, m] { placeEditor(m); });
    return true;
}

void MarkCommands::MnuMetkaEdit_Click()
{
    if (startMarkEdit())
        m_editor.runEdit();
}
