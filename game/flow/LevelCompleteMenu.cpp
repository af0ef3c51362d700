#include "game/flow/LevelCompleteMenu.h"

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/flow/SceneFader.h"

namespace game {

void LevelCompleteMenu::Describe(engine::TypeBuilder<LevelCompleteMenu>& t) {
    t.Field("fader", &LevelCompleteMenu::fader)
        .Field("fadeDuration", &LevelCompleteMenu::fadeDuration)
        .Op("Show", &LevelCompleteMenu::Show)
        .Op("MoveToNextLevel", &LevelCompleteMenu::MoveToNextLevel)
        .Op("MoveToMenu", &LevelCompleteMenu::MoveToMenu);
}

void LevelCompleteMenu::Start() { gameObject()->SetActive(false); }

void LevelCompleteMenu::Show() { gameObject()->SetActive(true); }

void LevelCompleteMenu::MoveToNextLevel() { world().scenes().LoadScene(world().scenes().activeSceneIndex() + 1); }

void LevelCompleteMenu::MoveToMenu() { world().scenes().LoadScene(1); }

}  // namespace game
