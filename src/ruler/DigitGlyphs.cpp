// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/DigitGlyphs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

using scale::subpixels;
using scale::Word;
using scale::wordBits;
using scale::wordsFor;

// Everything derived here depends on the font and the device's resolution and ratio, so a change
// in one of them drops the whole cache, and indices handed out by find() before that no longer
// hold.
void DigitGlyphs::prepare(const QFont &font, const QPaintDevice &device, qreal dpr)
{
    // The hinting preference is added so that two fonts differing only in it do not share glyphs.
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
    // The smallest k wins: a ratio of 1.25 gives k = 4 and 5 device pixels, 1.5 gives 2 and 3. The
    // tolerance absorbs floating-point error in the product.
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
    // Rounded up to a whole number of periods, so that x and y count from a period's corner: with
    // 5-pixel periods a pad of 27 becomes 30.
    m_origin = (pad + m_periodPixels - 1) / m_periodPixels * m_periodPixels;
    m_cellWidth = int(std::ceil(widest * dpr)) + 2 * m_origin + m_periodPixels;
    m_cellHeight = int(std::ceil(m_height * dpr)) + 2 * m_origin + m_periodPixels;
    // One entry for each 1/64 pixel of phase; blocks are added only for phases really met.
    m_phaseSlot.assign(std::size_t(m_period) * std::size_t(subpixels), -1);
    m_glyphs.clear();
}

// Needs prepare() first with the same font, x and y in 0..m_periodPixels-1 and phase in
// 0..period()-1; nothing is checked. Growing the vector can move the glyphs, so keep the index,
// not a reference from glyph(), across calls.
int DigitGlyphs::find(const QFont &font, int digit, int x, int y, int phase)
{
    int &slot = m_phaseSlot[std::size_t(phase)];
    const int variants = 10 * m_periodPixels * m_periodPixels;
    if (slot < 0) {
        // Taken before the resize, so the old end becomes the new block's start.
        slot = int(m_glyphs.size()) / variants;
        m_glyphs.resize(m_glyphs.size() + std::size_t(variants));
    }
    // With 5-pixel periods a block holds 250 glyphs: slot 1, x 2, y 3, digit 7 give 250 + 170 + 7
    // = 427.
    const int index = slot * variants + (y * m_periodPixels + x) * 10 + digit;
    Glyph &glyph = m_glyphs[std::size_t(index)];
    if (!glyph.rendered)
        render(glyph, font, digit, x, y, phase);
    return index;
}

void DigitGlyphs::render(Glyph &glyph, const QFont &font, int digit, int x, int y, int phase) const
{
    QImage cell(m_cellWidth, m_cellHeight, QImage::Format_ARGB32_Premultiplied);
    cell.setDevicePixelRatio(m_dpr);
    // The font's pixel size follows the device's logical resolution.
    cell.setDotsPerMeterX(qRound(m_dpiX / 0.0254));
    cell.setDotsPerMeterY(qRound(m_dpiY / 0.0254));
    cell.fill(Qt::transparent);
    {
        // Scoped so that painting has ended before the pixels are read.
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The painter works in logical pixels and places text by its baseline, hence the division
        // by the ratio and the added ascent.
        painter.drawText(QPointF((m_origin + x) / m_dpr + qreal(phase) / subpixels, (m_origin + y) / m_dpr + m_ascent),
                         QString(QLatin1Char(char('0' + digit))));
    }
    // Partly covered edge pixels count as full ink.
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
    // Set before the blank check, so that a digit without ink is not rendered again.
    glyph.rendered = true;
    if (right < 0)
        return;
    // Only the origin is subtracted, so the box still includes the x, y and phase shift.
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
                // Each line starts on a fresh word: at width 70 a row takes two words, and column
                // 69 is bit 5 of the second.
                glyph.rows[std::size_t(row) * std::size_t(rowWords) + std::size_t(column / wordBits)] |=
                    Word(1) << (column % wordBits);
                glyph.columns[std::size_t(column) * std::size_t(columnWords) + std::size_t(row / wordBits)] |=
                    Word(1) << (row % wordBits);
            }
        }
    }
}
