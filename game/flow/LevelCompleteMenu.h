#pragma once
// A results menu that starts hidden, fades in when shown, and leaves for the next level or the level select.
#include "engine/core/Reflection.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class SceneFader;

class LevelCompleteMenu : public engine::Behaviour {
public:
    engine::Ref<SceneFader> fader;  // kept for the scene
    float fadeDuration = 0;         // seconds of the fade-in

    static void Describe(engine::TypeBuilder<LevelCompleteMenu>& t);

    void Start() override;
    void Show();
    void MoveToNextLevel();
    void MoveToMenu();
    // Blends the group's alpha from `start` to `end` over fadeDuration seconds.
    engine::Task DoFade(engine::CanvasGroup* group, float start, float end);

private:
    bool isFaded_ = true;  // the fade's target: shown (1) rather than hidden (0)
    bool shown_ = false;
};

}  // namespace game
