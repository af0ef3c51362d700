#pragma once
// A door that its key zone opens when the player walks in holding a key.
#include <string>

#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class KeylockedDoor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> stopCol;  // blocks the way until the door opens

    static void Describe(engine::TypeBuilder<KeylockedDoor>& t);

    void Start() override;
    void Open();
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
    engine::Ref<engine::Animator> anim_;
    std::string openParameterID_;  // the "Open" trigger, looked up once
};

}  // namespace game
