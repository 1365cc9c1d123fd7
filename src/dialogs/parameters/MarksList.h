// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the mark commands ask of the parameters dialog's marks list.
#pragma once

class MarksList {
public:
    // Mark `index`'s editor opens: its row keeps the text it shows while the editor types over the mark,
    // until the list is rebuilt.
    virtual void editStarted(int index) = 0;

protected:
    ~MarksList() = default;
};
