// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Requests the window system answers later (a window's moves, its resizes), and the rule by which its
// answers become the window's place or size in twips.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <optional>

namespace rules {

// A length along X and one along Y: a window's width and height, or its left and top edges.
template <typename T> struct XY {
    T x{};
    T y{};
    friend bool operator==(const XY &, const XY &) = default;
};
using Twips = XY<float>;
using Pixels = XY<int>;

// Twips per pixel along the screen's X and Y axes: 15 at 96 DPI.
struct PixelGrid {
    float x = 15.0f;
    float y = 15.0f;
};

// Pixels for a length in twips, rounded to the nearest pixel.
inline int toPixels(float twips, float twipsPerPixel)
{
    const double px = std::nearbyint(static_cast<double>(twips) / twipsPerPixel);
    // A window can't be larger or further away than this on any screen; clamping keeps the conversion defined.
    constexpr double limit = 1 << 24;
    return static_cast<int>(std::clamp(px, -limit, limit));
}

// Twips for a whole number of pixels, as the window system reports them.
inline float toTwips(int pixels, float twipsPerPixel)
{
    return static_cast<float>(pixels * static_cast<double>(twipsPerPixel));
}

// The value a window was given in twips, and the requests for its pixels that the window system has yet to
// answer. One rule for every answer:
//  - An answer that matches a request on its way grants it, and every older one with it (answers the toolkit
//    passes over, or that came first, are not waited for). The twips stay exactly as set. Where the value was
//    meanwhile taken from the window system and nothing more is on its way, the granted request's twips come
//    back: the window stands where it was last asked to.
//  - An answer that matches none, where the window already stands as it should, repeats the last one and
//    changes nothing.
//  - Any other answer is the window manager's own: it refused the oldest request on its way, or placed the
//    window by itself. That request is dropped, and the answer becomes the value, in whole pixels, on each
//    axis where it differs; the other axis keeps its exact twips.
// A sighting (where the window was found, answering nothing in particular) is taken by that last rule, but
// only while no request is on its way: it says nothing of where those will end.
// Requests are kept until answered, however many come at once (a held key's repeats, a drag); the cap only
// bounds a window system that never answers.
// Answers are the window system's alone. The toolkit tells the window at once of the size it was just
// asked for; that is no answer, and were it taken for one, the window system's real answers to the sizes
// asked on the way (a layout passes through others before its last) would be left to pass for the window
// manager's own.
// Where the toolkit hands an answer on in two steps, first to its own window (report) and then, when the
// widget's size is to change, to the widget (take), the report settles the requests it answers at once. One
// of the window manager's own is adopted when the widget takes it, so that what holds the widget's copy back
// (a guard against maximising) keeps it from the value too. The toolkit may hand on the copy of an answer
// to a request, telling the widget of a later size: that copy changes nothing.
class PendingRequests {
public:
    // `least`: the fewest pixels the window system is asked for along an axis (a size is at least one pixel).
    explicit PendingRequests(int least = std::numeric_limits<int>::min()) : m_least(least) {}

    Twips value() const { return m_value; }
    // The value on screen, in whole pixels.
    Pixels pixels(PixelGrid grid) const { return pixelsOf(m_value, grid); }
    Pixels pixelsOf(Twips value, PixelGrid grid) const
    {
        return {std::max(m_least, toPixels(value.x, grid.x)), std::max(m_least, toPixels(value.y, grid.y))};
    }
    std::size_t pending() const { return m_pending.size(); }

    // Sets the value. `asked`: its pixels were asked of the window system, which will answer. Otherwise a
    // request on its way to the same pixels now carries these twips (the value moved within the pixel).
    void set(Twips value, PixelGrid grid, bool asked)
    {
        m_value = value;
        const Pixels px = pixels(grid);
        if (asked) {
            m_pending.push_back({px, value});
            if (m_pending.size() > kMost)
                m_pending.pop_front();
        } else if (!m_pending.empty() && m_pending.back().pixels == px) {
            m_pending.back().value = value;
        }
    }

    // Forgets the requests on their way: the window system will answer none of them.
    void forget() { m_pending.clear(); }

    // The window system's answer, in the order of the requests. True when the value changed.
    bool answer(Pixels reported, PixelGrid grid)
    {
        const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                     [reported](const Request &r) { return r.pixels == reported; });
        if (it == m_pending.end())
            return adopt(reported, grid);
        const Twips granted = it->value;
        m_pending.erase(m_pending.begin(), it + 1);
        if (!m_pending.empty() || granted == m_value)
            return false;
        m_value = granted;
        return true;
    }

    // Where the window was found at some moment. True when the value changed.
    bool sighting(Pixels reported, PixelGrid grid) { return m_pending.empty() && adopt(reported, grid); }

    // The window system's answer as the toolkit's window receives it: it settles the requests it answers at
    // once. One that answers none is the window manager's own: with `handedOn` (the toolkit is about to tell
    // the widget of it) it waits for the widget to take it, otherwise it is adopted now. True when the value
    // changed.
    bool report(Pixels reported, PixelGrid grid, bool handedOn)
    {
        m_own.reset();
        const bool answers =
            reported == pixels(grid) || std::any_of(m_pending.begin(), m_pending.end(),
                                                    [reported](const Request &r) { return r.pixels == reported; });
        if (answers || !handedOn)
            return answer(reported, grid);
        m_own = reported;
        return false;
    }

    // The widget's copy of the last report: adopted when that report answered none of the requests. True
    // when the value changed.
    bool take(Pixels reported, PixelGrid grid)
    {
        if (m_own != reported)
            return false;
        m_own.reset();
        return answer(reported, grid);
    }

private:
    static constexpr std::size_t kMost = 4096;

    bool adopt(Pixels reported, PixelGrid grid)
    {
        const Pixels expected = pixels(grid);
        if (reported == expected)
            return false;
        if (!m_pending.empty())
            m_pending.pop_front();
        if (reported.x != expected.x)
            m_value.x = toTwips(reported.x, grid.x);
        if (reported.y != expected.y)
            m_value.y = toTwips(reported.y, grid.y);
        return true;
    }

    // Pixels asked of the window system, with the twips they were asked in.
    struct Request {
        Pixels pixels;
        Twips value;
    };
    std::deque<Request> m_pending;
    // The last report, while it answered none of the requests and the widget has yet to take it.
    std::optional<Pixels> m_own;
    Twips m_value;
    int m_least;
};

} // namespace rules
