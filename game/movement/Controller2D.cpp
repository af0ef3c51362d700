/*
 * Moves the player's body by a requested amount after fitting it to the surroundings that rays
 * find. Move refreshes the ray origins, resets the contact flags, lets a series of passes work on
 * the same amount and flags, and translates the body by what results. Around the inherited passes
 * it adds two of its own: a step up onto a low moving platform before them, and the crossing of a
 * narrow seam after them.
 */
#include "game/movement/Controller2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/level/SwitchPlatform.h"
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
    // Gives a facing before the first sideways move, since Move changes it only when x is not 0.
    collision.faceDir = 1;
}

void Controller2D::WriteTrace(nlohmann::json& out) const {
    out["below"] = collision.below;
    out["above"] = collision.above;
    out["left"] = collision.left;
    out["right"] = collision.right;
}

Controller2D::PassRules Controller2D::Rules() {
    // The pointers lead to this controller's own members, so whatever a pass writes through them
    // lands here.
    return {maxClimbAngle, maxDescendAngle, &collision.wallslideable, true, &hitThrough, 0};
}

void Controller2D::Move(Vec2 moveAmount, bool standingOnPlatform) { Move(moveAmount, Vec2{}, standingOnPlatform); }

void Controller2D::Move(Vec2 moveAmount, Vec2 input, bool standingOnPlatform) {
    if (!ready()) return;
    const PassRules rules = Rules();
    UpdateRaycastOrigins();
    // Taken before Reset, because the steps below need the ground contact of the previous move.
    const bool wasGrounded = collision.below;
    collision.Reset();
    collision.moveAmountOld = moveAmount;
    playerInput = input;
    if (moveAmount.x != 0) collision.faceDir = static_cast<int>(engine::math::Sign(moveAmount.x));
    if (wasGrounded && moveAmount.x != 0) StepOntoPlatform(moveAmount);
    if (moveAmount.y < 0) DescendSlope(moveAmount, collision, rules);
    HorizontalCollisions(moveAmount, collision, rules);
    if (moveAmount.y != 0) VerticalCollisions(moveAmount, collision, rules);
    // Tests the requested fall in moveAmountOld, since the passes may have changed moveAmount.y by
    // now.
    if (wasGrounded && collision.moveAmountOld.y < 0 && !collision.below && !collision.above)
        KeepOnGround(moveAmount, collision, rules);
    // The flags are tested again because KeepOnGround may just have found ground; the seam is the
    // last resort.
    if (wasGrounded && collision.moveAmountOld.y < 0 && !collision.below && !collision.above && moveAmount.x != 0)
        WalkOverSeam(moveAmount);
    Translate(moveAmount);
    // Comes after the passes so that the carrying platform's word stands even if no ray found
    // ground in this move.
    if (standingOnPlatform) collision.below = true;
}

// Looks for a moving platform's side in the walking direction and, if its top is low enough and
// there is headroom, lifts the body at once. The sideways part is left to the rest of Move, which
// then starts from the new height.
void Controller2D::StepOntoPlatform(Vec2 moveAmount) {
    const float directionX = engine::math::Sign(moveAmount.x);
    const Vec2 foot = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const engine::RaycastHit2D side = Cast(foot, Vec2::Right() * directionX, std::fabs(moveAmount.x) + skinWidth, collisionMask);
    if (!side || side.distance == 0 || !side.collider) return;
    if (SlopeAngleOf(side.normal) <= maxClimbAngle) return;  // a slope is climbed as it is
    if (!side.collider->gameObject()->GetComponent<PlatformController>()) return;
    // The ray origin lies skinWidth above the feet, so that is taken off. Feet at 2.0 and a top at
    // 2.3 give a lift of 0.3, which is stepped; a top at 2.6 gives 0.6, above kPlatformStep, and
    // stays a wall.
    const float lift = side.collider->bounds().max().y - (foot.y - skinWidth);
    if (lift <= 0 || lift > kPlatformStep) return;
    // Only with room overhead for the body lifted that much.
    for (int i = 0; i < verticalRayCount; ++i) {
        const Vec2 head = raycastOrigins.topLeft + Vec2::Right() * (verticalRaySpacing * static_cast<float>(i));
        if (Cast(head, Vec2::Up(), lift + skinWidth, collisionMask)) return;
    }
    Translate({0, lift});
    // The origins still belong to the height before the lift; without this the following passes
    // would cast into the platform's side again.
    UpdateRaycastOrigins();
}

namespace {
// A moving platform, or the solid part of a lever's bridge.
bool IsPlatform(const engine::Collider2D* collider) {
    const engine::GameObject* o = collider ? collider->gameObject() : nullptr;
    if (!o) return false;
    if (o->GetComponent<PlatformController>()) return true;
    // A bridge's SwitchPlatform is looked for on the direct parent of the object that holds the
    // collider.
    const engine::Transform* parent = o->transform.parent();
    return parent && parent->gameObject() && parent->gameObject()->GetComponent<SwitchPlatform>();
}
}  // namespace

// Casts left and right from a point just under the feet, at the middle of the body's destination.
// If both rays meet an edge level with the feet, the gap is narrow enough and at least one edge
// belongs to a platform, the fall is cancelled.
void Controller2D::WalkOverSeam(Vec2& moveAmount) {
    // The feet's height before the move; the edges are looked for just below it, where their sides are.
    const float feet = raycastOrigins.bottomLeft.y - skinWidth;
    const Vec2 middle{(raycastOrigins.bottomLeft.x + raycastOrigins.bottomRight.x) / 2 + moveAmount.x, feet - 0.05f};
    const engine::RaycastHit2D behind = Cast(middle, Vec2::Left(), kPlatformSeam, collisionMask);
    const engine::RaycastHit2D ahead = Cast(middle, Vec2::Right(), kPlatformSeam, collisionMask);
    if (!behind || !ahead || behind.distance == 0 || ahead.distance == 0) return;
    // Edges 0.4 behind and 0.6 ahead make a seam of 1.0, which is crossed; 0.5 and 0.6 make 1.1,
    // more than kPlatformSeam, and the body falls.
    if (behind.distance + ahead.distance > kPlatformSeam) return;
    if (!IsPlatform(behind.collider) && !IsPlatform(ahead.collider)) return;
    for (const engine::RaycastHit2D* edge : {&behind, &ahead})
        if (std::fabs(edge->collider->bounds().max().y - feet) > 0.05f) return;  // both at the feet's height
    moveAmount.y = 0;
    // Makes the next move count as grounded too, which lets a crossing go on over several frames.
    collision.below = true;
}

}  // namespace game
