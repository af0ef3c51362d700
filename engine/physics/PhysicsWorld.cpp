#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactHooks.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/Rigidbody2D.h"

// The physics world is spread over one file a concept: this one sets it up and runs the fixed step;
// PhysicsMembership.cpp keeps the bodies, PhysicsBodySync.cpp moves changes in and out of Box2D,
// PhysicsContacts.cpp finds and reports contacts, PhysicsQueries.cpp answers ray casts and overlaps.

namespace engine {

using namespace b2interop;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The physics of the world that ran last on this thread: Physics2D's calls ask for it many times a frame, and
// looking a system up by its type compares type names.
struct CurrentPhysics {
    const World* world = nullptr;
    PhysicsWorld* physics = nullptr;
};
thread_local CurrentPhysics current;

}  // namespace

// --- set-up --------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      hooks_(std::make_unique<Box2DHooks>(*this)),
      contacts_(std::make_unique<ContactTracker>()),
      b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      queryTrees_(std::make_unique<b2DynamicTree[]>(Layers::kCount)),
      triggerTree_(std::make_unique<b2DynamicTree>()),
      queryGrid_(std::make_unique<QueryGrid>()) {
    b2world_->SetContactFilter(hooks_.get());
    b2world_->SetContactListener(hooks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    if (current.physics == this) current = {};
    // Components that outlive the physics world forget it.
    for (auto& b : bodies_) {
        for (Collider2D* c : b->colliders) {
            c->physics_ = nullptr;
            c->body_ = nullptr;
            c->fixtures_.clear();
        }
        if (b->rigidbody) {
            b->rigidbody->physics_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) return *p;
    return world.AddSystem<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (current.world != w) current = {w, &Of(*w)};
    return current.physics;
}

void PhysicsWorld::SetGravity(Vec2 g) {
    if (Finite(g)) b2world_->SetGravity(B2(g));
}
Vec2 PhysicsWorld::gravity() const { return V2(b2world_->GetGravity()); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
    auto set = [&](int x, int y) {
        if (ignore) ignoredLayers_[static_cast<size_t>(x)] |= 1u << y;
        else ignoredLayers_[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    for (auto& body : bodies_) body->moved = true;  // unmoved pairs are looked at again
    // Existing Box2D contacts between the two layers are filtered again.
    for (b2Body* body = b2world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
    return (ignoredLayers_[static_cast<size_t>(a)] >> b) & 1u;
}

// --- the fixed step ----------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    SyncAll();
    for (size_t i = 0; i < bodies_.size(); ++i) ApplyRigidbody(*bodies_[i], dt);
    hooks_->begun.clear();
    b2world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i]);
    contacts_->BeginStep();
    GatherContacts();
    OverlapPass();
    contacts_->EndStep();
}

void PhysicsWorld::BeforeSceneUnload() {
    // The scene's colliders go without exit hooks; contacts among surviving objects stay.
    contacts_->Drop([](const Collider2D& c) { return !c.gameObject() || !c.gameObject()->persistent(); });
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return a.serial_ && b.serial_ && contacts_->IsTouching(a.serial_, b.serial_);
}

}  // namespace engine
