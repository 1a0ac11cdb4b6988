// Reading a resource list of 50,000 lines: the line parser against splitting alone, which any
// reader must do, as the baseline ("ratio_to_split": the parser's time over it).
#include <benchmark/benchmark.h>

#include <chrono>

#include "update/ResListText.h"

namespace {

// Builds the input outside the timed part. The text opens with a line break, so an empty line
// precedes the first entry; entry 3 ends in '21', from 3 * 7.
std::string List() {
    std::string text = "\n";
    for (int i = 0; i < 50000; ++i)
        text += "{'ui/atlas/panel_" + std::to_string(i) +
                ".bundle','0123456789abcdef0123456789abcdef','0','2','" + std::to_string(i * 7) +
                "'},\n";
    return text;
}

double g_splitSeconds = 0;

// Reads the clock itself, so call it straight after the timed loop. No iterations give 0 instead
// of a division by zero.
double PerIteration(std::chrono::steady_clock::time_point begin, const benchmark::State& state) {
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return state.iterations() ? s / double(state.iterations()) : 0;
}

void BM_SplitOnly(benchmark::State& state) {
    const std::string text = List();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(QVGame::ResListText::SplitLines(text));
    g_splitSeconds = PerIteration(begin, state);
    // The library turns 50,000 lines per iteration into a rate and inverts it to seconds per line:
    // 1 ms an iteration gives 0.00000002, shown as 20n.
    state.counters["ns/line"] = benchmark::Counter(
        50000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseList(benchmark::State& state) {
    const std::string text = List();
    QVGame::ResListText::Line line;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Splitting is timed here too, so a ratio of 1.5 means that parsing adds half the cost of
        // the split.
        for (auto& l : QVGame::ResListText::SplitLines(text))
            benchmark::DoNotOptimize(QVGame::ResListText::Parse(l, line));
    }
    if (g_splitSeconds > 0)
        state.counters["ratio_to_split"] = PerIteration(begin, state) / g_splitSeconds;
    state.counters["ns/line"] = benchmark::Counter(
        50000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Has to be registered before BM_ParseList, which reads g_splitSeconds.
BENCHMARK(BM_SplitOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseList)->Unit(benchmark::kMillisecond);

}  // namespace
