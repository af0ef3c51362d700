/*
 * Runs the title screen: it triggers the logo's shine and takes the player to other scenes.
 * gotoSelectLevel passes its scene name to OpenScene, which lets one scene change through and uses
 * the fader when one is set.
 */
#include "game/ui/MainMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/flow/SceneFader.h"

namespace game {

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
    t.Field("lvltoload", &MainMenu::lvltoload)
        .Field("fader", &MainMenu::fader)
        .Field("logo", &MainMenu::logo)
        .Op("ShineLogo", &MainMenu::ShineLogo)
        .Op("gotoSelectLevel", &MainMenu::gotoSelectLevel)
        .Op("OpenScene", &MainMenu::OpenScene)
        .Op("QuitGame", &MainMenu::QuitGame);
}

void MainMenu::Start() {
    ShineLogo();
    // The repeat finds its method by the text given here, so renaming ShineLogo means changing
    // this string too.
    InvokeRepeating("ShineLogo", 5, 3);
}

void MainMenu::ShineLogo() {
    if (!logo) return;
    if (auto* animator = logo->GetComponent<engine::Animator>()) animator->SetTrigger("Shine");
}

void MainMenu::gotoSelectLevel() {
    ShineLogo();
    OpenScene(lvltoload);
}

void MainMenu::OpenScene(std::string scene) {
    // Checked before the click sound, so ignored presses are silent as well.
    if (leaving_) return;
    leaving_ = true;
    AudioManager::PlayUIClick(1);
    if (fader) fader->FadeTo(scene);
    else world().scenes().LoadScene(scene);
}

void MainMenu::QuitGame() { world().Quit(); }

}  // namespace game
