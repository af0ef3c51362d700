#pragma once
// The lever that chooses an elevator's stop: while `isRightState` it sends the elevator to the bottom, else
// to the top. A sword strike flips it and refreshes the extra levers that show the same state elsewhere.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class leverlever;

class ElevatorLever : public engine::Behaviour {
public:
    bool isRightState = true;
    std::vector<engine::Ref<leverlever>> levers;  // extra levers to refresh when this one is struck

    static void Describe(engine::TypeBuilder<ElevatorLever>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SwitchState();

private:
    engine::Ref<engine::Animator> animator;
    void Show(bool rightState);
};

}  // namespace game
