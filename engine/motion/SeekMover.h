#pragma once
// A mover that steers its object toward a target, as a homing missile does: it flies at a steady speed and turns
// its heading toward the target by at most `turnRate` degrees a second, so that a quick target can sidestep it.
// The target is the object tagged `targetTag` (looked up before the first frame, and again while there is none),
// aimed at `targetOffset` from its position. With `faceHeading` the object turns about the view axis to point
// along its heading.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class SeekMover : public Component {
public:
    std::string targetTag = "Player";
    Vec2 targetOffset{};
    float speed = 4;        // units per second
    float turnRate = 360;   // degrees per second
    Vec2 startHeading{0, 1};
    bool faceHeading = false;

    static void Describe(TypeBuilder<SeekMover>& t);

    void Start() override;
    void Update() override;

    Vec2 heading() const { return heading_; }
    GameObject* target() const { return target_.get(); }

    // Turns `heading` (a unit vector) toward `desired` by at most `maxTurnDegrees`; returns a unit vector.
    static Vec2 TurnToward(Vec2 heading, Vec2 desired, float maxTurnDegrees);

private:
    void FindTarget();

    Ref<GameObject> target_;
    Vec2 heading_{0, 1};
};

void RegisterMotionComponents();

}  // namespace engine
