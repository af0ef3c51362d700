#include "game/movement/RaycastController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

using engine::Vec2;
namespace math = engine::math;

float SlopeAngleOf(Vec2 n) {
    const Vec2 up = Vec2::Up();
    const float denominator = std::sqrt(n.SqrLength() * up.SqrLength());
    if (denominator < 1e-15f) return 0;
    const float dot = math::Clamp(Vec2::Dot(n, up) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * math::Rad2Deg;
}

void RaycastController::Describe(engine::TypeBuilder<RaycastController>& t) {
    t.Field("collisionMask", &RaycastController::collisionMask)
        .Field("wallslideMask", &RaycastController::wallslideMask)
        .Field("throughMask", &RaycastController::throughMask);
}

void RaycastController::Awake() {
    physics_ = &engine::PhysicsWorld::Of(world());
    coll = GetComponent<engine::BoxCollider2D>();
    if (!coll && !reportedMissingBox_) {
        reportedMissingBox_ = true;
        engine::Log::Warning(TypeName() + " on '" + gameObject()->name + "' has no BoxCollider2D; it will not move");
    }
}

void RaycastController::Start() { CalculateRaySpacing(); }

namespace {
engine::Bounds2D ShrunkBounds(const engine::BoxCollider2D& box) {
    engine::Bounds2D bounds = box.bounds();
    bounds.Expand(RaycastController::skinWidth * -2);
    return bounds;
}
}  // namespace

void RaycastController::UpdateRaycastOrigins() {
    if (!coll) return;
    const engine::Bounds2D bounds = ShrunkBounds(*coll);
    const Vec2 min = bounds.min(), max = bounds.max();
    raycastOrigins.bottomLeft = {min.x, min.y};
    raycastOrigins.bottomRight = {max.x, min.y};
    raycastOrigins.topLeft = {min.x, max.y};
    raycastOrigins.topRight = {max.x, max.y};
}

void RaycastController::CalculateRaySpacing() {
    if (!coll) return;
    const Vec2 size = ShrunkBounds(*coll).size();
    // Nearest integer, ties to even (the default rounding mode). Each side casts at least its two corner rays:
    // with one ray the spacing would divide by zero, and the body would pass through floors on that side.
    horizontalRayCount = std::max(2, static_cast<int>(std::nearbyint(size.y / dstBetweenRays)));
    verticalRayCount = std::max(2, static_cast<int>(std::nearbyint(size.x / dstBetweenRays)));
    horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::Translate(Vec2 moveAmount, bool alongOwnAxes) {
    engine::Transform& t = transform();
    if (!t.parent() && t.localEulerAngles == engine::Vec3{}) t.localPosition += {moveAmount.x, moveAmount.y, 0};
    else if (alongOwnAxes) t.Translate({moveAmount.x, moveAmount.y, 0});
    else t.TranslateWorld({moveAmount.x, moveAmount.y, 0});
    coll->SyncTransform();
}

engine::RaycastHit2D RaycastController::Cast(Vec2 origin, Vec2 direction, float length, engine::LayerMask mask) const {
    return physics_ ? physics_->Raycast(origin, direction, length, mask) : engine::RaycastHit2D{};
}

bool RaycastController::MayHit(Vec2 corner, Vec2 oppositeCorner, engine::LayerMask mask) const {
    if (!physics_) return false;
    // The box reaches a little beyond the rays, for the rounding of where a ray ends.
    constexpr float kMargin = skinWidth / 4;
    const Vec2 min{std::min(corner.x, oppositeCorner.x) - kMargin, std::min(corner.y, oppositeCorner.y) - kMargin};
    const Vec2 max{std::max(corner.x, oppositeCorner.x) + kMargin, std::max(corner.y, oppositeCorner.y) + kMargin};
    return physics_->OverlapBox((min + max) * 0.5f, max - min, 0, mask) != nullptr;
}

// --- the passes -------------------------------------------------------------------------------------------------

void RaycastController::HorizontalCollisions(Vec2& moveAmount, SlopeCollisionInfo& collision,
                                             const PassRules& rules) const {
    const float directionX = static_cast<float>(collision.faceDir);
    float rayLength = std::fabs(moveAmount.x) + skinWidth;
    if (std::fabs(moveAmount.x) < skinWidth) rayLength = 2 * skinWidth;

    if (rules.wallslideable) {
        const Vec2 origin = directionX == -1 ? raycastOrigins.topLeft : raycastOrigins.topRight;
        *rules.wallslideable =
            static_cast<bool>(Cast(origin, Vec2::Right() * directionX, rayLength, wallslideMask));
    }

    for (int i = 0; i < horizontalRayCount; ++i) {
        const float rise = horizontalRaySpacing * static_cast<float>(i);
        if (rules.sideReach > 0 && i > 0 && rise > rules.sideReach) break;
        Vec2 rayOrigin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        rayOrigin += Vec2::Up() * rise;
        const engine::RaycastHit2D hit =
            Cast(rayOrigin, Vec2::Right() * directionX, rayLength, collisionMask);
        if (!hit) continue;

        const float slopeAngle = SlopeAngleOf(hit.normal);
        if (i == 0 && slopeAngle <= rules.maxClimbAngle) {
            // Walk flat up to the foot of a new slope; the rest of the motion goes up the slope.
            float distanceToSlopeStart = 0;
            if (slopeAngle != collision.slopeAngleOld) {
                distanceToSlopeStart = hit.distance - skinWidth;
                moveAmount.x -= distanceToSlopeStart * directionX;
            }
            ClimbSlope(moveAmount, slopeAngle, collision);
            moveAmount.x += distanceToSlopeStart * directionX;
        }

        if (!collision.climbingSlope || slopeAngle > rules.maxClimbAngle) {
            moveAmount.x = (hit.distance - skinWidth) * directionX;
            rayLength = hit.distance;
            if (collision.climbingSlope)  // stay on the slope while the wall stops the body
                moveAmount.y = std::tan(collision.slopeAngle * math::Deg2Rad) * std::fabs(moveAmount.x);
            collision.left = directionX == -1;
            collision.right = directionX == 1;
        }
    }
}

void RaycastController::ClimbSlope(Vec2& moveAmount, float slopeAngle, SlopeCollisionInfo& collision) const {
    const float moveDistance = std::fabs(moveAmount.x);
    const float climbAmountY = std::sin(slopeAngle * math::Deg2Rad) * moveDistance;
    if (moveAmount.y > climbAmountY) return;  // jumping faster than the slope rises
    moveAmount.y = climbAmountY;
    moveAmount.x = std::cos(slopeAngle * math::Deg2Rad) * moveDistance * math::Sign(moveAmount.x);
    collision.below = true;
    collision.climbingSlope = true;
    collision.slopeAngle = slopeAngle;
}

namespace {
constexpr float kShortProbeSteepest = 80;   // degrees: beyond this the short ray would be a long one anyway
constexpr float kShortProbeMargin = 0.01f;  // far more than a ray's rounding at any distance in a level
}  // namespace

void RaycastController::DescendSlope(Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const {
    const float directionX = math::Sign(moveAmount.x);
    const Vec2 rayOrigin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    // Only a surface that falls away in the direction of motion, no steeper than the body may walk down.
    const auto descendable = [&](Vec2 normal) {
        const float angle = SlopeAngleOf(normal);
        return !(angle == 0 || angle > rules.maxDescendAngle) && math::Sign(normal.x) == directionX;
    };
    if (rules.maxDescendAngle > 0 && rules.maxDescendAngle < kShortProbeSteepest) {
        // Ground farther below than the steepest walkable slope falls over this move is never descended, so a
        // short ray (a little longer, for rounding) tells first whether the long one is needed at all: it
        // meets the same nearest surface, and that surface's normal decides most moves (flat ground).
        const float reach = skinWidth + std::tan(rules.maxDescendAngle * math::Deg2Rad) * std::fabs(moveAmount.x) + kShortProbeMargin;
        const engine::RaycastHit2D near = Cast(rayOrigin, Vec2::Down(), reach, collisionMask);
        if (!near || !descendable(near.normal)) return;
    }
    // The distance from the ray that has always been cast, to the last digit.
    const engine::RaycastHit2D hit =
        Cast(rayOrigin, Vec2::Down(), engine::Physics2D::kInfinity, collisionMask);
    if (!hit || !descendable(hit.normal)) return;
    const float slopeAngle = SlopeAngleOf(hit.normal);
    if (hit.distance - skinWidth > std::tan(slopeAngle * math::Deg2Rad) * std::fabs(moveAmount.x)) return;
    const float moveDistance = std::fabs(moveAmount.x);
    const float descendAmountY = std::sin(slopeAngle * math::Deg2Rad) * moveDistance;
    moveAmount.x = std::cos(slopeAngle * math::Deg2Rad) * moveDistance * math::Sign(moveAmount.x);
    moveAmount.y -= descendAmountY;
    collision.slopeAngle = slopeAngle;
    collision.descendingSlope = true;
    collision.below = true;
}

void RaycastController::VerticalCollisions(Vec2& moveAmount, SlopeCollisionInfo& collision,
                                           const PassRules& rules) const {
    const float directionY = math::Sign(moveAmount.y);
    float rayLength = std::fabs(moveAmount.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 rayOrigin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        rayOrigin += Vec2::Right() * (verticalRaySpacing * static_cast<float>(i) + moveAmount.x);
        const engine::RaycastHit2D hit =
            Cast(rayOrigin, Vec2::Up() * directionY, rayLength, collisionMask);
        if (!hit) continue;
        moveAmount.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        if (collision.climbingSlope)  // a ceiling above a slope also limits the horizontal motion
            moveAmount.x = moveAmount.y / std::tan(collision.slopeAngle * math::Deg2Rad) * math::Sign(moveAmount.x);
        collision.above = directionY == 1;
        collision.below = directionY == -1;
    }

    if (rules.oneWayPlatforms) {
        // One-way platforms hold only a body that comes down onto them. Going up, they only report what the
        // last ray meets.
        for (int i = directionY == -1 ? 0 : std::max(0, verticalRayCount - 1); i < verticalRayCount; ++i) {
            Vec2 rayOrigin = raycastOrigins.bottomLeft;
            rayOrigin += Vec2::Right() * (verticalRaySpacing * static_cast<float>(i) + moveAmount.x);
            *rules.hitThrough = Cast(rayOrigin, Vec2::Down(), rayLength, throughMask);
            if (directionY == -1 && *rules.hitThrough) {
                moveAmount.y = -(rules.hitThrough->distance - skinWidth);
                rayLength = skinWidth;
                collision.below = true;
            }
        }
    }

    if (collision.climbingSlope) {
        // Reaching a slope of another angle during this move.
        const float directionX = math::Sign(moveAmount.x);
        rayLength = std::fabs(moveAmount.x) + skinWidth;
        const Vec2 rayOrigin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
                               Vec2::Up() * moveAmount.y;
        const engine::RaycastHit2D hit =
            Cast(rayOrigin, Vec2::Right() * directionX, rayLength, collisionMask);
        if (hit) {
            const float slopeAngle = SlopeAngleOf(hit.normal);
            if (slopeAngle != collision.slopeAngle) {
                moveAmount.x = (hit.distance - skinWidth) * directionX;
                collision.slopeAngle = slopeAngle;
            }
        }
    }
}

}  // namespace game

namespace game {

void RaycastController::KeepOnGround(Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const {
    const float run = std::fabs(moveAmount.x);
    if (run == 0) return;
    // A body that walks over a crest (the top of a slope, the edge of flat ground above a down-slope) ends the
    // move a little above the ground beyond it: the climb carried it past the top, or the ground fell away
    // under its trailing corner. It follows ground that is as close as a slope it may walk down would be,
    // plus what the slope it came up would have lifted it by.
    const auto tanOf = [](float degrees) { return std::tan(math::Clamp(degrees, 0.0f, 89.0f) * math::Deg2Rad); };
    const float lift = tanOf(collision.slopeAngleOld) * run;
    const float reach = tanOf(rules.maxDescendAngle) * run + lift + skinWidth;
    const engine::LayerMask ground = collisionMask | throughMask;

    engine::RaycastHit2D nearest;
    for (int i = 0; i < verticalRayCount; ++i) {
        const Vec2 rayOrigin = raycastOrigins.bottomLeft +
                               Vec2{verticalRaySpacing * static_cast<float>(i) + moveAmount.x, moveAmount.y};
        const engine::RaycastHit2D hit = Cast(rayOrigin, Vec2::Down(), reach, ground);
        if (hit && hit.distance > 0 && (!nearest || hit.distance < nearest.distance)) nearest = hit;
    }
    if (!nearest) return;
    const float slopeAngle = SlopeAngleOf(nearest.normal);
    if (slopeAngle > rules.maxDescendAngle) return;
    const float gap = nearest.distance - skinWidth;
    if (gap > tanOf(slopeAngle) * run + lift + skinWidth) return;  // a drop, not a slope: the body falls

    moveAmount.y -= gap;
    collision.below = true;
    if (slopeAngle != 0) {
        collision.descendingSlope = true;
        collision.slopeAngle = slopeAngle;
    }
}

}  // namespace game
