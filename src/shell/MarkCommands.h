// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the marks: clear them all, delete the current one, edit it.
#pragma once

class MarkEditor;
class MarksList;
class RulerMarks;
struct Module1;
namespace platform {
class Desktop;
}

class MarkCommands {
public:
    // Each part outlives the commands; the desktop gives the screens the editor is placed on.
    MarkCommands(Module1 &state, const platform::Desktop &desktop, RulerMarks &ruler, MarksList &list,
                 MarkEditor &editor);

    void MnuFileClear_Click();
    // Deletes the current mark; nothing without one.
    void MnuMetkaDelete_Click();
    void MnuMetkaEdit_Click();

private:
    // What the edit command does before the editor's modal loop: false, doing nothing, without a current mark.
    bool startMarkEdit();
    void placeEditor(int m);

    Module1 &m_state;
    const platform::Desktop &m_desktop;
    RulerMarks &m_ruler;
    MarksList &m_list;
    MarkEditor &m_editor;
};
