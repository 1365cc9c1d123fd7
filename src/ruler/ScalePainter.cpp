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
// longest shows and only the longest is kept.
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
    int left = 0; // ink box, from the text's top-left as DigitGlyphs places it
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<Word> rows;    // height lines of wordsFor(width): bit i is pixel left + i
    std::vector<Word> columns; // width lines of wordsFor(height): bit i is pixel top + i
};

// The ten digits of one font on one kind of device, rendered by the text engine itself so that a number composed
// of them has exactly the pixels of the same number drawn as one string (digits are neither kerned nor shaped
// against each other). The engine rasterises a glyph according to where it falls on both the logical and the
// device pixel grid, so a digit looks the same only after a shift that is whole on both: a period of K logical
// pixels, K times the device pixel ratio device pixels. Each digit is rendered once for each place within the
// period it is met at; at the ratio 1 that is once. Left of (above) the window's origin the engine rounds the
// other way and a glyph is the same wherever it falls, as at the period's start. Built on the first paint and
// kept while the font and the device stay the same.
class DigitGlyphs {
public:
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

private:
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

DigitGlyphs &digitGlyphs()
{
    // Painting happens on the user-interface thread only.
    static DigitGlyphs glyphs;
    return glyphs;
}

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
// vertical one. A glyph is not ORed in where each number puts it: each glyph at each position across (a group)
// gathers the positions along where it is placed in a bit set, which is ORed in once for each of the glyph's
// pixels. At tiny zoom, thousands of numbers on a few hundred pixels then cost a bit per digit.
class NumberInk {
public:
    NumberInk(bool horizontal, int along, int across, int reach)
        : m_horizontal(horizontal), m_along(along), m_across(across), m_margin(wordsFor(reach)),
          m_words(2 * m_margin + wordsFor(along) + 1), m_lines(std::size_t(m_words) * std::size_t(across))
    {
    }

    // The bit set of a glyph whose ink box starts `across` device pixels across the ruler, or -1 when it misses
    // the window.
    int group(const DigitGlyphs &digits, int glyphIndex, int across)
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

    // The bit sets as they stand, until the next new group.
    struct Sets {
        Word *data;
        int margin; // bits before the window's first pixel
        int along;  // the window's length, device pixels

        // The glyph of the set starting at word `set` with its ink box starting `at` device pixels along the ruler;
        // an ink box starting below `lowest` misses the window.
        void set(std::size_t set, int at, int lowest) const
        {
            if (at < lowest || at >= along)
                return;
            const auto bit = unsigned(at + margin);
            data[set + bit / wordBits] |= Word(1) << (bit % wordBits);
        }

        // The same with its ink box starting at each of `first` … `last` device pixels.
        void set(std::size_t set, int first, int last, int lowest) const
        {
            first = std::max(first, lowest) + margin;
            last = std::min(last, along - 1) + margin;
            if (first > last)
                return;
            // Both are past the margin and so not negative. Most runs are a pixel or two: one word.
            Word *bits = data + set;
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
    };
    Sets sets() { return {m_sets.data(), m_margin * wordBits, m_along}; }

    void paint(QImage &canvas, const DigitGlyphs &digits, QRgb color)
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
        uchar *const pixels = canvas.bits();
        const qsizetype bytesPerLine = canvas.bytesPerLine();
        const auto pixel = [&](int along, int across) -> QRgb & {
            const int x = m_horizontal ? along : across;
            const int y = m_horizontal ? across : along;
            return reinterpret_cast<QRgb *>(pixels + y * bytesPerLine)[x];
        };
        for (int across = 0; across < m_across; ++across) {
            const Word *line = m_lines.data() + std::size_t(across) * std::size_t(m_words) + m_margin;
            for (int i = 0; i < wordsFor(m_along); ++i) {
                Word word = line[i];
                const int along = i * wordBits;
                if (along + wordBits > m_along)
                    word &= (Word(1) << (m_along - along)) - 1;
                if (!m_horizontal) {
                    for (; word != 0; word &= word - 1)
                        pixel(along + std::countr_zero(word), across) = color;
                    continue;
                }
                // Along a row the pixels stand side by side: each run of ink is filled in one go, which at
                // small zoom, where the numbers run together, is most of the row.
                while (word != 0) {
                    const int start = std::countr_zero(word);
                    const int end = start + std::countr_one(word >> start);
                    std::fill_n(&pixel(along + start, across), end - start, color);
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

// The numbers of the major ticks, n × LabelStep for n = 0, 1, 2 …, counted up in decimal digits with their
// width, so that a step costs a carry or two rather than a conversion.
class Numbers {
public:
    Numbers(std::int32_t labelStep, const DigitGlyphs &digits)
    {
        for (std::uint64_t step = std::uint64_t(std::abs(std::int64_t(labelStep))); step != 0; step /= 10)
            m_step[std::size_t(m_stepCount++)] = int(step % 10);
        while (m_lowest < m_stepCount && m_step[std::size_t(m_lowest)] == 0)
            ++m_lowest;
        m_oneDigitStep = m_stepCount == m_lowest + 1;
        for (int digit = 0; digit < 10; ++digit)
            m_digitAdvance[std::size_t(digit)] = digits.advance(digit);
        m_sameWidths = std::all_of(m_digitAdvance.begin(), m_digitAdvance.end(),
                                   [&](int advance) { return advance == m_digitAdvance[0]; });
        m_advance = m_digitAdvance[0];
    }

    int count() const { return m_count; }
    int digit(int i) const { return m_number[std::size_t(m_count - 1 - i)]; } // from the left
    int advance() const { return m_advance; }                                 // 1/64 logical pixels
    int advance(int digit) const { return m_digitAdvance[std::size_t(digit)]; }

    // For a step of one non-zero digit: the place (from the left) that it raises, -1 for other steps or when the
    // number is shorter than the step; and by how much.
    int risingPlace() const { return m_oneDigitStep && m_lowest < m_count ? m_count - 1 - m_lowest : -1; }
    int rise() const { return m_step[std::size_t(m_lowest)]; }
    bool sameWidths() const { return m_sameWidths; } // of all ten digits
    // Sets the digit at a place (from the left), as steps that keep the number's length would; the ten digits
    // having the same width, that keeps its advance.
    void setDigit(int i, int digit) { m_number[std::size_t(m_count - 1 - i)] = digit; }

    // Returns how many of the lowest digits changed.
    int next()
    {
        // A step of one non-zero digit (1, 10, 100 …) mostly raises that one digit without a carry.
        if (m_oneDigitStep && m_lowest < m_count) {
            const int old = m_number[std::size_t(m_lowest)];
            const int sum = old + m_step[std::size_t(m_lowest)];
            if (sum < 10) {
                m_number[std::size_t(m_lowest)] = sum;
                m_advance += advance(sum) - advance(old);
                return m_lowest + 1;
            }
        }
        int carry = 0;
        int i = 0;
        for (; i < m_stepCount || carry != 0; ++i) {
            if (i == m_count) {
                if (m_count == maxDigits)
                    break; // past any number of major ticks a window can hold
                m_number[std::size_t(m_count++)] = 0;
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
    bool m_oneDigitStep = false;
    int m_advance = 0;
    std::array<int, 10> m_digitAdvance{};
    bool m_sameWidths = false; // of all ten digits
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

// Lays the digits of the numbers into the ink, one number after another. At tiny zoom a number moves on by at
// most a pixel from the one before and mostly keeps its leading digits; each place in the number then keeps its
// glyph over a run of pixels along the ruler, and is marked once for the whole run when its digit changes.
class Labels {
public:
    Labels(const NumberLayout &layout, std::int32_t labelStep, const QFont &font, DigitGlyphs &digits, NumberInk &ink)
        : m_layout(layout), m_font(font), m_digits(digits), m_ink(ink), m_numbers(labelStep, digits),
          m_period(digits.period()), m_periodPixels(digits.periodPixels())
    {
    }

    // The numbers of the next `count` major ticks, at `ticks` twips along the ruler.
    void place(const float *ticks, int count)
    {
        for (int t = 0; t < count;) {
            placeNext(ticks[t++]);
            t += placeRising(ticks + t, count - t);
        }
    }

    // Marks what is still pending.
    void finish()
    {
        for (int i = 0; i < m_runCount; ++i)
            mark(m_runs[std::size_t(i)], m_along);
        m_runCount = 0;
    }

private:
    // Where a digit value at a place in the number goes, from the number's origin: the same for as long as the
    // digits before it keep their width and the number stays where it is across the ruler (each place within the
    // period has glyphs of its own).
    struct Place {
        int offset = -1; // 1/64 logical pixels from the number's origin
        int where = -1;  // Labels::m_where it was found for
        int along = 0;   // from the number's origin to the ink box, device pixels
        // The lowest start of the ink box along the ruler that reaches into the window; the window's length for
        // a glyph that misses it across.
        int lowest = 0;
        std::size_t set = 0; // the glyph's bit set, see NumberInk::Sets
    };
    // A place in the number that has shown the same glyph since the number's origin stood at `start` along the
    // ruler.
    struct Run {
        const Place *place = nullptr;
        int start = 0;
    };

    // The next number, whatever changed in it.
    void placeNext(float tick)
    {
        const int changed = m_started ? m_numbers.next() : m_numbers.count();
        m_started = true;
        // Across the ruler a number's place changes only with its width.
        if (m_numbers.advance() != m_advance) {
            m_advance = m_numbers.advance();
            layOut();
        }
        const int along = m_layout.along.pixel(tick - m_half);
        const int x = m_layout.horizontal ? along : m_acrossPixel;
        const int y = m_layout.horizontal ? m_acrossPixel : along;
        // The origin split into whole periods and a place within one.
        const int xInPeriod = m_periodPixels > 1 && x >= 0 ? x % m_periodPixels : 0;
        const int yInPeriod = m_periodPixels > 1 && y >= 0 ? y % m_periodPixels : 0;
        // Each place within the period has glyphs of its own; the glyphs placed so far are for another place across
        // the ruler.
        m_xInPeriod = xInPeriod;
        m_yInPeriod = yInPeriod;
        m_phase = yInPeriod * m_periodPixels + xInPeriod;
        if (m_acrossPixel != m_across)
            ++m_where;
        const int count = m_numbers.count();
        if (count > m_runCount) {
            // A longer number: the runs of the one before end, and its new places get their glyphs.
            finish();
            m_places.resize(std::size_t(count) * phases());
        }
        // Within a period a glyph's place changes its pixels, so runs are kept only where the period is one pixel.
        const bool onward = m_periodPixels == 1 && count == m_runCount && m_acrossPixel == m_across &&
                            (along == m_along || along == m_along + 1);
        const int from = onward ? count - changed : 0;

        int offset = m_offsets[std::size_t(from)];
        for (int i = from; i < count; ++i) {
            // The place's old glyph was last where the number before stood.
            if (i < m_runCount)
                mark(m_runs[std::size_t(i)], m_along);
            const int digit = m_numbers.digit(i);
            Place &place = find(i, digit, offset);
            m_runs[std::size_t(i)] = {&place, along};
            m_offsets[std::size_t(i)] = offset;
            offset += m_numbers.advance(digit);
        }
        // A number never has fewer digits than the one before.
        m_runCount = count;
        m_along = along;
        m_across = m_acrossPixel;
    }

    // The numbers after it, for as long as a step only raises the rising place or carries from it into the place
    // above and no further, and the ten digits have the same width: the number keeps its width and its place
    // across the ruler, and each stands at most a pixel further along. Returns how many it placed. At tiny zoom
    // that is nearly every number, so this is the loop a paint spends its time in.
    int placeRising(const float *ticks, int count)
    {
        const int i = m_numbers.risingPlace();
        if (i < 0 || m_periodPixels != 1 || !m_numbers.sameWidths() || count == 0)
            return 0;
        const ScaleAxis axis = m_layout.along;
        const float half = m_half;
        int along = m_along;
        const int origin = axis.pixel(ticks[0] - half);
        if (origin != along && origin != along + 1)
            return 0;

        // The rising place and the one above it; none is a 9 there, which stops a carry. Every glyph they can
        // show in the loop is found first, so that the loop neither checks nor calls out and the compiler can keep
        // what it uses in registers.
        const int rise = m_numbers.rise();
        int digit = m_numbers.digit(i);
        int above = i > 0 ? m_numbers.digit(i - 1) : 9;
        std::array<Place, 10> &places = row(i);
        std::array<Place, 10> &abovePlaces = row(std::max(i - 1, 0));
        findAll(i);
        if (i > 0)
            findAll(i - 1);

        const NumberInk::Sets sets = m_ink.sets();
        // Every run of the rising place begins where the number before stood and so covers one pixel.
        Q_ASSERT(m_runs[std::size_t(i)].start == along);
        const Place *shown = m_runs[std::size_t(i)].place;
        Run aboveRun = i > 0 ? m_runs[std::size_t(i - 1)] : Run{};
        int placed = 0;
        for (; placed < count; ++placed) {
            const int origin = axis.pixel(ticks[placed] - half);
            if (origin != along && origin != along + 1)
                break;
            int next = digit + rise;
            if (next > 9) {
                if (above == 9)
                    break;
                const Place &old = *aboveRun.place;
                sets.set(old.set, aboveRun.start + old.along, along + old.along, old.lowest);
                aboveRun = {&abovePlaces[std::size_t(++above)], origin};
                next -= 10;
            }
            sets.set(shown->set, along + shown->along, shown->lowest);
            shown = &places[std::size_t(next)];
            digit = next;
            along = origin;
        }
        m_runs[std::size_t(i)] = {shown, along};
        m_numbers.setDigit(i, digit);
        if (i > 0) {
            m_runs[std::size_t(i - 1)] = aboveRun;
            m_numbers.setDigit(i - 1, above);
        }
        m_along = along;
        return placed;
    }

    // The run's glyph at every pixel from its start to `end` along the ruler.
    void mark(const Run &run, int end)
    {
        const Place &place = *run.place;
        const NumberInk::Sets sets = m_ink.sets();
        // Where the numbers stand further apart than a pixel, every run is one number long.
        if (run.start == end)
            sets.set(place.set, end + place.along, place.lowest);
        else
            sets.set(place.set, run.start + place.along, end + place.along, place.lowest);
    }

    // The number's half length along the ruler and its place across, for a number of the current width.
    Q_NEVER_INLINE void layOut()
    {
        const NumberLayout &layout = m_layout;
        const float textWidth = float(double(m_advance) / subpixels * double(layout.twipsPerPixelX)); // twips
        m_half = (layout.horizontal ? textWidth : layout.textHeight) / 2;
        m_acrossPixel = layout.across.pixel((layout.breadth - (layout.horizontal ? layout.textHeight : textWidth)) / 2);
    }

    // The glyphs of the ten digits at a place in the number, for the current place within the period.
    std::array<Place, 10> &row(int i) { return m_places[std::size_t(i) * phases() + std::size_t(m_phase)]; }
    // Places within the period.
    std::size_t phases() const { return std::size_t(m_periodPixels) * std::size_t(m_periodPixels); }

    // Looks the glyphs of all ten digits up for a place in the number, unless they are known.
    void findAll(int i)
    {
        const int offset = m_offsets[std::size_t(i)];
        if (m_found[std::size_t(i)].offset == offset && m_found[std::size_t(i)].where == m_where)
            return;
        for (int digit = 0; digit < 10; ++digit)
            find(i, digit, offset);
        m_found[std::size_t(i)] = {offset, m_where};
    }

    // The glyph of a digit at a place in the number, looked up unless it is known.
    Place &find(int i, int digit, int offset)
    {
        Place &place = row(i)[std::size_t(digit)];
        if (place.offset != offset || place.where != m_where) {
            m_found[std::size_t(i)] = {};
            locate(place, digit, offset);
        }
        return place;
    }

    Q_NEVER_INLINE void locate(Place &place, int digit, int offset)
    {
        const bool horizontal = m_layout.horizontal;
        const int periods = m_period == subpixels ? offset / subpixels : offset / m_period;
        const int index = m_digits.find(m_font, digit, m_xInPeriod, m_yInPeriod, offset - periods * m_period);
        const Glyph &glyph = m_digits.glyph(index);
        const int left = periods * m_periodPixels - m_xInPeriod + glyph.left;
        const int top = glyph.top - m_yInPeriod;
        const int group = m_ink.group(m_digits, index, m_acrossPixel + (horizontal ? top : left));
        place = {offset, m_where, horizontal ? left : top,
                 group >= 0 ? 1 - (horizontal ? glyph.width : glyph.height) : m_ink.along(),
                 group >= 0 ? m_ink.setOf(group) : 0};
    }

    const NumberLayout m_layout;
    const QFont &m_font;
    DigitGlyphs &m_digits;
    NumberInk &m_ink;
    Numbers m_numbers;
    int m_period;       // 1/64 logical pixels
    int m_periodPixels; // device pixels
    bool m_started = false;
    int m_advance = -1; // of the number, 1/64 logical pixels
    float m_half = 0;   // the number's half length along the ruler, twips
    int m_acrossPixel = 0;
    std::vector<std::array<Place, 10>> m_places; // by place in the number, within by place within the period
    // The offset and m_where that all ten glyphs of a place in the number were last looked up for.
    struct Found {
        int offset = -1;
        int where = -1;
    };
    std::array<Found, maxDigits> m_found{};
    std::array<Run, maxDigits> m_runs{};
    int m_runCount = 0;                         // digits of the number before
    std::array<int, maxDigits + 1> m_offsets{}; // of each digit of the number before
    int m_along = INT_MIN;                      // where the number before stood, device pixels
    int m_across = INT_MIN;
    // The place within the period the glyphs are placed for, and a count of the changes of the place across.
    int m_xInPeriod = 0;
    int m_yInPeriod = 0;
    int m_phase = 0;
    int m_where = 0;
};

void fill(QImage &canvas, int x0, int x1, int y0, int y1, QRgb color)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, canvas.width());
    y0 = std::max(y0, 0);
    y1 = std::min(y1, canvas.height());
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        std::fill(line + x0, line + x1, color);
    }
}

constexpr QRgb black = qRgb(0, 0, 0);

// The outline of the canvas: the window's outermost device pixels. At 15 twips a pixel and the ratio 1 that is the
// rectangle (0, 0)-(W - 15, H - 15) twips; at other ratios that rectangle can end a device pixel inside the window's
// edge, or past the last pixel a window manager gave the window, where the line would not show.
void paintFrame(QImage &canvas)
{
    const int right = canvas.width() - 1;
    const int bottom = canvas.height() - 1;
    fill(canvas, 0, right + 1, 0, 1, black);
    fill(canvas, 0, right + 1, bottom, bottom + 1, black);
    fill(canvas, 0, 1, 0, bottom + 1, black);
    fill(canvas, right, right + 1, 0, bottom + 1, black);
}

// The longest tick of each device column (row) from both long edges of a background canvas.
void paintTicks(QImage &canvas, const std::vector<TickLevel> &levels, const ScaleSpec &scale, const ScaleAxis &axisX,
                const ScaleAxis &axisY, QRgb paper)
{
    const int width = canvas.width();
    const int height = canvas.height();
    if (scale.horizontal) {
        // Row r of a band shows every column whose tick reaches past r, so all rows of one band are alike.
        std::array<int, 4> topEnd{}, bottomStart{};
        std::array<std::vector<QRgb>, 4> bands;
        for (int level = Minor; level <= Major; ++level) {
            topEnd[std::size_t(level)] = axisY.pixel(tickLength[std::size_t(level)]);
            bottomStart[std::size_t(level)] = axisY.pixel(scale.height - tickLength[std::size_t(level)]);
            std::vector<QRgb> &band = bands[std::size_t(level)];
            band.resize(std::size_t(width));
            for (int x = 0; x < width; ++x)
                band[std::size_t(x)] = levels[std::size_t(x)] >= level ? black : paper;
        }
        for (int y = 0; y < height; ++y) {
            int level = Minor;
            while (level <= Major && !(y < topEnd[std::size_t(level)] || y >= bottomStart[std::size_t(level)]))
                ++level;
            if (level <= Major) {
                const std::vector<QRgb> &band = bands[std::size_t(level)];
                std::copy(band.begin(), band.end(), reinterpret_cast<QRgb *>(canvas.scanLine(y)));
            }
        }
    } else {
        for (int y = 0; y < height; ++y) {
            const TickLevel level = levels[std::size_t(y)];
            if (level == NoTick)
                continue;
            const float length = tickLength[std::size_t(level)];
            fill(canvas, 0, axisX.pixel(length), y, y + 1, black);
            fill(canvas, axisX.pixel(scale.width - length), width, y, y + 1, black);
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
// background, the ticks and the frame in black, then the numbers in the text colour. Lines are black whatever
// the text colour; where a number overlaps a tick (only on a ruler too narrow to keep them apart) the number is
// on top.
void MePaintScale(QPainter &painter, const ScaleSpec &scale)
{
    const qreal dpr = scale.devicePixelRatio;
    if (!painter.isActive() || !(dpr > 0) || !std::isfinite(dpr))
        return;
    const ScaleAxis axisX(scale.twipsPerPixelX, dpr);
    const ScaleAxis axisY(scale.twipsPerPixelY, dpr);

    // Nothing beyond the device shows; a window reported larger than its device would only cost memory.
    const QPaintDevice &device = *painter.device();
    const bool given = !scale.devicePixels.isEmpty();
    const int width = std::clamp(given ? scale.devicePixels.width() : axisX.pixel(scale.width), 0,
                                 int(std::ceil(device.width() * dpr)));
    const int height = std::clamp(given ? scale.devicePixels.height() : axisY.pixel(scale.height), 0,
                                  int(std::ceil(device.height() * dpr)));
    if (width == 0 || height == 0)
        return;

    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    const QRgb paper = qPremultiply(scale.background.rgba());
    canvas.fill(paper);

    // Single precision throughout, as the positions have always been computed.
    const float minor = float(double(scale.scalePercent) * double(scale.tickStep) / 100.0);
    const float major = minor * float(divisions);
    if (!(std::isfinite(minor) && std::isfinite(major) && major > 0.0f)) {
        paintFrame(canvas);
    } else {
        const bool horizontal = scale.horizontal;
        const float windowWidth = scale.width; // twips
        const float windowHeight = scale.height;
        const float twipsPerPixelX = scale.twipsPerPixelX;
        const QFont font = scaleFont(scale.font);
        DigitGlyphs &digits = digitGlyphs();
        digits.prepare(font, device, dpr);
        const float textHeight = float(digits.height() * double(scale.twipsPerPixelY));

        const int along = horizontal ? width : height;
        const ScaleAxis axis = horizontal ? axisX : axisY;
        // Not a vector of bytes: those alias everything and would have every other value reloaded after a write.
        std::vector<TickLevel> levels(std::size_t(along), NoTick);
        const auto mark = [&](int pixel, TickLevel level) {
            if (pixel >= 0 && pixel < along)
                levels[std::size_t(pixel)] = std::max(levels[std::size_t(pixel)], level);
        };

        NumberInk ink(horizontal, along, horizontal ? height : width, digits.reach());
        const NumberLayout layout{
            horizontal, axis,          horizontal ? axisY : axisX, horizontal ? windowHeight : windowWidth,
            textHeight, twipsPerPixelX};
        Labels labels(layout, scale.labelStep, font, digits, ink);
        std::array<float, 512> ticks{}; // twips along the ruler

        // Past this, neither a tick nor the widest number can reach back into the window; it only matters when
        // the window is reported longer than its device.
        const int reach = digits.reach() * (maxDigits + 1);
        const float farEnd =
            std::min(horizontal ? windowWidth : windowHeight, float(double(along + reach) / axis.pixelsPerTwip));

        // Positions are summed up in single precision, the rounding of each sum included. Where ticks stand less
        // than a pixel apart even so, two neighbours are never more than a column apart, so every column from the
        // first of them to the last holds one, and the columns between need not be worked out. (The pixel mapping
        // rounds in double precision, far finer than the margin left here.)
        const float furthest = farEnd + major;
        const float rounding = std::nextafter(furthest, INFINITY) - furthest; // at most, twips
        const auto dense = [&](float spacing) { return double(spacing + 2 * rounding) * axis.pixelsPerTwip < 0.99; };
        const auto markColumns = [&](int first, int last, TickLevel level) {
            for (int column = std::max(first, 0); column <= std::min(last, along - 1); ++column)
                levels[std::size_t(column)] = std::max(levels[std::size_t(column)], level);
        };

        // The minor ticks of a step lie between its major tick and the next; when those two stand in the same or
        // neighbouring columns, every column the minor ones could reach already holds a major tick.
        const bool denseMinors = dense(minor);
        const auto markMinors = [&](float e) {
            if (denseMinors) {
                markColumns(axis.pixel(e + minor), axis.pixel(e + float(divisions - 1) * minor), Minor);
                mark(axis.pixel(e + float(middleDivision) * minor), Middle);
                return;
            }
            for (int k = 1; k < divisions; ++k)
                mark(axis.pixel(e + float(k) * minor), k == middleDivision ? Middle : Minor);
        };
        // At tiny zoom the major ticks are dense, and only the last step can show its minor ones.
        const bool denseMajors = dense(major);

        float e = 0.0f;
        float last = e;
        int pixel = axis.pixel(e);
        const bool anyTick = e <= farEnd;
        for (bool more = anyTick; more;) {
            // The numbers are placed a batch of major ticks at a time, out of these loops, so that nothing in them
            // calls out and the compiler can keep their values in registers.
            int batch = 0;
            if (denseMajors) {
                while (more && batch < int(ticks.size())) {
                    ticks[std::size_t(batch++)] = e;
                    const float next = e + major;
                    if (!(next <= farEnd))
                        markMinors(e);
                    // At a spacing below the float resolution the loop would never end.
                    more = next != e && next <= farEnd;
                    last = e;
                    e = next;
                }
            } else {
                while (more && batch < int(ticks.size())) {
                    mark(pixel, Major);
                    ticks[std::size_t(batch++)] = e;
                    const float next = e + major;
                    const int nextPixel = axis.pixel(next);
                    if (!(next <= farEnd && nextPixel - pixel <= 1))
                        markMinors(e);
                    more = next != e && next <= farEnd;
                    e = next;
                    pixel = nextPixel;
                }
            }
            labels.place(ticks.data(), batch);
        }
        if (denseMajors && anyTick)
            markColumns(pixel, axis.pixel(last), Major);

        labels.finish();
        paintTicks(canvas, levels, scale, axisX, axisY, paper);
        paintFrame(canvas);
        ink.paint(canvas, digits, qPremultiply(scale.textColor.rgba()));
    }

    painter.save();
    // Work in device pixels: the canvas goes out pixel for pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), canvas);
    painter.restore();
}
