// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: the property check that stops the run, and the ways input bytes become text.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz {

// Stops the run on a broken property. libFuzzer saves the input as crash-*; the message names the property,
// and `what` is the text the rule was given, so the report reads without a debugger.
[[noreturn]] inline void fail(const char *property, const QString &what)
{
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n  input text: \"%s\"\n", property, qUtf8Printable(what));
    std::abort();
}

inline void check(bool ok, const char *property, const QString &what)
{
    if (!ok)
        fail(property, what);
}

inline QString utf8Text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The same bytes as UTF-16 code units in host order; copied because libFuzzer's buffer need not be aligned.
// Lone surrogates are kept, as a paste may bring them.
inline QString utf16Text(const std::uint8_t *data, std::size_t size)
{
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

} // namespace fuzz
