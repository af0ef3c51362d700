/*
 * Hides the results menu's object at scene start; Show activates it and starts a coroutine that
 * blends the canvas group's alpha. The flag shown_ links the two, so a Show that comes before
 * Start is not undone. The move operations change scene at once and do not use the fader.
 */
#include "game/flow/LevelCompleteMenu.h"

#include <algorithm>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SceneFader.h"

namespace game {

void LevelCompleteMenu::Describe(engine::TypeBuilder<LevelCompleteMenu>& t) {
    t.Field("fader", &LevelCompleteMenu::fader)
        .Field("fadeDuration", &LevelCompleteMenu::fadeDuration)
        .Op("Show", &LevelCompleteMenu::Show)
        .Op("MoveToNextLevel", &LevelCompleteMenu::MoveToNextLevel)
        .Op("MoveToMenu", &LevelCompleteMenu::MoveToMenu);
}

void LevelCompleteMenu::Start() {
    // Shown before its first frame (a win on the level's first frame): it stays shown.
    if (!shown_) gameObject()->SetActive(false);
}

void LevelCompleteMenu::Show() {
    shown_ = true;
    gameObject()->SetActive(true);
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    StartCoroutine(DoFade(group, group->alpha, isFaded_ ? 1.0f : 0.0f));
}

engine::Task LevelCompleteMenu::DoFade(engine::CanvasGroup* group, float start, float end) {
    engine::Ref<engine::CanvasGroup> target = group;
    float counter = 0;
    while (counter < fadeDuration) {
        // Time is added before the blend, so the clamp makes an overshooting last frame end
        // exactly on end. With a duration of 0.5 and 0.1 second frames, the first blend is 0.2. A
        // duration of 0 leaves alpha as it was.
        counter += world().time().deltaTime;
        const float blend = std::clamp(counter / fadeDuration, 0.0f, 1.0f);
        if (target) target->alpha = start + (end - start) * blend;
        co_await engine::NextFrame{};
    }
}

void LevelCompleteMenu::MoveToNextLevel() { levels::LoadNext(world().scenes()); }

void LevelCompleteMenu::MoveToMenu() { world().scenes().LoadScene(1); }

}  // namespace game
