#pragma once
// The level's exit: the player entering it wins the run, once every orb is collected (until then the level
// manager ignores it, and the player can come back).
#include "engine/core/Reflection.h"

namespace game {

class LevelCompleteMenu;
class SceneFader;

class WinZone : public engine::Behaviour {
public:
    engine::Ref<LevelCompleteMenu> UI;  // the results menu of the scene (kept for the scene; the zone loads nothing)

    static void Describe(engine::TypeBuilder<WinZone>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Entered(engine::GameObject& other);

private:
    int playerLayer_ = -1;
};

}  // namespace game
