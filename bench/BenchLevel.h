#pragma once
// A level from the build list loaded headless for a benchmark, with the game's systems, quiet logs and fresh
// services; `populate` adds what the benchmark measures before a second of frames lets everything settle.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"

namespace bench {

// A world with the game's systems and build list, as the executable makes it, logs quiet and services fresh.
inline std::unique_ptr<engine::World> MakeGameWorld() {
    engine::Log::SetEcho(false);
    engine::Services::Reset();
    engine::Layers::Load(engine::Assets::Path("layers.json"));
    game::RegisterBehaviours();
    auto world = std::make_unique<engine::World>();
    world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    game::InstallSystems(*world, true);
    return world;
}

struct BenchLevel {
    BenchLevel(const std::string& scene, const std::function<void(engine::World&)>& populate = {}) {
        world = MakeGameWorld();
        world->scenes().LoadNow(world->scenes().Resolve(scene));
        if (populate) populate(*world);
        for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
    }
    ~BenchLevel() {
        world.reset();
        engine::Services::Reset();
        engine::Log::SetEcho(true);
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    std::unique_ptr<engine::World> world;
};

}  // namespace bench
