/*
 * Hands each static query and setting to the physics world that runs now, looked up afresh on
 * every call. Without a current world, queries find nothing, setters do nothing and getters answer
 * with a default, so callers need no check of their own. Component registration is separate and
 * needs no world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                QueryTriggers triggers) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->Raycast(origin, direction, distance, mask, triggers) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->OverlapPoint(point, mask) : nullptr;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->OverlapBox(center, size, angleDegrees, mask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->OverlapCircle(center, radius, mask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    // The world appends to the list; with no world it is returned empty.
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->OverlapPointAll(point, mask, out);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->OverlapBoxAll(center, size, angleDegrees, mask, out);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->OverlapCircleAll(center, radius, mask, out);
    return out;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p && p->IsTouching(a, b);
}

bool Physics2D::QueriesHitTriggers() {
    PhysicsWorld* p = PhysicsWorld::Current();
    // Without a world the answer is true, the documented default.
    return !p || p->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    // The setting lives in the world, so a value set while there is none is not kept for a later
    // one.
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->queriesHitTriggers = hit;
}

Vec2 Physics2D::Gravity() {
    PhysicsWorld* p = PhysicsWorld::Current();
    // Without a world this falls back to 9.81 units per second squared downwards.
    return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

void Physics2D::SyncTransforms() {
    // Syncs every body even if a sync already ran this frame, which a query may skip when
    // autoSyncTransforms is off.
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->SyncTransforms();
}

void RegisterPhysicsTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    // Scenes and templates refer to components by these strings, so changing one breaks the data
    // that names it.
    types.Add<BoxCollider2D>("BoxCollider2D");
    types.Add<PolygonCollider2D>("PolygonCollider2D");
    types.Add<EdgeCollider2D>("EdgeCollider2D");
    types.Add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
