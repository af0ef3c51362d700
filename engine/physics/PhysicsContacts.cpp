// Finding the contacts that began, persist and ended during a step, and handing them to the contact tracker.
#include <box2d/box2d.h>

#include <algorithm>
#include <map>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactHooks.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace b2interop;

namespace {

// The contact points, normal and relative velocity of a solid Box2D contact.
ContactTracker::SolidData SolidDataOf(b2Contact& contact) {
    ContactTracker::SolidData d;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    // A Box2D manifold holds at most two points, so the clamp keeps the loop below inside its
    // arrays.
    d.count = std::clamp(contact.GetManifold()->pointCount, 0, 2);
    for (int i = 0; i < d.count; ++i)
        d.points[static_cast<size_t>(i)] = {V2(wm.points[i]), V2(wm.normal), wm.separations[i]};
    // Velocity of B as seen from A, taken at the centres of mass, so spin adds nothing. With A at
    // (2, 0) and B at (-3, 0) the result is (-5, 0).
    d.relativeVelocity = V2(contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                            contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    return d;
}

}  // namespace

// Box2D creates no contact for a pair refused here. Fixtures without a collider are refused too.
bool PhysicsWorld::Box2DHooks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && owner_.MayTouch(*ca, *cb);
}

// Runs in the middle of Box2D's step, where bodies and fixtures must not be created or destroyed,
// so it only records the pair for GatherContacts.
void PhysicsWorld::Box2DHooks::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Impact impact{a, b, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), {}};
    // Sensor contacts have no manifold, so a trigger's data stays empty.
    if (!impact.trigger) impact.data = SolidDataOf(*contact);
    begun.push_back(impact);
}

void PhysicsWorld::GatherContacts() {
    // Pairs that began during the step carry the velocities from before the impact.
    std::map<std::pair<uint32_t, uint32_t>, const Box2DHooks::Impact*> impacts;
    // The map points into begun, which must not change until the loop below is done. If several
    // fixtures of one pair began touching, the last one recorded supplies the velocity.
    for (const auto& impact : hooks_->begun)
        if (!impact.trigger) impacts[{impact.a->serial_, impact.b->serial_}] = &impact;

    for (b2Contact* c = b2world_->GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so being in the list does
        // not yet mean touching.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) continue;
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (trigger) {
            contacts_->Touch(*a, a->serial_, *b, b->serial_, true, false);
            continue;
        }
        ContactTracker::SolidData data = SolidDataOf(*c);
        // The solver has already changed the bodies' velocities: a ball that landed at speed 10
        // without bouncing would show about 0 here. The recorded value keeps the 10.
        if (auto it = impacts.find({a->serial_, b->serial_}); it != impacts.end())
            data.relativeVelocity = it->second->data.relativeVelocity;
        contacts_->Touch(*a, a->serial_, *b, b->serial_, false, false, &data);
    }
    // A fast body may touch and leave again within one step: it still enters (and exits next step).
    for (const auto& impact : hooks_->begun)
        if (!contacts_->TouchedThisStep(impact.a->serial_, impact.b->serial_, impact.trigger))
            contacts_->Touch(*impact.a, impact.a->serial_, *impact.b, impact.b->serial_, impact.trigger, false,
                             impact.trigger ? nullptr : &impact.data);
    // Impacts left here would be reported again after the next step.
    hooks_->begun.clear();
}

// Box2D makes contacts only for pairs with a dynamic body. This finds trigger overlaps between the
// others, and OverlapPass has already skipped dynamic bodies on the self side.
void PhysicsWorld::TestOwnPair(Collider2D& self, b2Fixture& f, int child, b2Fixture& other, int otherChild) {
    if (other.GetBody() == f.GetBody() || other.GetBody()->GetType() == b2_dynamicBody) return;
    if (!f.IsSensor() && !other.IsSensor()) return;
    Collider2D* oc = ColliderOf(&other);
    // Colliders with several fixtures or children come here repeatedly; after the first overlap
    // the costly shape test is skipped.
    if (!oc || contacts_->TouchedThisStep(self.serial_, oc->serial_, true)) return;
    // These pairs never pass through ShouldCollide, so the layer and group rules are applied here.
    if (!MayTouch(self, *oc)) return;
    // The tree queries compare only boxes, so the shapes themselves must be tested. The last
    // argument of Touch is true for contacts found by this pass and false for Box2D's own.
    if (ShapesOverlap(f.GetShape(), child, f.GetBody()->GetTransform(), other.GetShape(), otherChild,
                      other.GetBody()->GetTransform()))
        contacts_->Touch(self, self.serial_, *oc, oc->serial_, true, true);
}

void PhysicsWorld::OverlapPass() {
    // A moved trigger looks at every fixture; a moved solid collider only at the triggers.
    struct Everything {
        const b2BroadPhase* broadPhase;
        PhysicsWorld* world;
        Collider2D* self;
        b2Fixture* fixture;
        int child;
        bool QueryCallback(int32 proxyId) {
            // The broad phase stores a b2FixtureProxy for each child shape, while the trigger tree
            // below stores the fixture itself.
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            world->TestOwnPair(*self, *fixture, child, *proxy->fixture, proxy->childIndex);
            return true;
        }
    };
    struct Triggers {
        const b2DynamicTree* tree;
        PhysicsWorld* world;
        Collider2D* self;
        b2Fixture* fixture;
        int child;
        bool QueryCallback(int32 proxyId) {
            // The trigger tree has one proxy for each fixture, made from child 0, hence the fixed
            // index.
            world->TestOwnPair(*self, *fixture, child, *static_cast<b2Fixture*>(tree->GetUserData(proxyId)), 0);
            return true;
        }
    };
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    // Only what moved can have begun or ended an overlap.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& b = *bodies_[i];
        if (!b.moved || !b.body || b.body->GetType() == b2_dynamicBody) continue;
        for (Collider2D* c : b.colliders)
            for (b2Fixture* f : c->fixtures_)
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    // Two solid fixtures are of no interest to TestOwnPair, so a solid one can
                    // search the smaller trigger tree.
                    if (f->IsSensor()) {
                        Everything q{&broadPhase, this, c, f, child};
                        broadPhase.Query(&q, f->GetAABB(child));
                    } else {
                        Triggers q{triggerTree_.get(), this, c, f, child};
                        triggerTree_->Query(&q, f->GetAABB(child));
                    }
                }
    }
    // Pairs in which neither body moved were not tested again, so their contacts are carried over.
    // This must come before the moved flags are cleared.
    contacts_->KeepOwnContacts([](const Collider2D& a, const Collider2D& b) {
        return a.body_ && b.body_ && !a.body_->moved && !b.body_->moved;
    });
    for (auto& b : bodies_) b->moved = false;
}

// Gives the nearest rigidbody at or above the collider's object, or the root object if there is
// none. A wheel without a rigidbody under a car that has one shares the car's group; with its own
// it forms another. The pointer serves only for comparison.
const void* PhysicsWorld::GroupOf(const Collider2D& c) const {
    for (const Transform* t = &c.gameObject()->transform;; t = t->parent()) {
        if (auto it = byObject_.find(t->gameObject()); it != byObject_.end() && it->second->rigidbody)
            return it->second->rigidbody;
        if (!t->parent()) return t->gameObject();
    }
}

// Colliders of one group never touch each other. The layer test comes first because it avoids two
// walks up the hierarchy.
bool PhysicsWorld::MayTouch(const Collider2D& a, const Collider2D& b) const {
    const int la = a.gameObject()->layer, lb = b.gameObject()->layer;
    if (GetIgnoreLayerCollision(la, lb)) return false;
    return GroupOf(a) != GroupOf(b);
}

}  // namespace engine
