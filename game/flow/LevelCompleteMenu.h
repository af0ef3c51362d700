#pragma once
// A results menu that starts hidden, fades in when shown, and leaves for the next level or the level select.
#include "engine/core/Reflection.h"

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

private:
    bool isFaded_ = true;  // the fade's target: shown (1) rather than hidden (0)
};

}  // namespace game
