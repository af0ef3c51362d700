#pragma once
// Counts the first hits of its little switches and opens its door on the third.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Door;
class LittleSwitch;

class DoorIndicator : public engine::Behaviour {
public:
    engine::Ref<Door> door;
    std::vector<engine::Ref<LittleSwitch>> switches;

    static void Describe(engine::TypeBuilder<DoorIndicator>& t);

    void Start() override;
    void OnDestroy() override;
    void LittleSwitch_recievedHit();

    int currentIndicator() const { return currentIndicator_; }

private:
    engine::Ref<engine::Animator> animator_;
    int currentIndicator_ = 0;
};

}  // namespace game
