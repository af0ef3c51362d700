#include "game/movement/Controller2D.h"

#include <nlohmann/json.hpp>

namespace game {

using engine::Vec2;

void Controller2D::Describe(engine::TypeBuilder<Controller2D>& t) {
    t.Base<RaycastController>()
        .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
        .Field("maxDescendAngle", &Controller2D::maxDescendAngle);
}

void Controller2D::Start() {
    CalculateRaySpacing();
    collision.faceDir = 1;
}

void Controller2D::WriteTrace(nlohmann::json& out) const {
    out["below"] = collision.below;
    out["above"] = collision.above;
    out["left"] = collision.left;
    out["right"] = collision.right;
}

Controller2D::PassRules Controller2D::Rules() {
    return {maxClimbAngle, maxDescendAngle, &collision.wallslideable, true, &hitThrough};
}

void Controller2D::Move(Vec2 moveAmount, bool standingOnPlatform) { Move(moveAmount, Vec2{}, standingOnPlatform); }

void Controller2D::Move(Vec2 moveAmount, Vec2 input, bool standingOnPlatform) {
    if (!ready()) return;
    const PassRules rules = Rules();
    UpdateRaycastOrigins();
    const bool wasGrounded = collision.below;
    collision.Reset();
    collision.moveAmountOld = moveAmount;
    playerInput = input;
    if (moveAmount.x != 0) collision.faceDir = static_cast<int>(engine::math::Sign(moveAmount.x));
    if (moveAmount.y < 0) DescendSlope(moveAmount, collision, rules);
    HorizontalCollisions(moveAmount, collision, rules);
    if (moveAmount.y != 0) VerticalCollisions(moveAmount, collision, rules);
    if (wasGrounded && collision.moveAmountOld.y < 0 && !collision.below && !collision.above)
        KeepOnGround(moveAmount, collision, rules);
    Translate(moveAmount);
    if (standingOnPlatform) collision.below = true;
}

}  // namespace game
