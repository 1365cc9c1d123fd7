// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric boxes' key filter: which character codes pass, which are cancelled and which are replaced.
#include "FuzzCheck.h"

#include "state/NumberText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// The expected outcome for the codes 0 ... 127, built from the set of characters a number box accepts;
// every other code, negative ones included, is cancelled.
struct Table {
    std::array<std::int16_t, 128> withMinus{};
    std::array<std::int16_t, 128> noMinus{};
};

const Table &table()
{
    static const Table t = [] {
        Table t;
        constexpr std::string_view passes = "0123456789.\b";
        for (const char c : passes)
            t.withMinus[static_cast<unsigned char>(c)] = t.noMinus[static_cast<unsigned char>(c)] = c;
        t.withMinus[','] = t.noMinus[','] = '.';
        t.withMinus['-'] = '-';
        return t;
    }();
    return t;
}

QString describe(std::int16_t code, bool noMinus)
{
    return QStringLiteral("code %1, %2").arg(code).arg(noMinus ? "no minus" : "minus allowed");
}

void checkCode(std::int16_t code)
{
    for (const bool noMinus : {false, true}) {
        std::int16_t key = code;
        rules::FilterNumberKey(key, noMinus);
        const QString what = describe(code, noMinus);
        fuzz::check(key == 0 || key == code || (code == 44 && key == 46),
                    "the filter turns a code into something other than itself, 0, or a point for a comma", what);
        if (noMinus)
            fuzz::check(key != '-', "a minus passes a box that refuses it", what);
        const auto &expected = noMinus ? table().noMinus : table().withMinus;
        const std::int16_t want = code >= 0 && code < 128 ? expected[static_cast<std::size_t>(code)] : 0;
        fuzz::check(key == want, "the filter disagrees with the table of accepted characters", what);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The whole 16-bit range is small enough to go through once before fuzzing starts.
    for (int code = INT16_MIN; code <= INT16_MAX; ++code)
        checkCode(static_cast<std::int16_t>(code));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        std::int16_t code = 0;
        std::memcpy(&code, data + i, sizeof code);
        checkCode(code);
    }
    return 0;
}
