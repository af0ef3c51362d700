#include "game/core/GameSetup.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "engine/services/ServicesSystem.h"
#include "game/flow/GemManager.h"
#include "game/services/AdmobInitialize.h"
#include "game/services/AdmobRewarded.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/LevelList.h"
#include "game/ui/SceneButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerInput.h"
#include "engine/debug/FrameTrace.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelObjects.h"
#include "engine/level/TiledLevelLoader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleBurst.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace game {

void RegisterBehaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& types = engine::TypeRegistry::Global();
    // Engine components that data may name.
    engine::RegisterPhysicsTypes();
    types.Add<engine::AudioSourceComponent>("AudioSource");
    engine::RegisterAnimationComponents();
    engine::RegisterRenderComponents();
    // The UI canvas.
    types.Add<engine::Canvas>("Canvas");
    types.Add<engine::RectTransform>("RectTransform");
    types.Add<engine::UIImage>("UIImage");
    types.Add<engine::UIText>("UIText");
    types.Add<engine::UIButton>("UIButton");
    types.Add<engine::UISlider>("UISlider");
    types.Add<engine::UIToggle>("UIToggle");
    types.Add<engine::CanvasGroup>("CanvasGroup");
    types.Add<engine::UIParticleBurst>("UIParticleBurst");
    // Audio.
    types.Add<AudioManager>("AudioManager");
    types.Add<MusicManager>("MusicManager");
    // Progress.
    types.Add<GemManager>("GemManager");
    // Menus.
    types.Add<SceneButton>("SceneButton");
    types.Add<LevelList>("LevelList");
    types.Add<FortuneWheel>("FortuneWheel");
    // Adverts.
    types.Add<AdmobInitialize>("AdmobInitialize");
    types.Add<AdManager>("AdManager");
    types.Add<AdmobRewarded>("AdmobRewarded");
    // Movement.
    types.Add<Controller2D>("Controller2D");
    types.Add<PatrolController2D>("PatrolController2D");
    // Level objects.
    RegisterLevelObjects();
    // Player.
    types.Add<Player>("Player");
    types.Add<PlayerInput>("PlayerInput");
    types.Add<PlayerEffects>("PlayerEffects");
}

void InstallSystems(engine::World& world, bool headless) {
    engine::PhysicsWorld::Of(world);
    engine::RegisterTiledLoader(world.scenes());
    world.AddSystem<engine::AudioSystem>(headless);
    world.AddSystem<engine::ServicesSystem>(world);
    // Tweens run headless too: game logic waits for their completion callbacks.
    world.AddSystem<engine::Tweens>(world);
    world.AddSystem<engine::AnimatorSystem>(world);
    // Systems draw in the order they were added: the world here, the UI after it.
    world.AddSystem<engine::RenderSystem>(world);
    world.AddSystem<engine::UISystem>(world);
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
