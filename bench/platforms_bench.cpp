// Costs of moving platforms: a frame of the test level with 50 more platforms travelling back and forth, each
// carrying a crawler that patrols it (every platform casts its passenger rays and moves its rider each frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/movement/PlatformController.h"

namespace {

struct TestLevel {
    explicit TestLevel(int platforms) {
        engine::Log::SetEcho(false);
        engine::Services::Reset();
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        world = std::make_unique<engine::World>();
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        game::InstallSystems(*world, true);
        world->scenes().LoadNow(world->scenes().Resolve("test"));
        // Rows of ten above the level, each platform with its walker on top.
        for (int i = 0; i < platforms; ++i) {
            const float x = 8 + static_cast<float>(i % 10) * 12, y = 22 + static_cast<float>(i / 10) * 3;
            engine::GameObject* o = world->Instantiate(engine::TemplateRef{"PlatformController"}, {x, y, 0});
            auto* platform = o->GetComponent<game::PlatformController>();
            platform->localWaypoints = {{0, 0, 0}, {6, static_cast<float>(i % 3) - 1, 0}};
            world->Instantiate(engine::TemplateRef{"Crawler"}, {x, y + 0.3f, 0});
        }
        for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
    }
    ~TestLevel() {
        world.reset();
        engine::Services::Reset();
        engine::Log::SetEcho(true);
    }
    std::unique_ptr<engine::World> world;
};

void BM_TestLevelFrame(benchmark::State& state) {
    TestLevel level(0);
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_TestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_TestLevelFrame50PlatformsCarryingWalkers(benchmark::State& state) {
    TestLevel level(50);
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_TestLevelFrame50PlatformsCarryingWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
