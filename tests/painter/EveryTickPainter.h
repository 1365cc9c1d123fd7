// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The scale drawn the plain way, every tick and every number one after another in the order of the scale's loop:
// the reference picture for the painter's tests and the baseline for its benchmark.
#pragma once

#include "ruler/ScalePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <cmath>

inline void paintEveryTick(QPainter &painter, const ScaleSpec &scale)
{
    const qreal dpr = scale.devicePixelRatio;
    const ScaleAxis axisX(scale.twipsPerPixelX, dpr);
    const ScaleAxis axisY(scale.twipsPerPixelY, dpr);
    const auto toX = [&](float twips) { return axisX.pixel(twips); };
    const auto toY = [&](float twips) { return axisY.pixel(twips); };
    const float w = scale.width;
    const float h = scale.height;
    const QFont font = scaleFont(scale.font);
    const QFontMetricsF metrics(font, painter.device());

    painter.save();
    const QTransform logical = painter.worldTransform();
    const QTransform device = QTransform::fromScale(1 / dpr, 1 / dpr) * logical;
    painter.setWorldTransform(device);
    painter.setFont(font);
    painter.setPen(scale.textColor);

    // Lines in twips; each covers the device pixels from its first end up to but not including its second.
    const auto vertical = [&](float x, float y0, float y1) {
        painter.fillRect(QRect(toX(x), toY(y0), 1, toY(y1) - toY(y0)), Qt::black);
    };
    const auto horizontal = [&](float x0, float x1, float y) {
        painter.fillRect(QRect(toX(x0), toY(y), toX(x1) - toX(x0), 1), Qt::black);
    };
    const auto text = [&](float x, float y, const QString &number) {
        // The font is drawn at the device's scale, so the text goes in logical coordinates.
        painter.setWorldTransform(logical);
        painter.drawText(QPointF(toX(x) / dpr, toY(y) / dpr + metrics.ascent()), number);
        painter.setWorldTransform(device);
    };

    const QSize pixels = scale.devicePixels.isEmpty() ? QSize(toX(w), toY(h)) : scale.devicePixels;
    painter.fillRect(QRect(QPoint(0, 0), pixels), scale.background);
    // The frame on the window's outermost device pixels.
    const int right = pixels.width() - 1;
    const int bottom = pixels.height() - 1;
    painter.fillRect(QRect(0, 0, right + 1, 1), Qt::black);
    painter.fillRect(QRect(0, bottom, right + 1, 1), Qt::black);
    painter.fillRect(QRect(0, 0, 1, bottom + 1), Qt::black);
    painter.fillRect(QRect(right, 0, 1, bottom + 1), Qt::black);

    const float c = float(double(scale.scalePercent) * double(scale.tickStep) / 100.0);
    const float d = c * 10.0f;
    if (!(d > 0.0f) || !std::isfinite(d)) {
        painter.restore();
        return;
    }
    const float limit = scale.horizontal ? w : h;
    qint64 n = 0;
    for (float e = 0.0f; e <= limit; e = e + d, ++n) {
        const QString number = QString::number(n * scale.labelStep);
        const float tw = float(metrics.horizontalAdvance(number) * double(scale.twipsPerPixelX));
        const float th = float(metrics.height() * double(scale.twipsPerPixelY));
        if (scale.horizontal) {
            vertical(e, 0, 240);
            vertical(e, h - 240, h);
            text(e - tw / 2, (h - th) / 2, number);
        } else {
            horizontal(0, 240, e);
            horizontal(w - 240, w, e);
            text((w - tw) / 2, e - th / 2, number);
        }
        for (int k = 1; k <= 9; ++k) {
            const float at = e + float(k) * c;
            const float length = k == 5 ? 160 : 80;
            if (scale.horizontal) {
                vertical(at, 0, length);
                vertical(at, h - length, h);
            } else {
                horizontal(0, length, at);
                horizontal(w - length, w, at);
            }
        }
    }
    painter.restore();
}
