#pragma once
// A door with an opening animation and a blocking collider that it switches off when opened. The door named
// "Exit Door" is the level's orb door: the level manager opens it after the last orb.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Door : public engine::Behaviour {
public:
    static constexpr const char* kExitDoorName = "Exit Door";

    engine::Ref<engine::GameObject> stopCol;  // holds the blocking box collider

    static void Describe(engine::TypeBuilder<Door>& t);

    void Start() override;
    // Plays the opening and lets the player through; the door never closes again.
    void Open();

private:
    engine::Ref<engine::Animator> anim_;
};

}  // namespace game
