// Reading a resource list of 50,000 lines: the line parser against splitting alone, which any
// reader must do, as the baseline.
#include <benchmark/benchmark.h>

#include "update/ResListText.h"

namespace {

std::string List() {
    std::string text = "\n";
    for (int i = 0; i < 50000; ++i)
        text += "{'ui/atlas/panel_" + std::to_string(i) +
                ".bundle','0123456789abcdef0123456789abcdef','0','2','" + std::to_string(i * 7) +
                "'},\n";
    return text;
}

void BM_SplitOnly(benchmark::State& state) {
    const std::string text = List();
    for (auto _ : state) benchmark::DoNotOptimize(QVGame::ResListText::SplitLines(text));
    state.counters["ns/line"] = benchmark::Counter(
        50000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseList(benchmark::State& state) {
    const std::string text = List();
    QVGame::ResListText::Line line;
    for (auto _ : state) {
        for (auto& l : QVGame::ResListText::SplitLines(text))
            benchmark::DoNotOptimize(QVGame::ResListText::Parse(l, line));
    }
    state.counters["ns/line"] = benchmark::Counter(
        50000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SplitOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseList)->Unit(benchmark::kMillisecond);

}  // namespace
