/*
 * Ties a collider to the physics world and answers shape queries from its current fields. Enabling
 * adds it to the world, disabling or destroying removes it, and physics_ tells whether there is a
 * link to undo. Bounds and point tests take the local outline from the derived shape and place it
 * with WorldAffineOf, so they need no physics step first.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Polygons.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform : nullptr; }

Collider2D::~Collider2D() {
    // A world torn down without hooks still has to drop its links to this collider.
    if (physics_) physics_->Remove(*this, false);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

void Collider2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->Remove(*this, true);
}

void Collider2D::SyncTransform() {
    if (physics_ && body_) physics_->Sync(*body_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Bounds2D Collider2D::bounds() const {
    // Kept per thread so that repeated calls reuse its memory; the clear matters because a shape's
    // LocalOutline may append.
    thread_local std::vector<Vec2> outline;
    outline.clear();
    LocalOutline(outline);
    // A shape without points gets an empty box at the object's position, as outline[0] below needs
    // at least one point.
    if (outline.empty()) return {transform().position().xy(), {}};
    const Affine2D placement = WorldAffineOf(transform());
    Vec2 lo = placement.Apply(outline[0]), hi = lo;
    for (Vec2 p : outline) {
        const Vec2 w = placement.Apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Bounds2D::FromMinMax(lo, hi);
}

bool Collider2D::OutlineIs(const std::vector<Vec2>& outline) const {
    thread_local std::vector<Vec2> now;
    now.clear();
    LocalOutline(now);
    return now == outline;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!closed()) return false;
    std::vector<Vec2> outline;
    LocalOutline(outline);
    if (outline.size() < 3) return false;
    const Affine2D placement = WorldAffineOf(transform());
    // The outline is carried to world space instead of the point to local space, so no inverse is
    // needed, which a scale of 0 would not have.
    for (Vec2& p : outline) p = placement.Apply(p);
    return polygons::Contains(outline, point);
}

}  // namespace engine
