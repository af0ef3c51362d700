#include "game/core/GameSetup.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/debug/FrameTrace.h"
#include "engine/level/TiledLevelLoader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"

namespace game {

void RegisterBehaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsTypes();
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    types.Add<Controller2D>("Controller2D");
    types.Add<PatrolController2D>("PatrolController2D");
}

void InstallSystems(engine::World& world) {
    engine::PhysicsWorld::Of(world);
    engine::RegisterTiledLoader(world.scenes());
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
