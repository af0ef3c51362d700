/*
 * Connects the game to the engine at three moments. Behaviours are first registered by name, once
 * per process, so that data can create them; then each new world gets its systems, in an order
 * that also fixes drawing; at the end of a run the state is read into a JSON summary. The first
 * works on the global type registry, the other two on the world they are given, though the summary
 * also reads static game state such as the current GameManager and the player's health.
 */
#include "game/core/GameSetup.h"
#include "game/core/MovingWorld.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/LevelMusic.h"
#include "game/audio/MusicManager.h"
#include "engine/services/ServicesSystem.h"
#include "game/bosses/Bosses.h"
#include "game/enemies/Enemies.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemManager.h"
#include "game/flow/GhostRecorder.h"
#include "game/flow/GhostRunner.h"
#include "game/ui/VersionText.h"
#include "game/flow/LevelCompleteMenu.h"
#include "game/flow/SceneFader.h"
#include "game/flow/WinZone.h"
#include "game/level/AbilitySetter.h"
#include "game/level/Checkpoint.h"
#include "game/level/Door.h"
#include "game/level/DoorIndicator.h"
#include "game/level/Heart.h"
#include "game/level/Key.h"
#include "game/level/KeyZone.h"
#include "game/level/KeylockedDoor.h"
#include "game/level/Lever.h"
#include "game/level/LeverContoller.h"
#include "game/level/LittleSwitch.h"
#include "game/level/Orb.h"
#include "game/level/ShotSwitch.h"
#include "game/level/Spirit.h"
#include "game/level/SwitchPlatform.h"
#include "game/services/AdmobInitialize.h"
#include "game/services/AdmobManager.h"
#include "game/ui/Menus.h"
#include "game/ui/UIManager.h"
#include "game/player/Arrow.h"
#include "game/player/ArrowScript.h"
#include "game/player/AttackHit.h"
#include "game/services/AdmobRewarded.h"
#include "game/ui/AdOverlay.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/GemText.h"
#include "game/ui/RankShow.h"
#include "game/ui/Settings.h"
#include "game/ui/KeyPromptLine.h"
#include "game/ui/TouchControlsView.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerInput.h"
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
    // The flag lasts for the whole process, so a second world or a repeated call adds no type
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    auto& types = engine::TypeRegistry::Global();
    // Engine components that data may name.
    engine::RegisterPhysicsTypes();
    // The string, not the C++ class name, is the key that data uses, and the two can differ, as
    // here. Changing a key breaks the data that names it, so even an odd spelling such as
    // "LeverContoller" has to stay as it is.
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
    types.Add<LevelMusic>("LevelMusic");
    // Progress.
    types.Add<GemManager>("GemManager");
    // Menus.
    RegisterMenus();
    // Adverts.
    types.Add<AdmobInitialize>("AdmobInitialize");
    types.Add<AdManager>("AdManager");
    types.Add<AdmobRewarded>("AdmobRewarded");
    types.Add<AdmobManager>("AdmobManager");
    // Movement.
    types.Add<Controller2D>("Controller2D");
    types.Add<PatrolController2D>("PatrolController2D");
    // Level flow.
    types.Add<GameManager>("GameManager");
    types.Add<CheckpointController>("CheckpointController");
    types.Add<SceneFader>("SceneFader");
    types.Add<WinZone>("WinZone");
    types.Add<LevelCompleteMenu>("LevelCompleteMenu");
    types.Add<GhostRecorder>("GhostRecorder");
    types.Add<GhostRunner>("GhostRunner");
    types.Add<VersionText>("VersionText");
    // Collectibles.
    types.Add<Orb>("Orb");
    types.Add<Key>("Key");
    types.Add<Heart>("Heart");
    types.Add<Spirit>("Spirit");
    types.Add<AbilitySetter>("AbilitySetter");
    types.Add<Checkpoint>("Checkpoint");
    // Doors, switches and levers.
    types.Add<Door>("Door");
    types.Add<KeylockedDoor>("KeylockedDoor");
    types.Add<KeyZone>("KeyZone");
    types.Add<Lever>("Lever");
    types.Add<SwitchPlatform>("SwitchPlatform");
    types.Add<LeverContoller>("LeverContoller");
    types.Add<ShotSwitch>("ShotSwitch");
    types.Add<LittleSwitch>("LittleSwitch");
    types.Add<DoorIndicator>("DoorIndicator");
    // HUD.
    types.Add<UIManager>("UIManager");
    types.Add<RankShow>("RankShow");
    types.Add<GemText>("GemText");
    types.Add<TouchControlsView>("TouchControlsView");
    types.Add<KeyPromptLine>("KeyPromptLine");
    types.Add<AdOverlay>("AdOverlay");
    // Camera shake and effect lifetimes.
    RegisterLevelObjects();
    // Enemies.
    RegisterEnemies();
    // This group has its own guard as well, so it can also be registered alone without adding its
    // types twice.
    RegisterBosses();
    // Platforms, breakables and traps.
    RegisterMovingWorld();
    // Pause and settings.
    RegisterSettings();
    // Player.
    types.Add<Player>("Player");
    types.Add<PlayerInput>("PlayerInput");
    types.Add<PlayerEffects>("PlayerEffects");
    types.Add<AttackHit>("AttackHit");
    types.Add<Arrow>("Arrow");
    types.Add<ArrowScript>("ArrowScript");
}

// Call once for each new world. The headless flag reaches only the audio system; the others are
// added either way.
void InstallSystems(engine::World& world, bool headless) {
    // The result is dropped: the call is made for its effect on the world, before the systems are
    // added.
    engine::PhysicsWorld::Of(world);
    // The level loader belongs to this world's scenes, so it is registered here and not with the
    // types.
    engine::RegisterTiledLoader(world.scenes());
    world.AddSystem<engine::AudioSystem>(headless);
    world.AddSystem<engine::ServicesSystem>(world);
    // Tweens run headless too: game logic waits for their completion callbacks.
    world.AddSystem<engine::Tweens>(world);
    world.AddSystem<engine::AnimatorSystem>(world);
    // Systems draw in the order they were added: the world here, the UI after it.
    world.AddSystem<engine::RenderSystem>(world);
    // Must stay after RenderSystem, or the world would be drawn over the UI.
    world.AddSystem<engine::UISystem>(world);
    InstallSettings(world);
}

namespace {
// The player object, even after the results panel has hidden it.
engine::GameObject* FindPlayerObject(engine::World& world) {
    // The checkpoint controller is asked first because it holds a direct reference to the player
    // object; the search below runs only when there is no controller or it has no player.
    if (const CheckpointController* checkpoints = world.FindObjectOfType<CheckpointController>())
        if (engine::GameObject* p = checkpoints->playerObject()) return p;
    // Takes the first root object with the tag. Tagged children are passed over, so a part of the
    // player is not mistaken for the player itself, and so are objects about to be destroyed.
    for (engine::GameObject* o : world.AllObjects())
        if (o->CompareTag("Player") && !o->DestroyPending() && !o->transform.parent()) return o;
    // A null result is a valid answer: the summary then reports the player as JSON null.
    return nullptr;
}
}  // namespace

// Every key is written whatever the state of the world, so a reader of the summary can rely on all
// of them being there.
void FillSummary(engine::World& world, nlohmann::json& summary) {
    nlohmann::json player = nullptr;
    if (engine::GameObject* p = FindPlayerObject(world)) {
        const engine::Vec3 at = p->transform.position();
        const Player* behaviour = p->GetComponent<Player>();
        // Health is static and can be read even when the object has no Player component; isDead
        // belongs to the component and falls back to false without it. The nested pairs become a
        // JSON object because each starts with a string.
        player = {{"x", at.x}, {"y", at.y}, {"health", Player::currentHealth},
                  {"isDead", behaviour ? behaviour->isDead : false}};
    }
    summary["player"] = player;

    // May be null when no level is running; the counts and the clock are then 0, the result is
    // "running" and the rank is null.
    const GameManager* level = GameManager::current.get();
    summary["orbs"] = {{"collected", level ? level->grabbedOrbsCount : 0},
                       {"total", level ? level->orbsCountTotal : 0}};
    summary["keys"] = level ? level->grabbedKeysCount : 0;
    summary["levelClock"] = level ? level->totalGameTime : 0.0f;
    // Tested in order: no level or not over gives "running", over and won gives "won", and any
    // other ending gives "dead".
    summary["result"] = !level || !level->isGameOver ? "running" : level->won() ? "won" : "dead";
    // Both branches are wrapped as JSON because a conditional needs one common type for a rank and
    // a null.
    summary["rank"] = level && level->won() ? nlohmann::json(level->wonRank()) : nlohmann::json(nullptr);
    // Read without the level, so the gem count is reported even when there is none.
    summary["gems"] = GemManager::GetCount();
}

}  // namespace game
