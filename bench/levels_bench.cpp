// What a player waits for and what every frame costs, level by level, headless:
//   - a level load, cold (first in the process: templates and sheets read from disk) and warm (again, as a
//     restart loads it; level 1, and the larger levels 9 and 19);
//   - a simulated frame (fixed steps, behaviours, contacts; nothing drawn) of every shipped level, of the
//     same level ten times as wide, and with ten times the enemies. The player stands where it starts, so
//     what grows here grows with the level, not with what is on screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "LevelVariants.h"
#include "engine/core/Scenes.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Loading level 1 into a world that has run nothing else: the first load in the process, so it reads and
// parses every template and sheet the level needs. Registered first, so that it runs first.
void BM_Level1LoadCold(benchmark::State& state) {
    std::unique_ptr<engine::World> world;  // torn down after the timing
    for (auto _ : state) {
        world = bench::MakeGameWorld();
        world->scenes().LoadNow(world->scenes().Resolve("level1"));
    }
    world.reset();
    engine::Services::Reset();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_Level1LoadCold)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every playable level of the build list, in its order: the numbered levels, the practice level, the test level.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> levels;
    for (int n = 1; n <= 20; ++n) levels.push_back("level" + std::to_string(n));
    levels.insert(levels.end(), {"practice", "test"});
    return levels;
}

void Frames(benchmark::State& state, const std::string& scene) {
    bench::BenchLevel level(scene);
    for (auto _ : state) level.world->Step(1.0f / 60);
    state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Of(*level.world).bodyCount());
    state.counters["objects"] = static_cast<double>(level.world->FindObjectsOfType<engine::Component>().size());
}

// BM_LevelFrame/level1, BM_LevelFrameTenTimesWider/practice, ...: registered after the cold load, which must
// run first. Each times the same ten seconds of play after the first second, so that runs compare: a level's
// cost changes as it plays (spawners fill it, enemies fall into pits), and a timing of however many frames fit
// in a given time would measure another stretch of it on a faster or slower machine.
constexpr int kFramesTimed = 600;
const bool kEveryLevelRegistered = [] {
    for (const std::string& scene : ShippedLevels()) {
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(),
                                     [scene](benchmark::State& state) { Frames(state, scene); })
            ->Iterations(kFramesTimed)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LevelFrameTenTimesWider/" + scene).c_str(),
                                     [scene](benchmark::State& state) { Frames(state, bench::Wider(scene, 10)); })
            ->Iterations(kFramesTimed)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LevelFrameTenTimesTheEnemies/" + scene).c_str(), [scene](benchmark::State& state) {
            Frames(state, bench::MoreEnemies(scene, 10));
        })->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

// Loading level 1 again, as a restart does: the scene's objects go, the level's come anew.
void BM_Level1LoadWarm(benchmark::State& state) {
    bench::BenchLevel level("level1");
    const auto target = level.world->scenes().Resolve("level1");
    for (auto _ : state) level.world->scenes().LoadNow(target);
}
BENCHMARK(BM_Level1LoadWarm)->Unit(benchmark::kMillisecond);

// The same restart of the larger levels: BM_LevelRestart/level9, BM_LevelRestart/level19.
const bool kRestartsRegistered = [] {
    for (const std::string scene : {"level9", "level19"})
        benchmark::RegisterBenchmark(("BM_LevelRestart/" + scene).c_str(), [scene](benchmark::State& state) {
            bench::BenchLevel level(scene);
            const auto target = level.world->scenes().Resolve(scene);
            for (auto _ : state) level.world->scenes().LoadNow(target);
        })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
