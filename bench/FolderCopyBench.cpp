#include "watch/FolderCopy.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <unistd.h>

// The factory's pre-copy onto each watch: a folder of `files` files of 4 KiB in four subfolders,
// copied over the previous copy (same-named files replaced), as on the bench between watches.

namespace {

namespace fs = std::filesystem;

fs::path MakeSource(const fs::path& root, int files) {
    fs::path source = root / "source";
    const std::string content(4096, 'x');
    for (int i = 0; i < files; ++i) {
        fs::path folder = source / ("folder" + std::to_string(i % 4));
        fs::create_directories(folder);
        std::ofstream(folder / ("file" + std::to_string(i) + ".dat"), std::ios::binary) << content;
    }
    return source;
}

} // namespace

static void BM_FactoryFolderCopy(benchmark::State& state) {
    const fs::path root =
        fs::temp_directory_path() / ("walkabout-copy-bench-" + std::to_string(::getpid()));
    const fs::path source = MakeSource(root, static_cast<int>(state.range(0)));
    const fs::path watch = root / "watch";
    fs::create_directories(watch);
    for (auto _ : state) {
        FolderCopyResult result = CopyFolderTree(source, watch);
        if (!result.Success)
            state.SkipWithError(result.Failure.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    fs::remove_all(root);
}
BENCHMARK(BM_FactoryFolderCopy)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
