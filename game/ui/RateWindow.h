#pragma once
// Asks the player, once per installation, to rate the game: the first time a menu with this window starts after
// the third level has been won.
#include "engine/core/Reflection.h"

namespace game {

class RateWindow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rateGamePanel;  // scaled in and out; nothing happens without it

    static void Describe(engine::TypeBuilder<RateWindow>& t);
    void Start() override;

    void ShowRateGameWindow();
    void HideRateGameWindow();
    void OpenGooglePlay();
};

}  // namespace game
