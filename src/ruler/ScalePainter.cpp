// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/ScalePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr int divisions = 10;
constexpr int middleDivision = 5;

// Ticks from the same edge nest, so of all the ticks in one device column (row, on a vertical ruler) only the
// longest shows.
enum TickLevel : std::uint8_t { NoTick, Minor, Middle, Major };
constexpr std::array<float, 4> tickLength{0.0f, 80.0f, 160.0f, 240.0f}; // twips, by level

// Enough digits for any 64-bit number.
constexpr int maxDigits = 20;
// Text advances are whole 64ths of a logical pixel.
constexpr int subpixels = 64;

using Word = std::uint64_t;
constexpr int wordBits = 64;

constexpr int wordsFor(int bits)
{
    return (bits + wordBits - 1) / wordBits;
}

// One digit's ink, device pixels, both row by row and column by column.
struct Glyph {
    bool rendered = false;
    int left = 0; // ink box, from the text's top-left as DigitGlyphs::Cache places it
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<Word> rows;    // height lines of wordsFor(width): bit i is pixel left + i
    std::vector<Word> columns; // width lines of wordsFor(height): bit i is pixel top + i
};

} // namespace

// The ten digits of one font on one kind of device, rendered by the text engine itself so that a number composed
// of them has exactly the pixels of the same number drawn as one string (digits are neither kerned nor shaped
// against each other). The engine rasterises a glyph according to where it falls on both the logical and the
// device pixel grid, so a digit looks the same only after a shift that is whole on both: a period of K logical
// pixels, K times the device pixel ratio device pixels. Each digit is rendered once for each place within the
// period it is met at; at the ratio 1 that is once. Left of (above) the window's origin the engine rounds the
// other way and a glyph is the same wherever it falls, as at the period's start. Rendered on first use and kept
// while the font and the device stay the same.
struct DigitGlyphs::Cache {
    void prepare(const QFont &font, const QPaintDevice &device, qreal dpr)
    {
        const QString key = font.key() + QLatin1Char('/') + QString::number(int(font.hintingPreference()));
        if (key == m_key && device.logicalDpiX() == m_dpiX && device.logicalDpiY() == m_dpiY && dpr == m_dpr)
            return;
        m_key = key;
        m_dpiX = device.logicalDpiX();
        m_dpiY = device.logicalDpiY();
        m_dpr = dpr;
        // A ratio with no short whole period (none up to 8 logical pixels) gets a one-pixel period: its numbers
        // may then differ from one drawn string by a pixel here and there.
        m_period = 1;
        m_periodPixels = std::max(1, int(std::lround(dpr)));
        for (int k = 1; k <= 8; ++k) {
            if (std::abs(k * dpr - std::round(k * dpr)) < 1e-9) {
                m_period = k;
                m_periodPixels = int(std::lround(k * dpr));
                break;
            }
        }
        const QFontMetricsF metrics(font, &device);
        qreal widest = 0;
        for (int digit = 0; digit < 10; ++digit) {
            const qreal advance = metrics.horizontalAdvance(QLatin1Char(char('0' + digit)));
            m_advance[std::size_t(digit)] = int(std::lround(advance * subpixels));
            widest = std::max(widest, advance);
        }
        m_ascent = metrics.ascent();
        m_height = metrics.height();
        // A digit's ink stays well within a text height of its advance box.
        const int pad = int(std::ceil(m_height * dpr)) + m_periodPixels;
        m_origin = (pad + m_periodPixels - 1) / m_periodPixels * m_periodPixels;
        m_cellWidth = int(std::ceil(widest * dpr)) + 2 * m_origin + m_periodPixels;
        m_cellHeight = int(std::ceil(m_height * dpr)) + 2 * m_origin + m_periodPixels;
        m_phaseSlot.assign(std::size_t(m_period) * std::size_t(subpixels), -1);
        m_glyphs.clear();
    }

    int advance(int digit) const { return m_advance[std::size_t(digit)]; } // 1/64 logical pixels
    qreal height() const { return m_height; }                              // logical pixels
    int period() const { return m_period * subpixels; }                    // 1/64 logical pixels
    int periodPixels() const { return m_periodPixels; }                    // device pixels
    // No glyph's ink reaches further than this from its number's origin, device pixels.
    int reach() const { return std::max(m_cellWidth, m_cellHeight); }

    // The digit whose text origin lies x, y device pixels past a period's corner and `phase` 1/64 logical pixels
    // further along, as an index for glyph(); rendered on first use.
    int find(const QFont &font, int digit, int x, int y, int phase)
    {
        int &slot = m_phaseSlot[std::size_t(phase)];
        const int variants = 10 * m_periodPixels * m_periodPixels;
        if (slot < 0) {
            slot = int(m_glyphs.size()) / variants;
            m_glyphs.resize(m_glyphs.size() + std::size_t(variants));
        }
        const int index = slot * variants + (y * m_periodPixels + x) * 10 + digit;
        Glyph &glyph = m_glyphs[std::size_t(index)];
        if (!glyph.rendered)
            render(glyph, font, digit, x, y, phase);
        return index;
    }
    const Glyph &glyph(int index) const { return m_glyphs[std::size_t(index)]; }

    void render(Glyph &glyph, const QFont &font, int digit, int x, int y, int phase) const
    {
        QImage cell(m_cellWidth, m_cellHeight, QImage::Format_ARGB32_Premultiplied);
        cell.setDevicePixelRatio(m_dpr);
        // The font's pixel size follows the device's logical resolution.
        cell.setDotsPerMeterX(qRound(m_dpiX / 0.0254));
        cell.setDotsPerMeterY(qRound(m_dpiY / 0.0254));
        cell.fill(Qt::transparent);
        {
            QPainter painter(&cell);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(
                QPointF((m_origin + x) / m_dpr + qreal(phase) / subpixels, (m_origin + y) / m_dpr + m_ascent),
                QString(QLatin1Char(char('0' + digit))));
        }
        const auto ink = [&](int column, int row) {
            return qAlpha(reinterpret_cast<const QRgb *>(cell.constScanLine(row))[column]) != 0;
        };
        int left = m_cellWidth, right = -1, top = m_cellHeight, bottom = -1;
        for (int row = 0; row < m_cellHeight; ++row) {
            for (int column = 0; column < m_cellWidth; ++column) {
                if (ink(column, row)) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
            }
        }
        glyph.rendered = true;
        if (right < 0)
            return;
        glyph.left = left - m_origin;
        glyph.top = top - m_origin;
        glyph.width = right - left + 1;
        glyph.height = bottom - top + 1;
        const int rowWords = wordsFor(glyph.width);
        const int columnWords = wordsFor(glyph.height);
        glyph.rows.assign(std::size_t(rowWords) * std::size_t(glyph.height), 0);
        glyph.columns.assign(std::size_t(columnWords) * std::size_t(glyph.width), 0);
        for (int row = 0; row < glyph.height; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                if (ink(left + column, top + row)) {
                    glyph.rows[std::size_t(row) * std::size_t(rowWords) + std::size_t(column / wordBits)] |=
                        Word(1) << (column % wordBits);
                    glyph.columns[std::size_t(column) * std::size_t(columnWords) + std::size_t(row / wordBits)] |=
                        Word(1) << (row % wordBits);
                }
            }
        }
    }

    QString m_key;
    int m_dpiX = 0;
    int m_dpiY = 0;
    qreal m_dpr = 0;
    int m_period = 1; // logical pixels
    int m_periodPixels = 1;
    std::array<int, 10> m_advance{};
    qreal m_ascent = 0;
    qreal m_height = 0;
    int m_origin = 0; // where a cell's text origin sits, device pixels, a whole number of periods
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::vector<int> m_phaseSlot; // by phase within the period: which block of m_glyphs, -1 none yet
    std::vector<Glyph> m_glyphs;  // blocks by phase, within them by device offset and digit
};

DigitGlyphs::DigitGlyphs() : m_cache(std::make_unique<Cache>()) {}
DigitGlyphs::~DigitGlyphs() = default;

namespace {

// target |= source << shift, for a source whose words outside first … last are zero; both are `words` long.
void orShifted(Word *target, const Word *source, int first, int last, int words, int shift)
{
    const int skip = shift / wordBits;
    const int bits = shift % wordBits;
    target += skip;
    const int end = std::min(last, words - skip - 1);
    if (bits == 0) {
        for (int i = first; i <= end; ++i)
            target[i] |= source[i];
        return;
    }
    // Each word's high bits go into the next one.
    Word carry = 0;
    for (int i = first; i <= end; ++i) {
        target[i] |= source[i] << bits | carry;
        carry = source[i] >> (wordBits - bits);
    }
    if (end == last && last + 1 < words - skip)
        target[last + 1] |= carry;
}

// The numbers' ink in device pixels, in lines along the ruler: the rows of a horizontal ruler, the columns of a
// vertical one. A glyph is not ORed in where each number puts it: each group gathers the places along the ruler
// where its glyph stands in a bit set, which is ORed in once for each of the glyph's pixels. At tiny zoom,
// thousands of numbers on a few hundred pixels then cost a bit per digit.
class NumberInk {
public:
    NumberInk(bool horizontal, int along, int across, int reach)
        : m_horizontal(horizontal), m_along(along), m_across(across), m_margin(wordsFor(reach)),
          m_words(2 * m_margin + wordsFor(along) + 1), m_lines(std::size_t(m_words) * std::size_t(across))
    {
    }

    // The group of a glyph whose ink box starts `across` device pixels across the ruler, or -1 when it misses the
    // window.
    int group(const DigitGlyphs::Cache &digits, int glyphIndex, int across)
    {
        const Glyph &glyph = digits.glyph(glyphIndex);
        const int breadth = m_horizontal ? glyph.height : glyph.width;
        if (glyph.width == 0 || across >= m_across || across + breadth <= 0)
            return -1;
        if (glyphIndex >= int(m_firstGroup.size()))
            m_firstGroup.resize(std::size_t(glyphIndex) + 1, -1);
        for (int group = m_firstGroup[std::size_t(glyphIndex)]; group >= 0; group = m_groups[std::size_t(group)].next) {
            if (m_groups[std::size_t(group)].across == across)
                return group;
        }
        m_groups.push_back({glyphIndex, across, m_firstGroup[std::size_t(glyphIndex)]});
        m_sets.resize(m_sets.size() + std::size_t(m_words));
        m_firstGroup[std::size_t(glyphIndex)] = int(m_groups.size()) - 1;
        return m_firstGroup[std::size_t(glyphIndex)];
    }

    // Where the group's bit set starts, in words.
    std::size_t setOf(int group) const { return std::size_t(group) * std::size_t(m_words); }
    int along() const { return m_along; } // device pixels

    // The glyph of the set starting at word `set` with its ink box starting `at` device pixels along the ruler; an
    // ink box starting below `lowest` misses the window.
    void set(std::size_t set, int at, int lowest)
    {
        if (at < lowest || at >= m_along)
            return;
        const auto bit = unsigned(at + m_margin * wordBits);
        m_sets[set + bit / wordBits] |= Word(1) << (bit % wordBits);
    }

    // The same with its ink box starting at each of `first` … `last` device pixels.
    void set(std::size_t set, int first, int last, int lowest)
    {
        first = std::max(first, lowest) + m_margin * wordBits;
        last = std::min(last, m_along - 1) + m_margin * wordBits;
        if (first > last)
            return;
        // Both are past the margin and so not negative. Most runs are a pixel or two: one word.
        Word *bits = m_sets.data() + set;
        const auto firstWord = unsigned(first) / wordBits;
        const auto lastWord = unsigned(last) / wordBits;
        const Word head = ~Word(0) << (unsigned(first) % wordBits);
        const Word tail = ~Word(0) >> (wordBits - 1 - unsigned(last) % wordBits);
        if (firstWord == lastWord) {
            bits[firstWord] |= head & tail;
            return;
        }
        bits[firstWord] |= head;
        std::fill(bits + firstWord + 1, bits + lastWord, ~Word(0));
        bits[lastWord] |= tail;
    }

    void paint(QImage &canvas, const DigitGlyphs::Cache &digits, QRgb color)
    {
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const Group &group = m_groups[g];
            const Word *set = m_sets.data() + g * std::size_t(m_words);
            int first = 0, last = m_words - 1;
            while (first <= last && set[first] == 0)
                ++first;
            while (last >= first && set[last] == 0)
                --last;
            const Glyph &glyph = digits.glyph(group.glyph);
            const int lines = m_horizontal ? glyph.height : glyph.width;
            const int lineWords = m_horizontal ? wordsFor(glyph.width) : wordsFor(glyph.height);
            const std::vector<Word> &pixels = m_horizontal ? glyph.rows : glyph.columns;
            for (int line = 0; line < lines && first <= last; ++line) {
                const int across = group.across + line;
                if (across < 0 || across >= m_across)
                    continue;
                Word *target = m_lines.data() + std::size_t(across) * std::size_t(m_words);
                for (int i = 0; i < lineWords; ++i) {
                    for (Word word = pixels[std::size_t(line) * std::size_t(lineWords) + std::size_t(i)]; word != 0;
                         word &= word - 1)
                        orShifted(target, set, first, last, m_words, i * wordBits + std::countr_zero(word));
                }
            }
        }
        // Each run of ink along a line is filled in one go: at small zoom, where the numbers run together, that
        // is most of the line.
        const qsizetype row = canvas.bytesPerLine() / qsizetype(sizeof(QRgb));
        const qsizetype stepAlong = m_horizontal ? 1 : row;
        const qsizetype stepAcross = m_horizontal ? row : 1;
        auto *const origin = reinterpret_cast<QRgb *>(canvas.bits());
        for (int across = 0; across < m_across; ++across) {
            const Word *line = m_lines.data() + std::size_t(across) * std::size_t(m_words) + m_margin;
            for (int i = 0; i < wordsFor(m_along); ++i) {
                Word word = line[i];
                const int along = i * wordBits;
                if (along + wordBits > m_along)
                    word &= (Word(1) << (m_along - along)) - 1;
                while (word != 0) {
                    const int start = std::countr_zero(word);
                    const int end = start + std::countr_one(word >> start);
                    QRgb *pixel = origin + across * stepAcross + (along + start) * stepAlong;
                    // Side by side along a row, filled in one go: at 1 %, where the ink covers most of the rows
                    // of the numbers, a paint takes some 7 % less time than pixel by pixel. A row apart down a
                    // column.
                    if (stepAlong == 1) {
                        std::fill_n(pixel, end - start, color);
                    } else {
                        for (int n = start; n < end; ++n, pixel += stepAlong)
                            *pixel = color;
                    }
                    word = end == wordBits ? 0 : word & (~Word(0) << end);
                }
            }
        }
    }

private:
    struct Group {
        int glyph;
        int across;
        int next; // the next group of the same glyph, -1 none
    };

    bool m_horizontal;
    int m_along;  // device pixels
    int m_across; // device pixels
    int m_margin; // words on either side of the window, more than any glyph
    int m_words;  // per line and per bit set
    std::vector<Word> m_lines;
    std::vector<Group> m_groups;
    std::vector<int> m_firstGroup; // by glyph index
    std::vector<Word> m_sets;
};

// The number n × LabelStep of the major tick n, counted up in decimal digits with its width, so that the next
// number costs a carry or two rather than a conversion.
class Number {
public:
    Number(std::int32_t labelStep, const DigitGlyphs::Cache &digits)
    {
        for (std::uint64_t step = std::uint64_t(std::abs(std::int64_t(labelStep))); step != 0; step /= 10)
            m_step[std::size_t(m_stepCount++)] = int(step % 10);
        while (m_lowest < m_stepCount && m_step[std::size_t(m_lowest)] == 0)
            ++m_lowest;
        for (int digit = 0; digit < 10; ++digit)
            m_digitAdvance[std::size_t(digit)] = digits.advance(digit);
        m_advance = m_digitAdvance[0];
    }

    int count() const { return m_count; }
    int digit(int i) const { return m_number[std::size_t(m_count - 1 - i)]; } // from the left
    int advance() const { return m_advance; }                                 // 1/64 logical pixels
    int advance(int digit) const { return m_digitAdvance[std::size_t(digit)]; }

    // Adds a step whose one non-zero digit raises its place without a carry and without changing the number's
    // width; false, and the number as it was, where the step would do more.
    bool rise()
    {
        if (m_stepCount != m_lowest + 1 || m_lowest >= m_count)
            return false;
        int &digit = m_number[std::size_t(m_lowest)];
        const int sum = digit + m_step[std::size_t(m_lowest)];
        if (sum >= 10 || advance(sum) != advance(digit))
            return false;
        digit = sum;
        return true;
    }
    // The place rise() raises, from the left.
    int risingPlace() const { return m_count - 1 - m_lowest; }

    // Adds the step; returns how many of the lowest digits may have changed.
    int next()
    {
        int carry = 0;
        int i = m_lowest; // the step's lower digits are 0 and leave the number's alone
        for (; i < m_stepCount || carry != 0; ++i) {
            if (i == maxDigits)
                break; // past any number of major ticks a window can hold
            for (; m_count <= i; ++m_count) {
                m_number[std::size_t(m_count)] = 0;
                m_advance += advance(0);
            }
            const int old = m_number[std::size_t(i)];
            int sum = old + (i < m_stepCount ? m_step[std::size_t(i)] : 0) + carry;
            carry = sum >= 10 ? 1 : 0;
            sum -= carry * 10;
            m_number[std::size_t(i)] = sum;
            m_advance += advance(sum) - advance(old);
        }
        return i;
    }

private:
    std::array<int, maxDigits> m_number{}; // least significant first
    int m_count = 1;
    std::array<int, maxDigits> m_step{};
    int m_stepCount = 0;
    int m_lowest = 0; // the step's lowest non-zero digit
    int m_advance = 0;
    std::array<int, 10> m_digitAdvance{};
};

// Where the numbers stand: centred on their ticks along the ruler and in the middle across it.
struct NumberLayout {
    bool horizontal;
    ScaleAxis along;  // the ruler's axis
    ScaleAxis across; // the other one
    float breadth;    // of the window across the ruler, twips
    float textHeight; // twips
    float twipsPerPixelX;
};

// The numbers of the major ticks, one after another, each laid digit by digit into the ink. At tiny zoom a
// number stands where the one before stood or a pixel further, and mostly keeps its leading digits: a place in
// the number then shows the same glyph over a run of pixels, which goes into the ink once, when its digit changes.
class Labels {
public:
    Labels(const NumberLayout &layout, std::int32_t labelStep, const QFont &font, DigitGlyphs::Cache &digits,
           NumberInk &ink)
        : m_layout(layout), m_font(font), m_digits(digits), m_ink(ink), m_number(labelStep, digits),
          m_period(digits.period()), m_periodPixels(digits.periodPixels())
    {
    }

    // The number of the next major tick, at `tick` twips along the ruler.
    void add(float tick)
    {
        // Mostly only one place of the number rises, and it keeps its width and so its place across the ruler; where
        // it also stands at most a pixel on, only that place's run ends and the others run on. At 1 % a screen-long
        // ruler has some 5000 numbers, nine in ten of them of this kind: a paint takes 10 to 25 % less time. The
        // first number finds no number a pixel before it: m_along starts below any pixel.
        if (m_periodPixels == 1) {
            const int along = m_layout.along.pixel(tick - m_half);
            if (along <= m_along + 1 && m_number.rise()) {
                const int i = m_number.risingPlace();
                Run &run = m_runs[std::size_t(i)];
                close(run);
                const Place &place = find(i, m_number.digit(i), m_offsets[std::size_t(i)]);
                run = {place.set, place.along, place.lowest, along};
                m_along = along;
                return;
            }
        }
        int changed = m_started ? m_number.next() : m_number.count();
        m_started = true;
        const int count = m_number.count();
        // Across the ruler a number's place changes only with its width.
        if (m_number.advance() != m_advance) {
            m_advance = m_number.advance();
            layOut();
            changed = count;
        }
        if (count > m_placesFor) {
            m_placesFor = count;
            m_places.resize(std::size_t(count) * 10 * phases());
        }
        const int along = m_layout.along.pixel(tick - m_half);
        // The origin's place within the period, in device pixels; left of (above) the window's origin a glyph is
        // the one at the period's start.
        const int x = m_layout.horizontal ? along : m_acrossPixel;
        const int y = m_layout.horizontal ? m_acrossPixel : along;
        const int xInPeriod = m_periodPixels > 1 && x >= 0 ? x % m_periodPixels : 0;
        const int yInPeriod = m_periodPixels > 1 && y >= 0 ? y % m_periodPixels : 0;
        if (xInPeriod != m_xInPeriod || yInPeriod != m_yInPeriod) {
            m_xInPeriod = xInPeriod;
            m_yInPeriod = yInPeriod;
            changed = count;
        }
        // A run covers every pixel from its start to the last number, so it ends where a number leaves a gap.
        if (along > m_along + 1)
            changed = count;

        // The runs of the places that change end where the number before stood.
        const int first = count - changed;
        for (int i = changed == count ? 0 : first; i < m_runCount; ++i)
            close(m_runs[std::size_t(i)]);
        for (int i = first; i < count; ++i) {
            const int digit = m_number.digit(i);
            const int offset = m_offsets[std::size_t(i)];
            const Place &place = find(i, digit, offset);
            m_runs[std::size_t(i)] = {place.set, place.along, place.lowest, along};
            m_offsets[std::size_t(i) + 1] = offset + m_number.advance(digit);
        }
        m_runCount = count;
        m_along = along;
    }

    // Ends the runs of the last number.
    void finish()
    {
        for (int i = 0; i < m_runCount; ++i)
            close(m_runs[std::size_t(i)]);
        m_runCount = 0;
    }

private:
    // Where a digit goes at a place in the number: found for its offset from the number's origin, the number's
    // place across the ruler and the origin's place within the period.
    struct Place {
        int offset = -1; // 1/64 logical pixels from the number's origin
        int across = 0;  // Labels::m_acrossPixel it was found for
        int along = 0;   // from the number's origin to the ink box, device pixels
        // The lowest start of the ink box along the ruler that reaches into the window; the window's length for
        // a glyph that misses it across.
        int lowest = 0;
        std::size_t set = 0; // the group's bit set, see NumberInk::setOf
    };

    // A place in the number that has shown the same glyph since the number's origin stood at `start` along the
    // ruler, device pixels.
    struct Run {
        std::size_t set = 0; // as in its Place
        int along = 0;
        int lowest = 0;
        int start = 0;
    };

    // The run's glyph at every pixel from its start to where the last number stood.
    void close(const Run &run) { m_ink.set(run.set, run.start + run.along, m_along + run.along, run.lowest); }

    // The number's half length along the ruler and its place across, for a number of the current width.
    void layOut()
    {
        const NumberLayout &layout = m_layout;
        const float textWidth = float(double(m_advance) / subpixels * double(layout.twipsPerPixelX)); // twips
        m_half = (layout.horizontal ? textWidth : layout.textHeight) / 2;
        m_acrossPixel = layout.across.pixel((layout.breadth - (layout.horizontal ? layout.textHeight : textWidth)) / 2);
    }

    // Places within the period.
    std::size_t phases() const { return std::size_t(m_periodPixels) * std::size_t(m_periodPixels); }

    // The glyph of a digit at a place in the number, looked up unless it is known.
    const Place &find(int i, int digit, int offset)
    {
        const std::size_t phase = std::size_t(m_yInPeriod) * std::size_t(m_periodPixels) + std::size_t(m_xInPeriod);
        Place &place = m_places[(std::size_t(i) * phases() + phase) * 10 + std::size_t(digit)];
        if (place.offset != offset || place.across != m_acrossPixel)
            locate(place, digit, offset);
        return place;
    }

    // Out of line: a paint meets each glyph at each place once and then finds it known.
    Q_NEVER_INLINE void locate(Place &place, int digit, int offset)
    {
        const bool horizontal = m_layout.horizontal;
        const int periods = offset / m_period;
        const int index = m_digits.find(m_font, digit, m_xInPeriod, m_yInPeriod, offset - periods * m_period);
        const Glyph &glyph = m_digits.glyph(index);
        const int left = periods * m_periodPixels - m_xInPeriod + glyph.left;
        const int top = glyph.top - m_yInPeriod;
        const int group = m_ink.group(m_digits, index, m_acrossPixel + (horizontal ? top : left));
        place = {offset, m_acrossPixel, horizontal ? left : top,
                 group >= 0 ? 1 - (horizontal ? glyph.width : glyph.height) : m_ink.along(),
                 group >= 0 ? m_ink.setOf(group) : 0};
    }

    const NumberLayout m_layout;
    const QFont &m_font;
    DigitGlyphs::Cache &m_digits;
    NumberInk &m_ink;
    Number m_number;
    int m_period;       // 1/64 logical pixels
    int m_periodPixels; // device pixels
    bool m_started = false;
    int m_advance = -1; // of the number, 1/64 logical pixels
    float m_half = 0;   // the number's half length along the ruler, twips
    int m_acrossPixel = 0;
    int m_along = INT_MIN; // where the number before stood, device pixels
    int m_xInPeriod = 0;
    int m_yInPeriod = 0;
    int m_placesFor = 0;                        // digits
    std::vector<Place> m_places;                // by place in the number, phase and digit
    std::array<Run, maxDigits> m_runs{};        // by place in the number
    int m_runCount = 0;                         // the places of the number before
    std::array<int, maxDigits + 1> m_offsets{}; // of each place in the number, 1/64 logical pixels
};

// The longest tick of each device column (row, on a vertical ruler), marked one major step at a time: its major
// tick and the nine minor ones after it.
class TickColumns {
public:
    TickColumns(const ScaleAxis &axis, int along, float minor, float major)
        : m_axis(axis), m_along(along), m_minor(minor), m_major(major), m_has(std::size_t(along) * 4, 0)
    {
    }

    // The step from the major tick at `twips`; `last`: no step follows it.
    void markStep(float twips, bool last)
    {
        // The next step's column, found for this one's minor ticks, is this one's.
        const int column = twips == m_next ? m_nextColumn : m_axis.pixel(twips);
        markColumn(column, Major);
        m_next = twips + m_major;
        m_nextColumn = m_axis.pixel(m_next);
        // Where the next major tick falls in the same column or the next, so do the minor ones before it, under
        // the longer ticks. At 1 % that spares the mapping of most minor ticks, and the slowest paint of a
        // 7680-pixel ruler (vertical, centimetres, 1 %, ratio 2) takes a sixth less time (1.5 against 1.8 ms).
        if (!last && m_nextColumn - column <= 1)
            return;
        for (int k = 1; k < divisions; ++k)
            markColumn(m_axis.pixel(twips + float(k) * m_minor), k == middleDivision ? Middle : Minor);
    }

    TickLevel operator[](int pixel) const
    {
        int level = Major;
        while (level > NoTick && m_has[std::size_t(level) * std::size_t(m_along) + std::size_t(pixel)] == 0)
            --level;
        return TickLevel(level);
    }

private:
    void markColumn(int pixel, TickLevel level)
    {
        if (pixel >= 0 && pixel < m_along)
            m_has[std::size_t(level) * std::size_t(m_along) + std::size_t(pixel)] = 1;
    }

    const ScaleAxis m_axis;
    int m_along;   // device pixels
    float m_minor; // twips
    float m_major;
    float m_next = NAN; // twips, the next step's major tick
    int m_nextColumn = 0;
    // Whether a column has a tick, by level: a plain store for each tick. Keeping the longest so far would
    // read back what the tick before wrote, and at tiny zoom, where a column has dozens of ticks, each tick
    // would wait for the one before. Not bytes: those alias everything and would have every other value
    // reloaded after a write.
    std::vector<std::uint16_t> m_has;
};

void fill(QImage &canvas, int x0, int x1, int y0, int y1, QRgb color)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, canvas.width());
    y0 = std::max(y0, 0);
    y1 = std::min(y1, canvas.height());
    // One detach check for the lot, not one per line: a vertical ruler's sides are thousands of lines.
    const qsizetype row = canvas.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *const origin = reinterpret_cast<QRgb *>(canvas.bits());
    for (int y = y0; y < y1 && x0 < x1; ++y)
        std::fill(origin + y * row + x0, origin + y * row + x1, color);
}

constexpr QRgb black = qRgb(0, 0, 0);

// The outline of the window: its outermost device pixels, as far as the canvas holds them. At 15 twips a pixel and
// the ratio 1 that is the rectangle (0, 0)-(W - 15, H - 15) twips; at other ratios that rectangle can end a device
// pixel inside the window's edge, or past the last pixel a window manager gave the window, where the line would
// not show.
void paintFrame(QImage &canvas, QSize window)
{
    const int right = window.width() - 1;
    const int bottom = window.height() - 1;
    fill(canvas, 0, right + 1, 0, 1, black);
    fill(canvas, 0, right + 1, bottom, bottom + 1, black);
    fill(canvas, 0, 1, 0, bottom + 1, black);
    fill(canvas, right, right + 1, 0, bottom + 1, black);
}

// The ticks from both long edges of a background canvas. A tick's reach across the ruler depends on its level
// alone, so every pixel row of the canvas is one of four: on a horizontal ruler the row through the ticks of a
// level and the longer ones, on a vertical one the row of a tick of that level.
void paintTicks(QImage &canvas, const TickColumns &ticks, const ScaleSpec &scale, const ScaleAxis &axisX,
                const ScaleAxis &axisY, QRgb paper)
{
    const int width = canvas.width();
    const int height = canvas.height();
    const bool horizontal = scale.horizontal;
    const ScaleAxis &across = horizontal ? axisY : axisX;
    const float breadth = horizontal ? scale.height : scale.width;
    std::array<int, 4> nearEnd{}, farStart{}; // device pixels across: a tick covers those before and from these
    for (int level = Minor; level <= Major; ++level) {
        nearEnd[std::size_t(level)] = across.pixel(tickLength[std::size_t(level)]);
        farStart[std::size_t(level)] = across.pixel(breadth - tickLength[std::size_t(level)]);
    }
    const auto reaches = [&](int level, int pixel) {
        return pixel < nearEnd[std::size_t(level)] || pixel >= farStart[std::size_t(level)];
    };
    std::array<std::vector<QRgb>, 4> rows; // by level
    for (int level = Minor; level <= Major; ++level) {
        std::vector<QRgb> &row = rows[std::size_t(level)];
        row.resize(std::size_t(width));
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = (horizontal ? ticks[x] >= level : reaches(level, x)) ? black : paper;
    }
    const qsizetype row = canvas.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *const origin = reinterpret_cast<QRgb *>(canvas.bits());
    for (int y = 0; y < height; ++y) {
        int level = NoTick;
        if (horizontal) {
            // The shortest tick that reaches the row; the longer ones reach it too.
            for (level = Minor; level <= Major && !reaches(level, y);)
                ++level;
        } else {
            level = ticks[y];
        }
        if (level >= Minor && level <= Major) {
            const std::vector<QRgb> &line = rows[std::size_t(level)];
            std::copy(line.begin(), line.end(), origin + y * row);
        }
    }
}

} // namespace

QFont scaleFont(const QFont &windowFont)
{
    QFont font = windowFont;
    font.setStyleStrategy(QFont::StyleStrategy((font.styleStrategy() & ~QFont::PreferAntialias) | QFont::NoAntialias));
    // Whole-pixel advances, so a digit's place within a pixel repeats from number to number.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The picture is composed in an image of the window in device pixels and handed to the painter in one piece:
// background, the ticks and the frame in black, then the numbers in the text colour.
void MePaintScale(QPainter &painter, const ScaleSpec &scale, DigitGlyphs &glyphs)
{
    const qreal dpr = scale.devicePixelRatio;
    if (!painter.isActive() || !(dpr > 0) || !std::isfinite(dpr))
        return;
    const ScaleAxis axisX(scale.twipsPerPixelX, dpr);
    const ScaleAxis axisY(scale.twipsPerPixelY, dpr);

    // Nothing beyond the device shows; a window larger than its device would only cost memory.
    const QPaintDevice &device = *painter.device();
    const QSize window =
        scale.devicePixels.isEmpty() ? QSize(axisX.pixel(scale.width), axisY.pixel(scale.height)) : scale.devicePixels;
    const int width = std::clamp(window.width(), 0, int(std::ceil(device.width() * dpr)));
    const int height = std::clamp(window.height(), 0, int(std::ceil(device.height() * dpr)));
    if (width == 0 || height == 0)
        return;

    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    const QRgb paper = qPremultiply(scale.background.rgba());
    canvas.fill(paper);

    // Single precision throughout, as the positions have always been computed.
    const float minor = float(double(scale.scalePercent) * double(scale.tickStep) / 100.0);
    const float major = minor * float(divisions);
    if (std::isfinite(minor) && std::isfinite(major) && major > 0.0f) {
        const bool horizontal = scale.horizontal;
        const QFont font = scaleFont(scale.font);
        DigitGlyphs::Cache &digits = glyphs.cache();
        digits.prepare(font, device, dpr);
        const float textHeight = float(digits.height() * double(scale.twipsPerPixelY));
        const int along = horizontal ? width : height;
        const ScaleAxis &axis = horizontal ? axisX : axisY;

        NumberInk ink(horizontal, along, horizontal ? height : width, digits.reach());
        const NumberLayout layout{
            horizontal,          axis, horizontal ? axisY : axisX, horizontal ? scale.height : scale.width, textHeight,
            scale.twipsPerPixelX};
        Labels numbers(layout, scale.labelStep, font, digits, ink);

        // Past the device's end, and as far again as the widest number reaches, nothing reaches back into it; the
        // scale of a window larger than its device ends there.
        const int reach = digits.reach() * (maxDigits + 1);
        const float limit = std::min(horizontal ? scale.width : scale.height,
                                     float(double(along + reach) / axis.pixelsPerTwip)); // twips
        TickColumns ticks(axis, along, minor, major);
        float e = 0.0f;
        for (bool more = e <= limit; more;) {
            const float next = e + major;
            // A spacing below the resolution of a float so far out would never end the loop.
            more = next <= limit && next != e;
            ticks.markStep(e, !more);
            numbers.add(e);
            e = next;
        }
        numbers.finish();

        paintTicks(canvas, ticks, scale, axisX, axisY, paper);
        paintFrame(canvas, window);
        ink.paint(canvas, digits, qPremultiply(scale.textColor.rgba()));
    } else {
        paintFrame(canvas, window);
    }

    painter.save();
    // Work in device pixels: the canvas goes out pixel for pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), canvas);
    painter.restore();
}
