#pragma once
// The shared base of the ray-cast collision controllers: the object's box, the corners of the box shrunk by
// the skin width (where rays start) and how many rays each side casts.
//
// Characters are not moved by the physics simulation: their owner hands the wanted displacement of a frame
// to a controller's Move, which clips it against the level with short rays cast in world directions out of
// the box, and translates the object along its own axes.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
class PhysicsWorld;
}

namespace game {

struct RaycastOrigins {
    engine::Vec2 topLeft, topRight, bottomLeft, bottomRight;
};

// The contact report that every controller keeps (the player's adds the wall-slide probe).
struct SlopeCollisionInfo {
    bool above = false, below = false, left = false, right = false;
    bool climbingSlope = false, descendingSlope = false;
    float slopeAngle = 0, slopeAngleOld = 0;
    engine::Vec2 moveAmountOld{};
    int faceDir = 1;

    void Reset() {
        above = below = left = right = false;
        climbingSlope = descendingSlope = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

class RaycastController : public engine::Behaviour {
public:
    engine::LayerMask collisionMask;
    engine::LayerMask wallslideMask;
    engine::LayerMask throughMask;
    static constexpr float skinWidth = 0.015f;
    static constexpr float dstBetweenRays = 0.2f;
    int horizontalRayCount = 0;
    int verticalRayCount = 0;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    engine::Ref<engine::BoxCollider2D> coll;
    RaycastOrigins raycastOrigins;

    void Awake() override;
    void Start() override;

    void UpdateRaycastOrigins();
    void CalculateRaySpacing();

    static void Describe(engine::TypeBuilder<RaycastController>& t);

protected:
    // What differs between the controllers that share the passes.
    struct PassRules {
        float maxClimbAngle;
        float maxDescendAngle;
        bool* wallslideable;  // the wall-slide probe runs when given
        bool oneWayPlatforms;
        engine::RaycastHit2D* hitThrough;  // result of the latest one-way ray
        float sideReach = 0;  // how high above the bottom the side rays look; 0: the whole side
    };
    // The correction passes, in the order Move runs them; each corrects moveAmount in place.
    void DescendSlope(engine::Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const;
    void HorizontalCollisions(engine::Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const;
    void VerticalCollisions(engine::Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const;
    // For a body that was grounded and walks on without jumping: pulls it down onto ground just beyond a crest
    // that a walkable slope would reach, so it never leaves the ground for a frame at the top of a slope.
    void KeepOnGround(engine::Vec2& moveAmount, SlopeCollisionInfo& collision, const PassRules& rules) const;
    // Moves the object along its own axes (or the world's) and lets the physics world see the move at once.
    void Translate(engine::Vec2 moveAmount, bool alongOwnAxes = true);
    bool ready() const { return coll.get() != nullptr; }
    engine::RaycastHit2D Cast(engine::Vec2 origin, engine::Vec2 direction, float length, engine::LayerMask mask) const;
    // False when no shape of the mask reaches the box with these two corners: a ray only hits a shape that
    // reaches the segment it runs along, so every ray inside the box would miss and need not be cast.
    // Worth it where a row of rays mostly meets nothing: a platform looking for riders.
    bool MayHit(engine::Vec2 corner, engine::Vec2 oppositeCorner, engine::LayerMask mask) const;

private:
    engine::PhysicsWorld* physics_ = nullptr;
    void ClimbSlope(engine::Vec2& moveAmount, float slopeAngle, SlopeCollisionInfo& collision) const;
    bool reportedMissingBox_ = false;
};

// The unsigned angle between a surface normal and up, in degrees (0 for flat ground, 90 for a wall).
float SlopeAngleOf(engine::Vec2 normal);

}  // namespace game
