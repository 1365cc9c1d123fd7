// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Random user actions for the whole-program test: plain data drawn from a seeded generator, so that any
// subsequence of a run can be replayed on a fresh set of windows.
#pragma once

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>
#include <random>
#include <utility>

namespace random_actions {

enum class Kind {
    // The pointer over the ruler window. The point is chosen in an area and reaches whatever widget is
    // there, or the widget that took the press while a button is held.
    Move,
    Press,
    Release,
    DoubleClick,
    // Keys to the ruler.
    ShiftDown,
    ShiftRepeat,
    ShiftUp,
    Arrow,
    Enter,
    Letter,
    // The parameters dialog, opened first if it is hidden and the ruler is shown.
    UnitOption,
    StyleOption,
    Type,
    Paste,
    Apply,
    Ok,
    DialogKey,
    ListSelect,
    ListKey,
    ListRightClick,
    ListDoubleClick,
    // Commands, as the menus and the notification icon run them.
    EditMark,
    Clear,
    Horizontal,
    Vertical,
    Hide,
    Show,
    TrayEvent,
    TrayAvailable,
    Minimise,
    Restore,
    About,
    NewRuler,
};

// Where a pointer action aims on the ruler window.
enum class Area { Face, NearMark, Grip, Readout };

struct Action {
    Kind kind = Kind::Move;
    Area area = Area::Face;
    double fx = 0.0; // fractions of the area's width and height
    double fy = 0.0;
    int index = 0;  // which control, row, mark, key or code
    int offset = 0; // pixels past a mark line
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    bool byMouse = false; // a real click, which moves the focus and so runs the boxes' format check
    QString text;
    std::uint32_t inner = 0; // seeds the choices made inside the modal windows the action opens
};

// Integer arithmetic on the raw engine output only, so that a seed gives the same run with any library.
inline int pick(std::mt19937 &rng, int n)
{
    return static_cast<int>(rng() % static_cast<std::uint32_t>(n));
}
inline double fraction(std::mt19937 &rng, double lo, double hi)
{
    return lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0);
}
inline bool chance(std::mt19937 &rng, int percent)
{
    return pick(rng, 100) < percent;
}

// Half the time none; Shift alone often, as mark placement needs it; every other combination as well.
inline Qt::KeyboardModifiers anyModifiers(std::mt19937 &rng)
{
    static constexpr std::array<Qt::KeyboardModifier, 3> keys{Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    const int r = pick(rng, 100);
    if (r < 50)
        return Qt::NoModifier;
    if (r < 75)
        return Qt::ShiftModifier;
    const int mask = 2 + pick(rng, 6); // 2 ... 7: every combination but none and Shift alone
    Qt::KeyboardModifiers m;
    for (int bit = 0; bit < 3; ++bit) {
        if (mask & (1 << bit))
            m |= keys[static_cast<std::size_t>(bit)];
    }
    return m;
}

// What a user types into a numeric box: digits and the characters the key filters deal with.
inline QString typedText(std::mt19937 &rng)
{
    static const QString chars = QStringLiteral("0123456789.,- a+e\b");
    QString text;
    const int n = 1 + pick(rng, 6);
    for (int i = 0; i < n; ++i)
        text += chars.at(pick(rng, static_cast<int>(chars.size())));
    return text;
}

// What may arrive by pasting: ordinary numbers, and texts that no key filter has seen.
inline QString pastedText(std::mt19937 &rng)
{
    static const std::array<QString, 24> fixed{
        QString(400, u'9'),           QStringLiteral("-") + QString(400, u'9'),
        QString(20000, u'7'),         QStringLiteral("1e999"),
        QStringLiteral("nan"),        QStringLiteral(u"∞"),
        QStringLiteral("1,5"),        QStringLiteral(",,"),
        QStringLiteral(" 12 "),       QString(),
        QStringLiteral("   "),        QStringLiteral("1.2.3"),
        QStringLiteral("--1"),        QStringLiteral("1-"),
        QStringLiteral("."),          QStringLiteral("-.5"),
        QStringLiteral("-0"),         QStringLiteral("0"),
        QStringLiteral("\t3\n4"),     QStringLiteral("+5"),
        QStringLiteral("0x10"),       QStringLiteral(u"١٢"),
        QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
    };
    const int r = pick(rng, 100);
    if (r < 40)
        return fixed[static_cast<std::size_t>(pick(rng, static_cast<int>(fixed.size())))];
    if (r < 75) {
        // A plausible number for any of the boxes and units.
        return QString::number(fraction(rng, -2000.0, 20000.0), 'f', pick(rng, 4));
    }
    static const QString chars = QStringLiteral("0123456789.,- e+\t");
    QString text;
    const int n = 1 + pick(rng, 40);
    for (int i = 0; i < n; ++i)
        text += chars.at(pick(rng, static_cast<int>(chars.size())));
    return text;
}

class Generator {
public:
    Generator(std::uint32_t seed, int count) : m_rng(seed), m_count(count) {}

    Action next()
    {
        Action a = draw();
        a.inner = m_rng();
        ++m_drawn;
        return a;
    }

private:
    Action draw()
    {
        // The notification area goes away for a stretch of the run and comes back.
        if (m_drawn == m_count * 2 / 5 || m_drawn == m_count * 7 / 10) {
            Action a;
            a.kind = Kind::TrayAvailable;
            a.index = m_drawn == m_count * 7 / 10 ? 1 : 0;
            return a;
        }
        // Weights per thousand.
        static constexpr std::array<std::pair<Kind, int>, 33> table{{
            {Kind::Move, 250},          {Kind::Press, 80},       {Kind::Release, 70},    {Kind::DoubleClick, 15},
            {Kind::ShiftDown, 50},      {Kind::ShiftRepeat, 20}, {Kind::ShiftUp, 40},    {Kind::Arrow, 30},
            {Kind::Enter, 10},          {Kind::Letter, 10},      {Kind::UnitOption, 20}, {Kind::StyleOption, 10},
            {Kind::Type, 45},           {Kind::Paste, 35},       {Kind::Apply, 20},      {Kind::Ok, 10},
            {Kind::DialogKey, 20},      {Kind::ListSelect, 35},  {Kind::ListKey, 20},    {Kind::ListRightClick, 12},
            {Kind::ListDoubleClick, 8}, {Kind::EditMark, 12},    {Kind::Clear, 6},       {Kind::Horizontal, 10},
            {Kind::Vertical, 10},       {Kind::Hide, 3},         {Kind::Show, 25},       {Kind::TrayEvent, 12},
            {Kind::TrayAvailable, 1},   {Kind::Minimise, 2},     {Kind::Restore, 25},    {Kind::About, 2},
            {Kind::NewRuler, 2},
        }};
        int total = 0;
        for (const auto &row : table)
            total += row.second;
        int r = pick(m_rng, total);
        Kind kind = Kind::Move;
        for (const auto &row : table) {
            if (r < row.second) {
                kind = row.first;
                break;
            }
            r -= row.second;
        }
        return draw(kind);
    }

    Action draw(Kind kind)
    {
        std::mt19937 &g = m_rng;
        Action a;
        a.kind = kind;
        switch (kind) {
        case Kind::Move:
        case Kind::Press:
        case Kind::Release:
        case Kind::DoubleClick: {
            const int r = pick(g, 100);
            a.area = r < 42 ? Area::Face : r < 75 ? Area::NearMark : r < 88 ? Area::Grip : Area::Readout;
            if (a.area == Area::Grip && kind == Kind::Move && chance(g, 25)) {
                // A stretch: far along the length, past either end of the grip.
                a.fx = fraction(g, -12.0, 12.0);
                a.fy = fraction(g, -12.0, 12.0);
            } else if (a.area == Area::Face) {
                a.fx = fraction(g, -0.06, 1.06);
                a.fy = fraction(g, -0.06, 1.06);
            } else {
                a.fx = fraction(g, -0.2, 1.2);
                a.fy = fraction(g, 0.0, 1.0);
            }
            a.index = pick(g, 1 << 15);
            a.offset = pick(g, 4) - 1;
            const int b = pick(g, 10);
            a.button = b < 6 ? Qt::LeftButton : b < 8 ? Qt::RightButton : Qt::MiddleButton;
            a.modifiers = anyModifiers(g);
            break;
        }
        case Kind::Arrow:
            a.index = pick(g, 4);
            a.modifiers = chance(g, 40) ? Qt::NoModifier : chance(g, 50) ? Qt::ControlModifier : anyModifiers(g);
            break;
        case Kind::Enter:
            a.modifiers = chance(g, 80) ? Qt::NoModifier : anyModifiers(g);
            break;
        case Kind::Letter:
            a.index = pick(g, 26);
            break;
        case Kind::UnitOption:
            a.index = pick(g, 6);
            a.byMouse = chance(g, 50);
            break;
        case Kind::StyleOption:
            a.index = pick(g, 2);
            a.byMouse = chance(g, 50);
            break;
        case Kind::Type:
            a.index = pick(g, 5); // 4 is the zoom box
            a.byMouse = chance(g, 80);
            a.text = typedText(g);
            break;
        case Kind::Paste:
            a.index = pick(g, 5);
            a.byMouse = chance(g, 50);
            a.text = pastedText(g);
            break;
        case Kind::Apply:
        case Kind::Ok:
        case Kind::Clear:
            a.index = pick(g, 3);
            a.byMouse = chance(g, 50);
            break;
        case Kind::DialogKey:
            a.index = pick(g, 4); // Escape, Enter, Tab, Shift+Tab
            break;
        case Kind::ListSelect:
        case Kind::ListRightClick:
        case Kind::ListDoubleClick:
            a.index = chance(g, 10) ? -1 : pick(g, 1 << 15);
            a.byMouse = kind != Kind::ListSelect || chance(g, 60);
            a.modifiers = chance(g, 70) ? Qt::NoModifier : anyModifiers(g);
            break;
        case Kind::ListKey:
            a.index = pick(g, 4); // Insert, Delete, Up, Down
            break;
        case Kind::TrayEvent: {
            static constexpr std::array<int, 10> codes{513, 513, 513, 516, 516, 516, 512, 514, 515, 517};
            a.index = codes[static_cast<std::size_t>(pick(g, static_cast<int>(codes.size())))];
            break;
        }
        case Kind::TrayAvailable:
            a.index = pick(g, 2);
            break;
        default:
            break;
        }
        return a;
    }

    std::mt19937 m_rng;
    int m_count;
    int m_drawn = 0;
};

} // namespace random_actions
