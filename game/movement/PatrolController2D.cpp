/*
 * Moves a walking, falling or sliding body through the inherited slope and collision passes. Move
 * and Carry share MoveBy and differ only in the axes that the final translation follows.
 */
#include "game/movement/PatrolController2D.h"

#include <nlohmann/json.hpp>

namespace game {

using engine::Vec2;

void PatrolController2D::Describe(engine::TypeBuilder<PatrolController2D>& t) {
    t.Base<RaycastController>()
        .Field("maxClimbAngle", &PatrolController2D::maxClimbAngle)
        .Field("maxDescendAngle", &PatrolController2D::maxDescendAngle)
        .Field("sideReach", &PatrolController2D::sideReach);
}

void PatrolController2D::Start() {
    CalculateRaySpacing();
    collision.faceDir = 1;
}

void PatrolController2D::WriteTrace(nlohmann::json& out) const {
    out["below"] = collision.below;
    out["above"] = collision.above;
    out["left"] = collision.left;
    out["right"] = collision.right;
}

void PatrolController2D::Move(Vec2 moveAmount) { MoveBy(moveAmount, true); }

void PatrolController2D::Carry(Vec2 displacement) { MoveBy(displacement, false); }

void PatrolController2D::MoveBy(Vec2 moveAmount, bool alongOwnAxes) {
    if (!ready()) return;
    // The null pointers give the passes no wall-slide flag and no hit record to write to, where
    // the player's controller lends its own.
    const PassRules rules{maxClimbAngle, maxDescendAngle, nullptr, false, nullptr, sideReach};
    UpdateRaycastOrigins();
    collision.Reset();
    collision.moveAmountOld = moveAmount;
    // A purely vertical move keeps the earlier facing.
    if (moveAmount.x != 0) collision.faceDir = static_cast<int>(engine::math::Sign(moveAmount.x));
    if (moveAmount.y < 0) DescendSlope(moveAmount, collision, rules);
    HorizontalCollisions(moveAmount, collision, rules);
    if (moveAmount.y != 0) VerticalCollisions(moveAmount, collision, rules);
    // Only this step depends on alongOwnAxes: for a body turned half a revolution about the
    // vertical axis, Move with x = 0.1 shifts it towards −x, while Carry with the same amount
    // shifts it towards +x.
    Translate(moveAmount, alongOwnAxes);
}

}  // namespace game
