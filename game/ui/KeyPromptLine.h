#pragma once
// A line of key and pad prompts under a menu ("Enter choose   Esc resume"), written with "{Input}" names so that
// it names the keys or the pad buttons of the device in use. A player on touch taps the buttons themselves, so
// the line steps aside while the last device is touch and comes back with the next key or pad button.
#include "engine/core/Reflection.h"

namespace game {

class KeyPromptLine : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<KeyPromptLine>& t);

    void OnEnable() override;
    void Update() override;

private:
    void Follow();
};

}  // namespace game
