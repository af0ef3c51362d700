#include "game/core/GameSetup.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "engine/services/ServicesSystem.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemManager.h"
#include "game/flow/SceneFader.h"
#include "game/level/Door.h"
#include "game/level/Key.h"
#include "game/level/Orb.h"
#include "game/ui/UIManager.h"
#include "engine/debug/FrameTrace.h"

namespace game {

void RegisterBehaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& types = engine::TypeRegistry::Global();
    // Engine components that data may name.
    types.Add<engine::AudioSourceComponent>("AudioSource");
    types.Add<engine::Animator>("Animator");
    // Audio.
    types.Add<AudioManager>("AudioManager");
    types.Add<MusicManager>("MusicManager");
    // Progress.
    types.Add<GemManager>("GemManager");
    // Level flow.
    types.Add<GameManager>("GameManager");
    types.Add<CheckpointController>("CheckpointController");
    types.Add<SceneFader>("SceneFader");
    // Level objects.
    types.Add<Orb>("Orb");
    types.Add<Key>("Key");
    types.Add<Door>("Door");
    // HUD.
    types.Add<UIManager>("UIManager");
}

void InstallSystems(engine::World& world, bool headless) {
    world.AddSystem<engine::AudioSystem>(headless);
    world.AddSystem<engine::ServicesSystem>(world);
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
    summary["gems"] = GemManager::GetCount();
}

}  // namespace game
