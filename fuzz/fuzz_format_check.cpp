// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The format check against the three wildcard patterns it stands for, matched literally.
#include "FuzzCheck.h"

#include "state/NumberText.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Whole-text wildcard match where '*' is any run of characters and every other pattern character is
// itself: reach[j] says whether the pattern read so far can end just before text[j].
bool wildcardMatch(std::u16string_view pattern, QStringView text)
{
    const auto n = static_cast<std::size_t>(text.size());
    std::vector<char> reach(n + 1, 0);
    reach[0] = 1;
    for (const char16_t p : pattern) {
        std::vector<char> next(n + 1, 0);
        if (p == u'*') {
            char any = 0;
            for (std::size_t j = 0; j <= n; ++j) {
                any = static_cast<char>(any | reach[j]);
                next[j] = any;
            }
        } else {
            for (std::size_t j = 0; j < n; ++j)
                next[j + 1] = static_cast<char>(reach[j] && text[static_cast<qsizetype>(j)] == QChar(p));
        }
        reach.swap(next);
    }
    return reach[n] != 0;
}

bool reference(QStringView text)
{
    static constexpr std::array<std::u16string_view, 3> patterns{u"*-*-*", u"*.*.*", u"*.*-*"};
    return std::any_of(patterns.begin(), patterns.end(), [text](auto p) { return wildcardMatch(p, text); });
}

void checkText(QStringView text)
{
    fuzz::check(rules::isMalformedNumber(text) == reference(text),
                "the format check disagrees with the patterns *-*-*, *.*.*, *.*-*", text.toString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The reference is quadratic; a box's text is short anyway.
    constexpr qsizetype kMaxChars = 256;
    for (const QString &text : {fuzz::utf8Text(data, size), fuzz::utf16Text(data, size)})
        checkText(QStringView(text).left(kMaxChars));
    return 0;
}
