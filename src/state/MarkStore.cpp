// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/MarkStore.h"

namespace {
// Keeps the marks in two parallel vectors indexed by mark number, each m_count + 1 long because
// slot 0 is a filler. A mark starts pending in the last slot, may follow the pointer there, and is
// then fixed or cancelled. Operations that announce a change update the vectors, count and flags
// first; only aboutToRemove is sent ahead of its change.
const QString kNoText;
}

float MarkStore::MetkaPos(int i) const
{
    return contains(i) ? m_pos[static_cast<std::size_t>(i)] : 0.0f;
}

const QString &MarkStore::MetkaText(int i) const
{
    // A reference is returned, so the empty text must outlive the call.
    return contains(i) ? m_text[static_cast<std::size_t>(i)] : kNoText;
}

bool MarkStore::startPending()
{
    if (m_placing || m_count >= kMaxMarks)
        return false;
    m_count = static_cast<std::int16_t>(m_count + 1);
    m_pos.push_back(0.0f);
    m_text.emplace_back();
    m_placing = true;
    m_followed = false;
    return true;
}

void MarkStore::followPending(float pos, const QString &text)
{
    if (!m_placing)
        return;
    m_pos.back() = pos;
    m_text.back() = text;
    m_followed = true;
}

int MarkStore::fixPending()
{
    if (!m_placing)
        return 0;
    // Cleared before the signal, so that a listener reading fixedCount() already finds this mark
    // counted.
    m_placing = false;
    m_followed = false;
    emit fixed(m_count);
    return m_count;
}

void MarkStore::cancelPending()
{
    if (!m_placing)
        return;
    m_placing = false;
    m_followed = false;
    m_pos.pop_back();
    m_text.pop_back();
    m_count = static_cast<std::int16_t>(m_count - 1);
    if (m_current > m_count)
        m_current = m_count;
}

bool MarkStore::remove(int i)
{
    if (!contains(i))
        return false;
    emit aboutToRemove(i);
    // Cancelling also ends the placement. Removing a fixed mark leaves it running: with mark 4
    // pending, removing mark 2 makes the pending one mark 3, still the last.
    if (m_placing && i == m_count) {
        cancelPending();
    } else {
        m_pos.erase(m_pos.begin() + i);
        m_text.erase(m_text.begin() + i);
        m_count = static_cast<std::int16_t>(m_count - 1);
        // m_current keeps its number, not its mark, unless that number is now past the end.
        if (m_current > m_count)
            m_current = m_count;
    }
    emit removed(i);
    return true;
}

void MarkStore::clear()
{
    m_count = 0;
    m_current = 0;
    m_placing = false;
    m_followed = false;
    // Slot 0 must stay, since positions() starts one past begin().
    m_pos.assign(1, 0.0f);
    m_text.assign(1, QString());
    emit cleared();
}

bool MarkStore::setCurrent(int i)
{
    if (i < 0 || i > m_count)
        return false;
    m_current = static_cast<std::int16_t>(i);
    return true;
}

bool MarkStore::set(int i, float pos, const QString &text)
{
    if (!contains(i))
        return false;
    m_pos[static_cast<std::size_t>(i)] = pos;
    m_text[static_cast<std::size_t>(i)] = text;
    emit edited(i);
    return true;
}

bool MarkStore::setText(int i, const QString &text)
{
    if (!contains(i))
        return false;
    m_text[static_cast<std::size_t>(i)] = text;
    return true;
}

void MarkStore::retext(const std::function<void(float, QString &)> &write)
{
    // Starts past the filler slot and includes a pending mark.
    for (std::size_t i = 1; i < m_pos.size(); ++i)
        write(m_pos[i], m_text[i]);
}
