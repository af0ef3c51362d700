#pragma once
// An extra lever of an elevator, elsewhere in the level: a sword strike works the elevator's own lever, and it
// shows that lever's state.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class ElevatorLever;

class leverlever : public engine::Behaviour {
public:
    engine::Ref<ElevatorLever> elevlever;  // the lever it works

    static void Describe(engine::TypeBuilder<leverlever>& t);
    std::string LeverProblem() const;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Shows the elevator lever's state again.
    void Switch();

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
