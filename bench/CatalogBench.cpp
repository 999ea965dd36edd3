#include "text/MessageCatalog.h"
#include "text/NewMessages.h"

#include <benchmark/benchmark.h>

// A translated lookup in each language, of its first, middle and last entry: the position in
// the table must not matter.
static void BM_GetMsgTranslated(benchmark::State& state) {
    MessageCatalog catalog;
    const int language = static_cast<int>(state.range(0));
    const int index = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.GetMsg(language, index));
}
BENCHMARK(BM_GetMsgTranslated)
    ->ArgNames({"language", "index"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 7, 1), {0, msg::kCount / 2, msg::kCount - 1}});

static void BM_GetMsgEnglish(benchmark::State& state) {
    MessageCatalog catalog;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.GetMsg(0, 167));
}
BENCHMARK(BM_GetMsgEnglish);

// What a page refresh costs: every message once (items: messages).
static void BM_AllMessagesGerman(benchmark::State& state) {
    MessageCatalog catalog;
    for (auto _ : state)
        for (int index = 0; index < msg::kCount; ++index)
            benchmark::DoNotOptimize(catalog.GetMsg(3, index));
    state.SetItemsProcessed(state.iterations() * msg::kCount);
}
BENCHMARK(BM_AllMessagesGerman);

// The first lookup in a language, on a fresh catalog: what a change of language costs once.
static void BM_FirstLookupTranslated(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MessageCatalog catalog;
        benchmark::DoNotOptimize(catalog.GetMsg(language, msg::kCount - 1));
    }
}
BENCHMARK(BM_FirstLookupTranslated)->ArgName("language")->Arg(3)->Arg(6);

// An English-only start reads no table.
static void BM_FirstLookupEnglish(benchmark::State& state) {
    for (auto _ : state) {
        MessageCatalog catalog;
        benchmark::DoNotOptimize(catalog.GetMsg(0, msg::kCount - 1));
    }
}
BENCHMARK(BM_FirstLookupEnglish);
