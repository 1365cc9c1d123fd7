// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the mark commands ask of the parameters dialog's marks list.
#pragma once

class MarksList {
public:
    // The marks were cleared: the list is emptied.
    virtual void clearMarks() = 0;
    // Removes mark `index` from the store and its row from the list, then selects the current mark's row as
    // a rebuild does, without writing any text anew; false, changing nothing, without such a mark.
    virtual bool removeMark(int index) = 0;
    // Mark `index`'s editor opens: its row keeps the text it shows while the editor types over the mark,
    // until the list is rebuilt.
    virtual void editStarted(int index) = 0;

protected:
    ~MarksList() = default;
};
