#include "game/core/GameSetup.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/debug/FrameTrace.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelObjects.h"

namespace game {

void RegisterBehaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderComponents();
    engine::RegisterAnimationComponents();
    RegisterLevelObjects();
}

void InstallSystems(engine::World& world) {
    world.AddSystem<engine::AnimatorSystem>(world);
    // Drawing comes after every other system's work of the frame.
    world.AddSystem<engine::RenderSystem>(world);
}

void FillSummary(engine::World& world, nlohmann::json& summary) {
    nlohmann::json player = nullptr;
    if (engine::GameObject* p = world.FindWithTag("Player")) {
        const nlohmann::json traced = engine::FrameTrace::Describe(*p);
        player = {{"x", traced["x"]}, {"y", traced["y"]},
                  {"health", traced.value("health", 0)}, {"isDead", traced.value("isDead", false)}};
    }
    summary["player"] = player;
    summary["orbs"] = {{"collected", 0}, {"total", 0}};
    summary["keys"] = 0;
    summary["levelClock"] = 0.0;
    summary["result"] = "running";
    summary["rank"] = nullptr;
    summary["gems"] = 0;
}

}  // namespace game
