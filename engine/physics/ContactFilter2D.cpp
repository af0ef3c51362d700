#include "engine/physics/ContactFilter2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics || results.empty()) return 0;
    // Whether triggers count is a setting of the physics world: take the filter's for this one query.
    const bool hitTriggers = physics->queriesHitTriggers;
    physics->queriesHitTriggers = filter.useTriggers;
    const RaycastHit2D hit =
        physics->Raycast(origin, direction, distance, filter.useLayerMask ? filter.layerMask : Physics2D::DefaultRaycastLayers);
    physics->queriesHitTriggers = hitTriggers;
    if (!hit) return 0;
    results[0] = hit;
    return 1;
}

}  // namespace engine
