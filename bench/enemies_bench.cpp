// Costs of the enemies: a frame of the practice level as shipped, and with 25 more crawlers and 25 more shadows
// patrolling its floor (two short probes, one distance and one controller move each a frame; their trigger
// bodies meet whatever they overlap); a frame of the gallery as shipped, and with 20 more of each enemy kind
// spread along its floor, throwing, lobbing and summoning as they do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchLevel.h"
#include "engine/core/Reflection.h"

namespace {

// Spread along the floor from the sword arena to the pit, away from the player's start.
void AddWalkers(engine::World& world, int extraWalkers) {
    for (int i = 0; i < extraWalkers; ++i) {
        const float x = 14 + static_cast<float>((i * 37) % 320) * 0.1f;
        world.Instantiate(engine::TemplateRef{i % 2 == 0 ? "Crawler" : "Shadow"}, {x, 4, 0});
    }
}

struct PracticeLevel : bench::BenchLevel {
    explicit PracticeLevel(int extraWalkers)
        : BenchLevel("practice", [extraWalkers](engine::World& world) { AddWalkers(world, extraWalkers); }) {}
};

void BM_PracticeLevelFrame(benchmark::State& state) {
    PracticeLevel level(0);
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_PracticeLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_PracticeLevelFrame50MoreWalkers(benchmark::State& state) {
    PracticeLevel level(50);
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_PracticeLevelFrame50MoreWalkers)->Unit(benchmark::kMicrosecond);

// Every enemy kind, `eachKind` of each, spread along the gallery's floor past the start.
void AddEveryEnemy(engine::World& world, int eachKind) {
    static const std::vector<std::string> kinds = {"Crawler", "Shadow", "Ninja", "CallistoContoller", "Jumper",
                                                   "StrikerController", "Swimmer", "FollowerSpawner", "BlackOrb"};
    const int count = eachKind * static_cast<int>(kinds.size());
    for (int i = 0; i < count; ++i) {
        const float x = 14 + static_cast<float>((i * 37) % count) * 116.0f / static_cast<float>(count);
        world.Instantiate(engine::TemplateRef{kinds[static_cast<size_t>(i) % kinds.size()]}, {x, 4, 0});
    }
}

void BM_GalleryFrame(benchmark::State& state) {
    bench::BenchLevel level("gallery");
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrame20OfEachEnemy(benchmark::State& state) {
    bench::BenchLevel level("gallery", [](engine::World& world) { AddEveryEnemy(world, 20); });
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_GalleryFrame20OfEachEnemy)->Unit(benchmark::kMicrosecond);

}  // namespace
