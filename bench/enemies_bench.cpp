// Costs of the ground walkers: a frame of the practice level as shipped, and with 25 more crawlers and 25 more
// shadows patrolling its floor (two short probes, one distance and one controller move each a frame; their
// trigger bodies meet whatever they overlap).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"

namespace {

struct PracticeLevel {
    explicit PracticeLevel(int extraWalkers) {
        engine::Log::SetEcho(false);
        engine::Services::Reset();
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        world = std::make_unique<engine::World>();
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        game::InstallSystems(*world, true);
        world->scenes().LoadNow(world->scenes().Resolve("practice"));
        // Spread along the floor from the sword arena to the pit, away from the player's start.
        for (int i = 0; i < extraWalkers; ++i) {
            const float x = 14 + static_cast<float>((i * 37) % 320) * 0.1f;
            world->Instantiate(engine::TemplateRef{i % 2 == 0 ? "Crawler" : "Shadow"}, {x, 4, 0});
        }
        for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
    }
    ~PracticeLevel() {
        world.reset();
        engine::Services::Reset();
        engine::Log::SetEcho(true);
    }
    std::unique_ptr<engine::World> world;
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

}  // namespace
