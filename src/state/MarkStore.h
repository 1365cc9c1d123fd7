// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks on the ruler: their positions and value texts, the current mark and the one being placed.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Mark i (1 ... MetkaCount()) is MetkaPos(i) and MetkaText(i); slot 0 belongs to no mark. While a mark is
// being placed (fPlacing()), it is the last one, MetkaCount(). Every operation keeps these invariants:
//   0 <= CurMetka() <= MetkaCount() <= kMaxMarks;
//   fPlacing() implies MetkaCount() >= 1;
//   the fixed marks (the list's rows) are 1 ... fixedCount().
// It tells what the list and the ruler's lines show: a mark fixed, edited or removed, and the marks cleared.
// The pending mark is the ruler's own while it follows the pointer, a text being typed is the editor's, and
// the texts rewritten for a unit or a zoom are the first step of the list's own rebuild: none of those is
// told.
class MarkStore final : public QObject {
    Q_OBJECT
public:
    explicit MarkStore(QObject *parent = nullptr) : QObject(parent) {}

    // The count is 16-bit: 32 767 marks at the most.
    static constexpr int kMaxMarks = 32767;

    std::int16_t MetkaCount() const { return m_count; }
    // Twips from the ruler's origin edge; 0 outside 1 ... MetkaCount().
    float MetkaPos(int i) const;
    // The value text; empty outside 1 ... MetkaCount().
    const QString &MetkaText(int i) const;
    // The current mark, 0 for none.
    std::int16_t CurMetka() const { return m_current; }
    bool fPlacing() const { return m_placing; }
    // Whether the pending mark has followed the pointer since its placement started; before that it has
    // no place of its own.
    bool pendingFollowed() const { return m_placing && m_followed; }
    // The marks that are not pending.
    int fixedCount() const { return m_count - (m_placing ? 1 : 0); }
    bool contains(int i) const { return i >= 1 && i <= m_count; }
    // The places of marks 1 ... MetkaCount(), in order (element 0 is mark 1).
    std::span<const float> positions() const { return {m_pos.begin() + 1, static_cast<std::size_t>(m_count)}; }

    // Starts a pending mark after the last one: false at kMaxMarks marks or while one is pending already.
    bool startPending();
    // The pending mark stands at `pos` with the text `text`; nothing without one.
    void followPending(float pos, const QString &text);
    // The pending mark becomes a fixed one; returns its number, 0 when none was pending.
    int fixPending();
    // The pending mark goes away; a current mark beyond the remaining ones comes back in range.
    void cancelPending();
    // Removes mark i (the pending one is cancelled); the marks after it move down one place, keeping
    // their order. A current mark beyond the remaining ones comes back in range. False outside 1 ... count.
    bool remove(int i);
    // No marks, none current, none pending.
    void clear();
    // Makes mark i current (0 for none); false, changing nothing, outside 0 ... MetkaCount().
    bool setCurrent(int i);
    // Mark i takes `pos` and `text` (a value typed for it); false outside 1 ... MetkaCount().
    bool set(int i, float pos, const QString &text);
    // Mark i shows `text`, its place unchanged (a value being typed); false outside 1 ... MetkaCount().
    bool setText(int i, const QString &text);
    // Every mark's text anew from its position (a change of unit or zoom): `write` writes the text of a
    // place over the text it is given.
    void retext(const std::function<void(float, QString &)> &write);

signals:
    // Each is delivered by direct connections, in the order they were made, and has run when the operation
    // that sent it returns; the store is consistent again when one is sent.

    // clear() emptied the store (also when it was empty already).
    void cleared();
    // remove(i) takes mark i away: sent before, while it is still there, and after, once the marks after it
    // have moved down one place.
    void aboutToRemove(int i);
    void removed(int i);
    // fixPending() made the pending mark mark i.
    void fixed(int i);
    // set() gave mark i a typed value: a new place and text.
    void edited(int i);

private:
    std::int16_t m_count = 0;
    std::int16_t m_current = 0;
    bool m_placing = false;
    bool m_followed = false;
    std::vector<float> m_pos{0.0f};
    std::vector<QString> m_text{QString()};
};
