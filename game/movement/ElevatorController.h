#pragma once
// A platform that heads every frame for the stop its lever chooses: the bottom stop while the lever is in its
// right state, the top stop otherwise. It slows down over the last units and settles on the stop.
//
// The stops come from `localTopPos` and `localBottomPos` (relative to the start), or from `waypoints`, a line
// drawn in the level whose highest point is the top stop and lowest the bottom one.
#include "game/movement/PlatformController.h"

namespace engine {
class Animator;
}

namespace game {

class ElevatorLever;

class ElevatorController : public PlatformController {
public:
    engine::Ref<ElevatorLever> lever;
    engine::Vec3 localTopPos{};
    engine::Vec3 localBottomPos{};

    static void Describe(engine::TypeBuilder<ElevatorController>& t);

    void Start() override;
    void Update() override;
    std::string StopProblem() const;

    engine::Vec3 TopStop() const { return globalTopPos; }
    engine::Vec3 BottomStop() const { return globalBottomPos; }

protected:
    engine::Vec3 CalculateElevatorMovement();

private:
    float maxSpeed = 3;  // limit of the vertical step value: 12 units a second with the frame step's × 4
    engine::Vec3 globalTopPos{};
    engine::Vec3 globalBottomPos{};
    engine::Vec3 velocity{};
    engine::Ref<engine::Animator> animator;
    static constexpr float kSettled = 0.01f;  // units from its stop at which it counts as standing
};

}  // namespace game
