// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a 1920-pixel ruler: the scale painter against drawing every tick and number one by one. At 1 % the
// centimetre scale has thousands of ticks per hundred pixels; the painter's cost should stay near its 100 % cost.
#include "EveryTickPainter.h"
#include "ruler/ScalePainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void paintRuler(benchmark::State &state, void (*paint)(QPainter &, const ScaleSpec &), qreal devicePixelRatio = 1)
{
    ScaleSpec scale;
    scale.width = 28800; // 1920 px at 15 twips a pixel
    scale.height = 1134;
    scale.tickStep = float(1.0 / double(float(1.0 / 567)) / 10); // centimetres
    scale.scalePercent = int(state.range(0));
    scale.devicePixelRatio = devicePixelRatio;
    scale.font = QFont("DejaVu Sans", 8);
    scale.background = QColor(212, 208, 200);
    scale.textColor = Qt::black;
    QImage image(qRound(1920 * devicePixelRatio), qRound(76 * devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    for (auto _ : state) {
        QPainter painter(&image);
        paint(painter, scale);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The glyphs are kept from paint to paint, as the ruler keeps its own.
void paintScale(QPainter &painter, const ScaleSpec &scale)
{
    static DigitGlyphs glyphs;
    MePaintScale(painter, scale, glyphs);
}

void BM_MePaintScale(benchmark::State &state)
{
    paintRuler(state, paintScale);
}

// The same ruler on a screen of twice the pixel density.
void BM_MePaintScaleRatio2(benchmark::State &state)
{
    paintRuler(state, paintScale, 2);
}

void BM_EveryTick(benchmark::State &state)
{
    paintRuler(state, paintEveryTick);
}

} // namespace

// 5 %: major ticks 1.9 px apart, where the numbers move on too far for their glyphs to run on.
BENCHMARK(BM_MePaintScale)->Arg(100)->Arg(10)->Arg(5)->Arg(1)->Arg(999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MePaintScaleRatio2)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EveryTick)->Arg(100)->Arg(10)->Arg(1)->Arg(999)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
