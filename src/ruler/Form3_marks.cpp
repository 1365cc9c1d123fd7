// Mark placement on the ruler window: Shift starts a pending mark, the pointer moves it, a click fixes it.
#include "ruler/Form3.h"

#include "app/Forms.h"
#include "dialogs/parameters/Form2.h"

#include <QLabel>
#include <QListWidget>

namespace {
constexpr float kBandMargin = 200.0f; // twips from each long edge where a pending mark is discarded
}

void Form3::placementStart()
{
    Module1 &s = m_forms.state;
    // The count is 16-bit: at 32 767 marks no further placement starts.
    if (s.MetkaCount >= rules::kMaxMarks)
        return;
    s.MetkaCount = static_cast<std::int16_t>(s.MetkaCount + 1);
    const auto slotCount = static_cast<std::size_t>(s.MetkaCount) + 1;
    s.MetkaText.resize(slotCount);
    s.MetkaPos.resize(slotCount, 0.0f);
    MarkLine line = Line1[0];
    line.Visible = true;
    Line1.push_back(line);
    s.fPlacing = true;
    m_followed = false;
    update();
}

bool Form3::inPlacementBand(float X, float Y) const
{
    const float W = m_twips->width();
    const float H = m_twips->height();
    return m_forms.state.fHorizontal ? (kBandMargin < Y && Y < H - kBandMargin)
                                     : (kBandMargin < X && X < W - kBandMargin);
}

void Form3::placementFollow(float X, float Y)
{
    Module1 &s = m_forms.state;
    const auto n = static_cast<std::size_t>(s.MetkaCount);
    const float W = m_twips->width();
    const float H = m_twips->height();
    if (!inPlacementBand(X, Y)) {
        placementCancel();
        return;
    }
    m_followed = true;
    const float pos = s.fHorizontal ? X : Y;
    s.MetkaPos[n] = pos;
    s.MetkaText[n] = rules::markValueText(s, pos);
    Line1[n] = s.fHorizontal ? MarkLine{pos, 0.0f, pos, H, true} : MarkLine{0.0f, pos, W, pos, true};
    update();
}

void Form3::placementFix(float X, float Y)
{
    Module1 &s = m_forms.state;
    // A click before any movement first follows to its own place, so a mark is never fixed at a stale slot.
    if (!m_followed) {
        placementFollow(X, Y);
        if (!s.fPlacing)
            return;
    }
    s.fPlacing = false;
    m_forms.form2->List1->addItem(s.MetkaText[static_cast<std::size_t>(s.MetkaCount)]);
}

void Form3::placementCancel()
{
    Module1 &s = m_forms.state;
    if (Line1.size() > 1)
        Line1.pop_back();
    s.fPlacing = false;
    s.MetkaCount = static_cast<std::int16_t>(s.MetkaCount - 1);
    // The pointer may have rested on the pending mark and made it current: it is gone now.
    if (s.CurMetka > s.MetkaCount) {
        s.CurMetka = s.MetkaCount;
        Label11->hide();
    }
    update();
}
