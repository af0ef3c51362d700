#pragma once
// Box2D's callbacks into the physics world: which pairs may touch, and the velocities of the moment
// contacts begin.
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsWorld::Box2DHooks : public b2ContactFilter, public b2ContactListener {
public:
    explicit Box2DHooks(PhysicsWorld& owner) : owner_(owner) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

    struct Impact {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        ContactTracker::SolidData data;
    };
    std::vector<Impact> begun;  // during the latest step

private:
    PhysicsWorld& owner_;
};

}  // namespace engine
