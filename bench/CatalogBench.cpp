#include "text/MessageCatalog.h"

#include <benchmark/benchmark.h>

// A translated lookup scans its table from the start: the last message is the worst case.
static void BM_GetMsgTranslated(benchmark::State& state) {
    MessageCatalog catalog;
    const int language = static_cast<int>(state.range(0));
    const int index = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.GetMsg(language, index));
}
BENCHMARK(BM_GetMsgTranslated)->Args({3, 0})->Args({3, 167})->Args({6, 167});

static void BM_GetMsgEnglish(benchmark::State& state) {
    MessageCatalog catalog;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.GetMsg(0, 167));
}
BENCHMARK(BM_GetMsgEnglish);

// What a page refresh costs: every message once.
static void BM_AllMessagesGerman(benchmark::State& state) {
    MessageCatalog catalog;
    for (auto _ : state)
        for (int index = 0; index < 168; ++index)
            benchmark::DoNotOptimize(catalog.GetMsg(3, index));
}
BENCHMARK(BM_AllMessagesGerman);
