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
    const int end = std::min(last + 1 + (bits != 0 ? 1 : 0), words - skip);
    for (int i = first; i < end; ++i) {
        Word word = i <= last ? source[i] << bits : 0;
        if (bits != 0 && i > first)
            word |= source[i - 1] >> (wordBits - bits);
        target[i + skip] |= word;
    }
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

    // The group's glyph, `length` pixels long, with its ink box starting at each of `first` … `last` device pixels
    // along the ruler.
    void set(int group, int first, int last, int length)
    {
        first = std::max(first, 1 - length) + m_margin * wordBits;
        last = std::min(last, m_along - 1) + m_margin * wordBits;
        Word *set = m_sets.data() + std::size_t(group) * std::size_t(m_words);
        for (int bit = first; bit <= last;) {
            const int end = std::min(last, bit | (wordBits - 1));
            const Word ones = end - bit == wordBits - 1 ? ~Word(0) : ((Word(1) << (end - bit + 1)) - 1);
            set[bit / wordBits] |= ones << (bit % wordBits);
            bit = end + 1;
        }
    }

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
                if (m_horizontal && word == ~Word(0)) {
                    std::fill_n(&pixel(along, across), wordBits, color);
                    continue;
                }
                for (; word != 0; word &= word - 1)
                    pixel(along + std::countr_zero(word), across) = color;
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
    Numbers(std::int32_t labelStep, const DigitGlyphs &digits) : m_digits(digits)
    {
        for (std::uint64_t step = std::uint64_t(std::abs(std::int64_t(labelStep))); step != 0; step /= 10)
            m_step[std::size_t(m_stepCount++)] = int(step % 10);
        m_advance = digits.advance(0);
    }

    int count() const { return m_count; }
    int digit(int i) const { return m_number[std::size_t(m_count - 1 - i)]; } // from the left
    int advance() const { return m_advance; }                                 // 1/64 logical pixels

    // Returns how many of the lowest digits changed.
    int next()
    {
        int carry = 0;
        int i = 0;
        for (; i < m_stepCount || carry != 0; ++i) {
            if (i == m_count) {
                if (m_count == maxDigits)
                    break; // past any number of major ticks a window can hold
                m_number[std::size_t(m_count++)] = 0;
                m_advance += m_digits.advance(0);
            }
            const int old = m_number[std::size_t(i)];
            int sum = old + (i < m_stepCount ? m_step[std::size_t(i)] : 0) + carry;
            carry = sum >= 10 ? 1 : 0;
            sum -= carry * 10;
            m_number[std::size_t(i)] = sum;
            m_advance += m_digits.advance(sum) - m_digits.advance(old);
        }
        return i;
    }

private:
    const DigitGlyphs &m_digits;
    std::array<int, maxDigits> m_number{}; // least significant first
    int m_count = 1;
    std::array<int, maxDigits> m_step{};
    int m_stepCount = 0;
    int m_advance = 0;
};

// Lays the digits of the numbers into the ink, one number after another. At tiny zoom a number moves on by at
// most a pixel from the one before and mostly keeps its leading digits; each place in the number then keeps its
// glyph over a run of pixels along the ruler, and is marked once for the whole run when its digit changes.
class Labels {
public:
    Labels(bool horizontal, std::int32_t labelStep, const QFont &font, DigitGlyphs &digits, NumberInk &ink)
        : m_horizontal(horizontal), m_font(font), m_digits(digits), m_ink(ink), m_numbers(labelStep, digits)
    {
        for (int digit = 0; digit < 10; ++digit)
            m_advance[std::size_t(digit)] = digits.advance(digit);
    }
    int advance() const { return m_numbers.advance(); } // of the current number, 1/64 logical pixels

    // Marks what is still pending.
    void finish() { flush(0); }

    void next()
    {
        m_countBefore = m_numbers.count();
        m_changed = m_numbers.next();
    }

    // The current number with its top-left at x, y device pixels.
    void place(int x, int y)
    {
        const int count = m_numbers.count();
        const int along = m_horizontal ? x : y;
        const int across = m_horizontal ? y : x;
        const int periodPixels = m_digits.periodPixels();
        // Within a period a glyph's place changes its pixels, so runs are kept only where the period is one pixel.
        const bool onward = periodPixels == 1 && count == m_countBefore && across == m_across &&
                            (along == m_along || along == m_along + 1);
        const int from = onward ? count - m_changed : 0;
        flush(from);
        m_along = along;
        m_across = across;

        // The origin split into whole periods and a place within one.
        const int period = m_digits.period();
        int xInPeriod = 0;
        int yInPeriod = 0;
        if (periodPixels > 1) {
            xInPeriod = x < 0 ? 0 : x % periodPixels;
            yInPeriod = y < 0 ? 0 : y % periodPixels;
        }
        int offset = m_offsets[std::size_t(from)];
        for (int i = from; i < count; ++i) {
            m_offsets[std::size_t(i)] = offset;
            const int digit = m_numbers.digit(i);
            Place &place = m_places[std::size_t(i)][std::size_t(digit)];
            if (place.offset != offset || place.xInPeriod != xInPeriod || place.yInPeriod != yInPeriod ||
                place.across != across) {
                const int periods = period == subpixels ? offset / subpixels : offset / period;
                const int index = m_digits.find(m_font, digit, xInPeriod, yInPeriod, offset - periods * period);
                const Glyph &glyph = m_digits.glyph(index);
                const int left = periods * periodPixels - xInPeriod + glyph.left;
                const int top = glyph.top - yInPeriod;
                place = {offset,
                         xInPeriod,
                         yInPeriod,
                         across,
                         m_ink.group(m_digits, index, m_horizontal ? y + top : x + left),
                         m_horizontal ? left : top,
                         m_horizontal ? glyph.width : glyph.height};
            }
            m_runs[std::size_t(i)] = {&place, along};
            offset += m_advance[std::size_t(digit)];
        }
        m_runCount = count;
    }

private:
    // Where a digit value at a place in the number goes, from the number's origin: the same for as long as the
    // digits before it keep their width and the number stays where it is across the ruler.
    struct Place {
        int offset = -1; // 1/64 logical pixels from the number's origin
        int xInPeriod = 0;
        int yInPeriod = 0;
        int across = 0; // the number's origin across the ruler, device pixels
        int group = -1;
        int along = 0;  // from the number's origin to the ink box, device pixels
        int length = 0; // of the ink box along the ruler, device pixels
    };
    // A place in the number that has shown the same glyph since the number's origin stood at `start` along the
    // ruler, up to the number before.
    struct Run {
        const Place *place = nullptr;
        int start = 0;
    };

    // Marks the runs of the places from `from` on.
    void flush(int from)
    {
        for (int i = from; i < m_runCount; ++i) {
            const Run &run = m_runs[std::size_t(i)];
            if (run.place->group >= 0)
                m_ink.set(run.place->group, run.start + run.place->along, m_along + run.place->along,
                          run.place->length);
        }
        m_runCount = std::min(m_runCount, from);
    }

    bool m_horizontal;
    const QFont &m_font;
    DigitGlyphs &m_digits;
    NumberInk &m_ink;
    Numbers m_numbers;
    std::array<int, 10> m_advance{};
    std::array<std::array<Place, 10>, maxDigits> m_places{};
    std::array<Run, maxDigits> m_runs{};
    int m_runCount = 0;
    std::array<int, maxDigits + 1> m_offsets{}; // of each digit of the number before
    int m_along = INT_MIN;                      // where the number before stood, device pixels
    int m_across = INT_MIN;
    int m_countBefore = 0; // digits of the number before
    int m_changed = 0;     // of its lowest digits, to make the current one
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
        Labels labels(horizontal, scale.labelStep, font, digits, ink);
        int advance = -1;       // of the number, 1/64 logical pixels
        float textWidth = 0.0f; // twips
        int acrossPixel = 0;

        // Past this, neither a tick nor the widest number can reach back into the window; it only matters when
        // the window is reported longer than its device.
        const int reach = digits.reach() * (maxDigits + 1);
        const float farEnd =
            std::min(horizontal ? windowWidth : windowHeight, float(double(along + reach) / axis.pixelsPerTwip));

        float e = 0.0f;
        int pixel = axis.pixel(e);
        for (bool first = true; e <= farEnd; first = false) {
            mark(pixel, Major);

            if (!first)
                labels.next();
            // Across the ruler a number's place changes only with its width.
            if (labels.advance() != advance) {
                advance = labels.advance();
                textWidth = float(double(advance) / subpixels * double(twipsPerPixelX));
                acrossPixel = horizontal ? axisY.pixel((windowHeight - textHeight) / 2)
                                         : axisX.pixel((windowWidth - textWidth) / 2);
            }
            labels.place(horizontal ? axisX.pixel(e - textWidth / 2) : acrossPixel,
                         horizontal ? acrossPixel : axisY.pixel(e - textHeight / 2));

            const float next = e + major;
            const int nextPixel = axis.pixel(next);
            // The minor ticks of this step lie between this major tick and the next; when those two stand in the
            // same or neighbouring columns, every column the minor ones could reach already holds a major tick.
            if (!(next <= farEnd && nextPixel - pixel <= 1)) {
                for (int k = 1; k < divisions; ++k)
                    mark(axis.pixel(e + float(k) * minor), k == middleDivision ? Middle : Minor);
            }
            if (next == e) // the spacing is below the float resolution here: the loop would never end
                break;
            e = next;
            pixel = nextPixel;
        }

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
