#pragma once
// The collision controller of every non-player body that walks, falls or slides: the player's passes
// without the wall-slide probe, one-way platforms, input or carrying platform, and gentler slope limits.
#include "game/movement/RaycastController.h"

namespace game {

class PatrolController2D : public RaycastController {
public:
    struct CollisionInfo : SlopeCollisionInfo {};

    float maxClimbAngle = 50;
    float maxDescendAngle = 50;
    // How high above its bottom the body meets what is beside it; 0: its whole side. A round body (the
    // rolling stone) meets only what reaches below its middle: a ceiling stepping down over it is no wall.
    float sideReach = 0;
    CollisionInfo collision;

    void Start() override;
    void WriteTrace(nlohmann::json& out) const override;

    // Velocity × frame time. Rays go in world directions while the move follows the object's own axes:
    // a body turned half a revolution about the vertical axis moves towards −x for a positive amount.
    void Move(engine::Vec2 moveAmount);
    // A displacement in world directions, as a carrying platform gives it, whichever way the body is turned.
    void Carry(engine::Vec2 displacement);

    static void Describe(engine::TypeBuilder<PatrolController2D>& t);

private:
    void MoveBy(engine::Vec2 moveAmount, bool alongOwnAxes);
};

}  // namespace game
