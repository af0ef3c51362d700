// Committed writes and reads per second of the key-value store on a real file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class StoreFile {
public:
    StoreFile() {
        std::string pattern = (fs::temp_directory_path() / "platformer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~StoreFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Path() const { return dir_ / engine::KeyValueStore::kDefaultFileName; }

private:
    fs::path dir_;
};

void OpenOrSkip(benchmark::State& state, engine::KeyValueStore& store, const StoreFile& file,
                engine::StoreDurability durability) {
    engine::Log::SetEcho(false);
    if (store.Open(file.Path(), {.durability = durability}) != engine::StoreOpenResult::Opened)
        state.SkipWithError("could not open the store");
}

// Each iteration is one change committed to the file, as the game makes them (gems, a slider move, ...).
void BM_CommittedWrite(benchmark::State& state) {
    const auto durability = static_cast<engine::StoreDurability>(state.range(0));
    StoreFile file;
    engine::KeyValueStore store;
    OpenOrSkip(state, store, file, durability);
    std::int32_t gems = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("currentGems", ++gems));
    state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CommittedWrite)
    ->ArgName("full_sync")
    ->Arg(static_cast<int>(engine::StoreDurability::Normal))
    ->Arg(static_cast<int>(engine::StoreDurability::Full))
    ->UseRealTime();

// Writes spread over the game's ~60 keys, floats and integers mixed.
void BM_CommittedWriteManyKeys(benchmark::State& state) {
    StoreFile file;
    engine::KeyValueStore store;
    OpenOrSkip(state, store, file, engine::StoreDurability::Normal);
    int i = 0;
    for (auto _ : state) {
        const std::string key = "left_x" + std::to_string(i % 60);
        benchmark::DoNotOptimize(i % 2 ? store.SetFloat(key, static_cast<float>(i)) : store.SetInt(key, i));
        ++i;
    }
    state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CommittedWriteManyKeys)->UseRealTime();

// Reads of present keys (arg 1) and of absent ones that fall back to the default (arg 0).
void BM_Read(benchmark::State& state) {
    const bool present = state.range(0) == 1;
    StoreFile file;
    engine::KeyValueStore store;
    OpenOrSkip(state, store, file, engine::StoreDurability::Normal);
    for (int i = 0; i < 60; ++i) store.SetInt("SpiritFound" + std::to_string(i), i);
    const std::string prefix = present ? "SpiritFound" : "missing";
    std::string keys[60];
    for (int i = 0; i < 60; ++i) keys[i] = prefix + std::to_string(i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % 60], -1));
    state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Read)->ArgName("present")->Arg(1)->Arg(0);

}  // namespace
