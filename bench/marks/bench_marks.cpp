// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark store's costs at 10, 1 000 and 32 767 marks: the texts' rewrite on a unit change, the hover
// test, a deletion, and a full repaint of the ruler.
#include "Fixture.h"

#include "widgets/Controls.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// Fills the store as that many placements would, spread over a screen-long ruler.
void fill(Run &run, int marks)
{
    MarkStore &store = run.state().marks;
    run.ruler().twips().setWidth(28800);
    store.clear();
    for (int i = 1; i <= marks; ++i) {
        store.startPending();
        store.followPending(28800.0f * static_cast<float>(i) / static_cast<float>(marks + 1), QString());
        store.fixPending();
    }
    run.dialog().UpdateMetka();
}

void BM_UnitChange(benchmark::State &state)
{
    Run run;
    fill(run, static_cast<int>(state.range(0)));
    int unit = 0;
    for (auto _ : state) {
        unit = 1 - unit;
        Option1(&run.dialog(), unit)->setChecked(true);
    }
    state.SetComplexityN(state.range(0));
}

// The hover test walks the lines from the highest down: a miss walks them all; a hit on the lowest mark
// walks them all too and then selects its row, whose handler looks the text up from the highest mark down.
void BM_HoverMiss(benchmark::State &state)
{
    Run run;
    fill(run, static_cast<int>(state.range(0)));
    const QPointF beforeEveryMark(0.25, 500.0);
    for (auto _ : state)
        hover(&run.ruler(), beforeEveryMark);
    state.SetComplexityN(state.range(0));
}

void BM_HoverHitLowest(benchmark::State &state)
{
    Run run;
    fill(run, static_cast<int>(state.range(0)));
    const QPointF pastTheFirstMark(run.state().marks.MetkaPos(1) + 0.5, 500.0);
    for (auto _ : state)
        hover(&run.ruler(), pastTheFirstMark);
    state.SetComplexityN(state.range(0));
}

void BM_Delete(benchmark::State &state)
{
    Run run;
    const int marks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fill(run, marks);
        run.state().marks.setCurrent(marks / 2);
        state.ResumeTiming();
        run.commands().marks.MnuMetkaDelete_Click();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Repaint(benchmark::State &state)
{
    Run run;
    fill(run, static_cast<int>(state.range(0)));
    QImage image(run.ruler().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        run.ruler().render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The heap the marks take, shown and rebuilt once: the allocator's bytes in use with the marks, less those
// with none, as the counter "heap_bytes" (the time is of no interest).
void BM_Heap(benchmark::State &state)
{
    Run run;
    const auto inUse = [] { return static_cast<double>(mallinfo2().uordblks); };
    for (auto _ : state) {
        fill(run, 0);
        QCoreApplication::processEvents();
        const double before = inUse();
        fill(run, static_cast<int>(state.range(0)));
        run.ruler().repaint();
        QCoreApplication::processEvents();
        state.counters["heap_bytes"] = inUse() - before;
    }
}

} // namespace

BENCHMARK(BM_Heap)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitChange)->Arg(10)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_HoverMiss)->Arg(10)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_HoverHitLowest)->Arg(10)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_Delete)->Arg(10)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_Repaint)->Arg(0)->Arg(32767)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
