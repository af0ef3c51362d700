// Which objects the physics world keeps, and the components that belong to each.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Finds or creates the object's record. Records live behind unique_ptr, so references and the raw
// pointers in byObject_ survive growth of bodies_.
PhysicsBody& PhysicsWorld::BodyFor(GameObject& object) {
    if (auto it = byObject_.find(&object); it != byObject_.end()) return *it->second;
    auto body = std::make_unique<PhysicsBody>();
    body->object = &object;
    body->index = bodies_.size();
    PhysicsBody& ref = *body;
    bodies_.push_back(std::move(body));
    byObject_[&object] = &ref;
    return ref;
}

// May destroy b, so callers must not use it afterwards.
void PhysicsWorld::ForgetIfEmpty(PhysicsBody& b) {
    if (!b.colliders.empty() || b.rigidbody) return;
    if (b.body) b2world_->DestroyBody(b.body);
    byObject_.erase(b.object);
    const size_t index = b.index;
    // Fills the gap with the last record instead of shifting the rest: removing index 1 of 4 moves
    // record 3 to slot 1 and updates its index. The order of bodies_ is therefore not stable.
    if (index + 1 != bodies_.size()) {
        std::swap(bodies_[index], bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
}

void PhysicsWorld::Add(Collider2D& c) {
    if (c.physics_ || !c.gameObject()) return;
    PhysicsBody& b = BodyFor(*c.gameObject());
    c.physics_ = this;
    c.body_ = &b;
    // The serial survives removal and a later Add, so sorting by serial keeps the collider's
    // original place.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.builtOutline_.clear();
    c.shapeNoted_ = false;
    c.fixtures_.clear();
    c.reportedUnusable_ = false;
    b.colliders.push_back(&c);
    b.moved = true;
    lastSyncFrame_ = -1;  // the next query builds it
}

void PhysicsWorld::Remove(Collider2D& c, bool endContacts) {
    if (c.physics_ != this) return;
    PhysicsBody& b = *c.body_;
    // Needs to happen while the collider still knows its body; b itself may be gone after
    // ForgetIfEmpty.
    DestroyFixtures(c);
    std::erase(b.colliders, &c);
    c.physics_ = nullptr;
    c.body_ = nullptr;
    b.moved = true;
    b.massDirty = true;
    ForgetIfEmpty(b);
    // Exit hooks last: they may enable, disable or move anything.
    contacts_->Forget(c.serial_, endContacts);
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.physics_ || !rb.gameObject()) return;
    PhysicsBody& b = BodyFor(*rb.gameObject());
    // The ignored component keeps a null physics_, so a later Remove for it returns at once.
    if (b.rigidbody && b.rigidbody != &rb) {
        Log::Warning("'" + rb.gameObject()->name + "' has two Rigidbody2D components; the second one is ignored");
        ForgetIfEmpty(b);
        return;
    }
    rb.physics_ = this;
    rb.body_ = &b;
    rb.applied_.valid = false;
    b.rigidbody = &rb;
    b.moved = true;
    // The Box2D body exists already if colliders were built before this component arrived;
    // otherwise BodyOf can have it built on demand.
    if (b.body) {
        ApplyRigidbody(b, 0);
        b.body->SetAwake(rb.sleepMode != RigidbodySleepMode2D::StartAsleep);
    }
    lastSyncFrame_ = -1;
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    PhysicsBody& b = *rb.body_;
    b.rigidbody = nullptr;
    rb.physics_ = nullptr;
    rb.body_ = nullptr;
    b.moved = true;
    // b.rigidbody is already null here, so an existing body is set up as one without a rigidbody.
    if (b.body) ApplyRigidbody(b, 0);
    ForgetIfEmpty(b);
}

// Builds the Box2D body on first use; a rigidbody that is not in this world gives null.
b2Body* PhysicsWorld::BodyOf(Rigidbody2D& rb) {
    if (rb.physics_ != this || !rb.body_) return nullptr;
    if (!rb.body_->body) Sync(*rb.body_);
    return rb.body_->body;
}

}  // namespace engine
