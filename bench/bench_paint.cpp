// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a ruler: the scale painter against drawing every tick and number one by one on a 1920-pixel ruler,
// and the slowest paint of the widest ruler a desktop allows, 7680 device pixels, in every unit at zooms from
// 1 % to 999 %, in both orientations. That paint runs at every step of stretching the ruler: it must stay
// well within a frame (2 ms, a budget with room for a slower, busier machine).
#include "EveryTickPainter.h"
#include "ruler/ScalePainter.h"
#include "state/Units.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

// One ruler of the sweep.
struct Case {
    std::string name;
    ScaleSpec scale;
    std::size_t window;        // the image it is painted on
    std::vector<double> times; // µs, one per round
};

// The rulers, and an image for each orientation and ratio that all its rulers are painted on, as the window's
// backing store is painted on again and again.
struct Sweep {
    std::vector<QImage> windows;
    std::vector<Case> cases;
};

Sweep widestRulers()
{
    constexpr int devicePixels = 7680;
    const struct {
        Unit unit;
        const char *name;
    } units[] = {{Unit::Cm, "cm"},     {Unit::Mm, "mm"},       {Unit::Inch, "inch"},
                 {Unit::Twip, "twip"}, {Unit::Pixel, "pixel"}, {Unit::Point, "point"}};
    Sweep sweep;
    for (const qreal ratio : {1.0, 2.0}) {
        const float length = float(devicePixels / ratio * 15); // twips at 15 twips a pixel
        for (const bool horizontal : {true, false}) {
            const int across = qRound(76 * ratio);
            QImage window(horizontal ? devicePixels : across, horizontal ? across : devicePixels,
                          QImage::Format_ARGB32_Premultiplied);
            window.setDevicePixelRatio(ratio);
            sweep.windows.push_back(std::move(window));
            for (const auto &unit : units) {
                Module1 state;
                rules::selectUnit(state, unit.unit, 15.0f, 15.0f);
                // Ticks 0.38, 0.76 and 1.9 device pixels apart in centimetres at the ratio 1, and wider.
                for (const int percent : {1, 2, 5, 10, 50, 100, 999}) {
                    Case c;
                    c.name = std::string(horizontal ? "" : "vertical ") + unit.name + ' ' + std::to_string(percent) +
                             " % at ratio " + std::to_string(int(ratio));
                    ScaleSpec &scale = c.scale;
                    scale.horizontal = horizontal;
                    scale.width = horizontal ? length : 1134;
                    scale.height = horizontal ? 1134 : length;
                    scale.tickStep = state.TickStep[horizontal ? 0 : 1];
                    scale.scalePercent = percent;
                    scale.labelStep = state.LabelStep;
                    scale.devicePixelRatio = ratio;
                    scale.font = QFont("DejaVu Sans", 8);
                    scale.background = QColor(212, 208, 200);
                    scale.textColor = Qt::black;
                    c.window = sweep.windows.size() - 1;
                    sweep.cases.push_back(std::move(c));
                }
            }
        }
    }
    return sweep;
}

// Each round paints every ruler of the sweep once. Reported: the slowest ruler's median and fastest paint over
// the rounds, and which ruler that is.
void BM_WidestRulerWorstPaint(benchmark::State &state)
{
    Sweep sweep = widestRulers();
    std::vector<Case> &cases = sweep.cases;
    for (auto _ : state) {
        for (Case &c : cases) {
            QImage &window = sweep.windows[c.window];
            const auto start = std::chrono::steady_clock::now();
            QPainter painter(&window);
            paintScale(painter, c.scale);
            painter.end();
            benchmark::DoNotOptimize(window.constBits());
            c.times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    double worstMedian = 0, worstMin = 0;
    std::string worst;
    for (Case &c : cases) {
        std::sort(c.times.begin(), c.times.end());
        const double median = c.times[c.times.size() / 2];
        if (median > worstMedian) {
            worstMedian = median;
            worst = c.name;
        }
        worstMin = std::max(worstMin, c.times.front());
        fprintf(stderr, "%8.1f %8.1f %s\n", median, c.times.front(), c.name.c_str());
    }
    state.counters["worst_median_us"] = worstMedian;
    state.counters["worst_min_us"] = worstMin;
    state.SetLabel(worst);
}

} // namespace

// 5 %: major ticks 1.9 px apart, where the numbers move on too far for their glyphs to run on.
BENCHMARK(BM_MePaintScale)->Arg(100)->Arg(10)->Arg(5)->Arg(1)->Arg(999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MePaintScaleRatio2)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EveryTick)->Arg(100)->Arg(10)->Arg(1)->Arg(999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidestRulerWorstPaint)->Iterations(30)->Unit(benchmark::kMillisecond);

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
