// Costs of moving platforms: a frame of the test level with 50 more platforms travelling back and forth, each
// carrying a crawler that patrols it (every platform casts its passenger rays and moves its rider each frame).
#include <benchmark/benchmark.h>

#include "BenchLevel.h"
#include "game/movement/PlatformController.h"

namespace {

// Rows of ten above the level, each platform with its walker on top.
void AddPlatformsWithWalkers(engine::World& world, int platforms) {
    for (int i = 0; i < platforms; ++i) {
        const float x = 8 + static_cast<float>(i % 10) * 12, y = 22 + static_cast<float>(i / 10) * 3;
        engine::GameObject* o = world.Instantiate(engine::TemplateRef{"PlatformController"}, {x, y, 0});
        o->GetComponent<game::PlatformController>()->localWaypoints = {{0, 0, 0}, {6, static_cast<float>(i % 3) - 1, 0}};
        world.Instantiate(engine::TemplateRef{"Crawler"}, {x, y + 0.3f, 0});
    }
}

void BM_TestLevelFrame(benchmark::State& state) {
    bench::BenchLevel level("test");
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_TestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_TestLevelFrame50PlatformsCarryingWalkers(benchmark::State& state) {
    bench::BenchLevel level("test", [](engine::World& world) { AddPlatformsWithWalkers(world, 50); });
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_TestLevelFrame50PlatformsCarryingWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
