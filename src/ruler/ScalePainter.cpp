// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/ScalePainter.h"

#include "ruler/Labels.h"
#include "ruler/NumberInk.h"
#include "ruler/TickColumns.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace scale;

namespace {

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

// The background and the ticks from both long edges, over the whole canvas. A tick's reach across the ruler
// depends on its level alone, so every pixel row of the canvas is one of four: on a horizontal ruler the row
// through the ticks of a level and the longer ones, on a vertical one the row of a tick of that level, and the
// background alone where no tick reaches.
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
    for (int level = NoTick; level <= Major; ++level) {
        std::vector<QRgb> &row = rows[std::size_t(level)];
        row.resize(std::size_t(width));
        for (int x = 0; x < width; ++x) {
            const bool tick = level != NoTick && (horizontal ? ticks[x] >= level : reaches(level, x));
            row[std::size_t(x)] = tick ? black : paper;
        }
    }
    const qsizetype row = canvas.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *const origin = reinterpret_cast<QRgb *>(canvas.bits());
    for (int y = 0; y < height; ++y) {
        int level = NoTick;
        if (horizontal) {
            // The shortest tick that reaches the row; the longer ones reach it too.
            for (level = Minor; level <= Major && !reaches(level, y);)
                ++level;
            level = level <= Major ? level : NoTick;
        } else {
            level = ticks[y];
        }
        const std::vector<QRgb> &line = rows[std::size_t(level)];
        std::copy(line.begin(), line.end(), origin + y * row);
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
void MePaintScale(QPainter &painter, const ScaleSpec &scale, DigitGlyphs &digits)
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

    // Single precision throughout, as the positions have always been computed.
    const float minor = float(double(scale.scalePercent) * double(scale.tickStep) / 100.0);
    const float major = minor * float(divisions);
    if (std::isfinite(minor) && std::isfinite(major) && major > 0.0f) {
        const bool horizontal = scale.horizontal;
        const QFont font = scaleFont(scale.font);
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
        canvas.fill(paper);
        paintFrame(canvas, window);
    }

    painter.save();
    // Work in device pixels: the canvas goes out pixel for pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), canvas);
    painter.restore();
}
