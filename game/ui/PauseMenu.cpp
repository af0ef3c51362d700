/*
 * Pauses and resumes a level by switching three groups of objects and then passing through
 * PauseManager, which sets time scale, the shared GameisPaused flag and the sound together. Update
 * reacts to lost focus and to Escape, while the HUD button goes through PauseReset. Restart,
 * LoadMenu and QuitGame also end the pause through PauseManager, because they leave without
 * calling Resume.
 */
#include "game/ui/PauseMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneFader.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/EscapeClose.h"
#include "game/ui/GameSettings.h"

namespace game {

void PauseMenu::Describe(engine::TypeBuilder<PauseMenu>& t) {
    t.Field("pausemenuUI", &PauseMenu::pausemenuUI)
        .Field("GUI", &PauseMenu::GUI)
        .Field("inputUI", &PauseMenu::inputUI)
        .Field("fader", &PauseMenu::fader)
        .Op("Resume", &PauseMenu::Resume)
        .Op("Pause", &PauseMenu::Pause)
        .Op("PauseReset", &PauseMenu::PauseReset)
        .Op("Restart", &PauseMenu::Restart)
        .Op("LoadMenu", &PauseMenu::LoadMenu)
        .Op("QuitGame", &PauseMenu::QuitGame);
}

namespace {
// Returns the first live object with this name, or null; objects waiting to be destroyed are
// passed over so that a dying namesake is not picked.
engine::GameObject* Named(engine::World& world, const std::string& name) {
    for (engine::GameObject* o : world.AllObjects())
        if (o->name == name && !o->DestroyPending()) return o;
    return nullptr;
}
}  // namespace

void PauseMenu::Awake() {
    // The flag is static and outlives any one menu, so a new level has to clear what the last one
    // left.
    GameisPaused = false;
    if (pausemenuUI) pausemenuUI->SetActive(false);
}

void PauseMenu::Start() {
    // The HUD comes from another template: find its parts by name, and take over its pause button.
    if (!GUI) GUI = Named(world(), "GUI");
    if (!inputUI) inputUI = Named(world(), "Touch Controls");
    if (engine::GameObject* button = Named(world(), "Pause Button"))
        if (auto* ui = button->GetComponent<engine::UIButton>())
            ui->onClick.AddListener([self = engine::Ref<PauseMenu>(this)] {
                if (self) self->PauseReset();
            });
    wasFocused_ = world().applicationFocused();
}

void PauseMenu::Update() {
    const bool focused = world().applicationFocused();
    // Acts only on the frame focus changes from held to lost. Gaining focus again does not resume;
    // the player has to do that.
    if (wasFocused_ && !focused && !GameisPaused && CanPause()) Pause();
    wasFocused_ = focused;

    // A press held by an open panel is dropped here, so one Escape does not close the panel and
    // resume play together.
    if (!world().input().device().GetButtonDown("Escape") || EscapeClose::HoldsEscape(world())) return;
    if (GameisPaused) Resume();
    else if (CanPause()) Pause();
}

bool PauseMenu::CanPause() const {
    // A scene without a GameManager can still be paused.
    const GameManager* level = GameManager::current.get();
    return !level || !level->isGameOver;
}

void PauseMenu::Pause() {
    if (pausemenuUI) pausemenuUI->SetActive(true);
    if (GUI) GUI->SetActive(false);
    if (inputUI) inputUI->SetActive(false);
    PauseManager(0, true);
}

void PauseMenu::Resume() {
    if (pausemenuUI) pausemenuUI->SetActive(false);
    if (GUI) GUI->SetActive(true);
    if (inputUI) inputUI->SetActive(true);
    PauseManager(1, false);
}

void PauseMenu::PauseReset() {
    if (GameisPaused) Resume();
    else if (CanPause()) Pause();
}

void PauseMenu::PauseManager(float timescale, bool toPause) {
    // The chosen speed is applied on resume: a timescale of 1 with a game speed of 1.5 gives 1.5,
    // while 0 stays 0.
    world().time().timeScale = timescale > 0 ? timescale * GameSettings::GameSpeed() : 0.0f;
    GameisPaused = toPause;
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(world())) audio->SetGamePaused(toPause);
}

void PauseMenu::Restart() {
    PauseManager(1, false);
    GameManager::Restart();
}

void PauseMenu::LoadMenu() {
    // Must come before LoadScene, while the active scene is still the level being left; scene
    // index 4 is reported as 3.
    AnalyticsManager::ReportPressedHome(world().scenes().activeSceneIndex() - 1);
    world().scenes().LoadScene("levelselect");
    PauseManager(1, false);
}

void PauseMenu::QuitGame() {
    PauseManager(1, false);
    world().Quit();
}

void PauseMenu::ShowPanel(bool shown) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // Does nothing unless the game is paused, so showing the panel cannot bring it up during play.
    // Time, sound and the flag stay as they are.
    if (PauseMenu* menu = world->FindObjectOfType<PauseMenu>(); menu && menu->pausemenuUI && GameisPaused)
        menu->pausemenuUI->SetActive(shown);
}

}  // namespace game
