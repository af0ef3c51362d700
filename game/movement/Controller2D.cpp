#include "game/movement/Controller2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/movement/PlatformController.h"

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
    return {maxClimbAngle, maxDescendAngle, &collision.wallslideable, true, &hitThrough, 0};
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
    if (wasGrounded && moveAmount.x != 0) StepOntoPlatform(moveAmount);
    if (moveAmount.y < 0) DescendSlope(moveAmount, collision, rules);
    HorizontalCollisions(moveAmount, collision, rules);
    if (moveAmount.y != 0) VerticalCollisions(moveAmount, collision, rules);
    if (wasGrounded && collision.moveAmountOld.y < 0 && !collision.below && !collision.above)
        KeepOnGround(moveAmount, collision, rules);
    Translate(moveAmount);
    if (standingOnPlatform) collision.below = true;
}

void Controller2D::StepOntoPlatform(Vec2 moveAmount) {
    const float directionX = engine::math::Sign(moveAmount.x);
    const Vec2 foot = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const engine::RaycastHit2D side = Cast(foot, Vec2::Right() * directionX, std::fabs(moveAmount.x) + skinWidth, collisionMask);
    if (!side || side.distance == 0 || !side.collider) return;
    if (SlopeAngleOf(side.normal) <= maxClimbAngle) return;  // a slope is climbed as it is
    if (!side.collider->gameObject()->GetComponent<PlatformController>()) return;
    const float lift = side.collider->bounds().max().y - (foot.y - skinWidth);
    if (lift <= 0 || lift > kPlatformStep) return;
    // Only with room overhead for the body lifted that much.
    for (int i = 0; i < verticalRayCount; ++i) {
        const Vec2 head = raycastOrigins.topLeft + Vec2::Right() * (verticalRaySpacing * static_cast<float>(i));
        if (Cast(head, Vec2::Up(), lift + skinWidth, collisionMask)) return;
    }
    Translate({0, lift});
    UpdateRaycastOrigins();
}

}  // namespace game
