#pragma once
// Queries and settings of the 2D physics of the world that runs now (World::Current()).
//
//   if (RaycastHit2D hit = Physics2D::Raycast(origin, Vec2::Down(), 1.5f, groundMask)) land(hit.point);
//
// Ray casts never hit layer 2 ("Ignore Raycast"); a ray that starts inside a shape of its mask hits it at
// distance 0. Whether queries hit triggers is one setting (QueriesHitTriggers, default true).
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers{~(1u << Layers::kIgnoreRaycast)};

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = DefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseSetting);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers);
    static bool IsTouching(const Collider2D& a, const Collider2D& b);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Pushes every transform moved by code into the physics world now.
    static void SyncTransforms();
};

// Registers the physics components by name for scenes and templates:
// "BoxCollider2D", "PolygonCollider2D", "EdgeCollider2D", "Rigidbody2D".
void RegisterPhysicsTypes();

}  // namespace engine
