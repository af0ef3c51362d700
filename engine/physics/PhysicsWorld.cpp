#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Polygons.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Everything the physics world keeps about one object with colliders or a rigid body.
struct PhysicsBody {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    size_t index = 0;  // place in PhysicsWorld::bodies_

    // The transform as last pushed into (or written back from) Box2D.
    bool root = true;
    Vec3 localPosition{}, localEuler{}, localScale{};
    Affine2D placement;
    Vec2 position{};
    float angle = 0;       // radians: the direction of the object's local x axis
    Mat2 shape;            // what is left of the placement after the body's rotation (scale, mirroring)
    float turnSign = 1;    // -1 when a half turn about the vertical axis makes z turns run backwards
    bool moved = true;     // since the latest overlap pass
    int layer = -1;        // the object's layer at the last sync: a new layer may make or end contacts
    bool massDirty = false;
    bool moveTargetActive = false;
    b2Vec2 velocityBeforeMove{};
};

namespace {

constexpr float kOverlapTolerance = 1e-5f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D moves a body at most b2_maxTranslation (2 units) a step; farther moves are jumps.
constexpr float kMaxMoveBySpeed = 0.9f * b2_maxTranslation;
// Ray hits farther than this are measured a second time over a short segment.
constexpr float kPreciseLength = 64;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType B2Type(const Rigidbody2D* rb) {
    if (!rb) return b2_staticBody;
    switch (rb->bodyType) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// Position, body angle and the remaining linear map for a placement.
void Pose(const Affine2D& p, Vec2& position, float& angle, Mat2& shape) {
    position = p.translation;
    const Vec2 axis{p.linear.a, p.linear.c};
    angle = axis.SqrLength() > 1e-12f ? std::atan2(axis.y, axis.x) : 0.0f;
    shape = angle == 0.0f ? p.linear : Mat2::Rotation(-angle) * p.linear;
}

float TurnSign(const Transform& t) {
    if (!t.parent() && t.localEulerAngles.x == 0 && t.localEulerAngles.y == 0) return 1;
    const Mat3 r = t.rotation();
    return r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0 ? -1.0f : 1.0f;
}

// Exact overlap of two shapes: Box2D's own test pads polygons by their skin radius, which would make
// shapes 0.02 apart count as touching.
bool ShapesOverlap(const b2Shape* a, int childA, const b2Transform& xfA, const b2Shape* b, int childB,
                   const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(a, childA);
    in.proxyB.Set(b, childB);
    if (a->GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0;
    if (b->GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0;
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kOverlapTolerance;
}

bool AabbContains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

std::string Describe(const Collider2D& c) {
    const std::string type = c.TypeName().empty() ? std::string("collider") : c.TypeName();
    return type + " on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "'";
}

ContactTracker::SolidData SolidDataOf(b2Contact& contact) {
    ContactTracker::SolidData d;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    d.count = std::clamp(contact.GetManifold()->pointCount, 0, 2);
    for (int i = 0; i < d.count; ++i)
        d.points[static_cast<size_t>(i)] = {V2(wm.points[i]), V2(wm.normal), wm.separations[i]};
    d.relativeVelocity = V2(contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                            contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    return d;
}

}  // namespace

// Box2D's callbacks: which pairs may touch, and the velocities of the moment contacts begin.
class PhysicsWorld::Box2DHooks : public b2ContactFilter, public b2ContactListener {
public:
    explicit Box2DHooks(PhysicsWorld& owner) : owner_(owner) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca && cb && owner_.MayTouch(*ca, *cb);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        Impact impact{a, b, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), {}};
        if (!impact.trigger) impact.data = SolidDataOf(*contact);
        begun.push_back(impact);
    }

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

// --- set-up --------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      hooks_(std::make_unique<Box2DHooks>(*this)),
      contacts_(std::make_unique<ContactTracker>()),
      b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      queryTrees_(std::make_unique<b2DynamicTree[]>(Layers::kCount)),
      triggerTree_(std::make_unique<b2DynamicTree>()) {
    b2world_->SetContactFilter(hooks_.get());
    b2world_->SetContactListener(hooks_.get());
}

PhysicsWorld::~PhysicsWorld() {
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
    return w ? &Of(*w) : nullptr;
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

// --- membership ------------------------------------------------------------------------------------------------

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

void PhysicsWorld::ForgetIfEmpty(PhysicsBody& b) {
    if (!b.colliders.empty() || b.rigidbody) return;
    if (b.body) b2world_->DestroyBody(b.body);
    byObject_.erase(b.object);
    const size_t index = b.index;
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
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.builtOutline_.clear();
    c.fixtures_.clear();
    c.reportedUnusable_ = false;
    b.colliders.push_back(&c);
    b.moved = true;
    lastSyncFrame_ = -1;  // the next query builds it
}

void PhysicsWorld::Remove(Collider2D& c, bool endContacts) {
    if (c.physics_ != this) return;
    PhysicsBody& b = *c.body_;
    DestroyFixtures(c);
    std::erase(b.colliders, &c);
    c.physics_ = nullptr;
    c.body_ = nullptr;
    b.moved = true;
    b.massDirty = true;
    ForgetIfEmpty(b);
    // Exit hooks last: they may enable, disable or move anything.
    contacts_->Forget(c, endContacts);
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.physics_ || !rb.gameObject()) return;
    PhysicsBody& b = BodyFor(*rb.gameObject());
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
    if (b.body) ApplyRigidbody(b, 0);
    ForgetIfEmpty(b);
}

b2Body* PhysicsWorld::BodyOf(Rigidbody2D& rb) {
    if (rb.physics_ != this || !rb.body_) return nullptr;
    if (!rb.body_->body) Sync(*rb.body_);
    return rb.body_->body;
}

// --- pushing changes into Box2D --------------------------------------------------------------------------------

void PhysicsWorld::CreateBox2DBody(PhysicsBody& b, const Affine2D& placement) {
    Pose(placement, b.position, b.angle, b.shape);
    if (!Finite(b.position) || !std::isfinite(b.angle)) {
        // Box2D refuses such a body outright; it waits at the origin until its transform is sane again.
        Log::Warning("'" + b.object->name + "' has a position or rotation that is not a number");
        b.position = {0, 0};
        b.angle = 0;
    }
    b2BodyDef def;
    def.type = B2Type(b.rigidbody);
    def.position = B2(b.position);
    def.angle = b.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    if (const Rigidbody2D* rb = b.rigidbody) {
        def.allowSleep = rb->sleepMode != RigidbodySleepMode2D::NeverSleep;
        def.awake = rb->sleepMode != RigidbodySleepMode2D::StartAsleep;
    }
    b.body = b2world_->CreateBody(&def);
    if (b.rigidbody) {
        b.rigidbody->applied_.valid = false;
        ApplyRigidbody(b, 0);
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    RemoveQueryProxies(c);
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
}

void PhysicsWorld::AddQueryProxies(Collider2D& c) {
    if (c.builtTrigger_)
        for (b2Fixture* f : c.fixtures_) c.triggerProxies_.push_back(triggerTree_->CreateProxy(f->GetAABB(0), f));
    const int layer = c.gameObject()->layer;
    if (layer < 0 || layer >= Layers::kCount) return;
    b2DynamicTree& tree = queryTrees_[static_cast<size_t>(layer)];
    c.queryLayer_ = layer;
    for (b2Fixture* f : c.fixtures_) c.queryProxies_.push_back(tree.CreateProxy(f->GetAABB(0), f));
    queryProxyCount_[static_cast<size_t>(layer)] += static_cast<int>(c.fixtures_.size());
    if (queryProxyCount_[static_cast<size_t>(layer)] > 0) occupiedLayers_ |= 1u << layer;
}

void PhysicsWorld::RemoveQueryProxies(Collider2D& c) {
    for (int proxy : c.triggerProxies_) triggerTree_->DestroyProxy(proxy);
    c.triggerProxies_.clear();
    if (c.queryLayer_ < 0) return;
    const size_t layer = static_cast<size_t>(c.queryLayer_);
    for (int proxy : c.queryProxies_) queryTrees_[layer].DestroyProxy(proxy);
    queryProxyCount_[layer] -= static_cast<int>(c.queryProxies_.size());
    if (queryProxyCount_[layer] <= 0) occupiedLayers_ &= ~(1u << layer);
    c.queryProxies_.clear();
    c.queryLayer_ = -1;
}

void PhysicsWorld::MoveQueryProxies(PhysicsBody& b) {
    for (Collider2D* c : b.colliders) {
        for (size_t i = 0; i < c->triggerProxies_.size(); ++i)
            triggerTree_->MoveProxy(c->triggerProxies_[i], c->fixtures_[i]->GetAABB(0), {0, 0});
        if (c->queryLayer_ < 0) continue;
        b2DynamicTree& tree = queryTrees_[static_cast<size_t>(c->queryLayer_)];
        for (size_t i = 0; i < c->fixtures_.size(); ++i)
            tree.MoveProxy(c->queryProxies_[i], c->fixtures_[i]->GetAABB(0), {0, 0});
    }
}

void PhysicsWorld::RebuildFixtures(PhysicsBody& b, Collider2D& c) {
    DestroyFixtures(c);
    c.builtOutline_ = scratch_;
    c.builtTrigger_ = c.isTrigger;
    c.builtFriction_ = c.friction;
    c.builtBounciness_ = c.bounciness;
    b.moved = true;
    b.massDirty = true;

    std::vector<Vec2> outline;
    outline.reserve(scratch_.size());
    for (Vec2 v : scratch_) outline.push_back(b.shape * v);

    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    auto unusable = [&](const std::string& problem) {
        if (c.reportedUnusable_) return;
        c.reportedUnusable_ = true;
        Log::Warning(Describe(c) + ": " + problem + "; it takes no part in physics until its shape changes");
    };

    if (c.closed()) {
        std::string problem;
        const auto pieces = polygons::ConvexPieces(outline, problem);
        if (pieces.empty()) {
            unusable(problem);
            return;
        }
        for (const auto& piece : pieces) {
            b2Vec2 vertices[polygons::kMaxPieceVertices];
            for (size_t i = 0; i < piece.size(); ++i) vertices[i] = B2(piece[i]);
            b2PolygonShape shape;
            shape.Set(vertices, static_cast<int32>(piece.size()));
            def.shape = &shape;
            c.fixtures_.push_back(b.body->CreateFixture(&def));
        }
        AddQueryProxies(c);
    } else {
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            if (!polygons::WithinReach(outline[i]) || !polygons::WithinReach(outline[i + 1]) ||
                Vec2::Distance(outline[i], outline[i + 1]) < 1e-4f)
                continue;
            b2EdgeShape shape;
            shape.SetTwoSided(B2(outline[i]), B2(outline[i + 1]));
            def.shape = &shape;
            c.fixtures_.push_back(b.body->CreateFixture(&def));
        }
        if (c.fixtures_.empty()) unusable("it needs at least two distinct points");
        AddQueryProxies(c);
    }
}

void PhysicsWorld::ApplyMass(PhysicsBody& b) {
    b.massDirty = false;
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float given = b.rigidbody ? b.rigidbody->mass : 1.0f;
    const float mass = std::isfinite(given) && given > 1e-4f ? given : (std::isfinite(given) ? 1e-4f : 1.0f);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.I = 0;
        md.center = {0, 0};
    }
    md.mass = mass;
    b.body->SetMassData(&md);
}

void PhysicsWorld::Sync(PhysicsBody& b) {
    const Transform& t = b.object->transform;
    bool changed = !b.body;
    if (!changed) {
        if (!t.parent())
            changed = !b.root || t.localPosition != b.localPosition || t.localEulerAngles != b.localEuler ||
                      t.localScale != b.localScale;
        else
            changed = true;  // checked against the world placement below
    }
    if (changed) {
        const Affine2D placement = WorldAffineOf(t);
        if (!b.body) {
            CreateBox2DBody(b, placement);
            b.turnSign = TurnSign(t);
        } else if (t.parent() && b.root == false && placement.translation == b.placement.translation &&
                   placement.linear.NearlyEquals(b.placement.linear, 0)) {
            changed = false;
        } else {
            Vec2 position;
            float angle;
            Mat2 shape;
            Pose(placement, position, angle, shape);
            if (!shape.NearlyEquals(b.shape)) {
                b.shape = shape;
                for (Collider2D* c : b.colliders) c->builtOutline_.clear();  // rebuilt below
            }
            if (position != b.position || angle != b.angle) {
                b.position = position;
                b.angle = angle;
                if (Finite(position) && std::isfinite(angle)) {
                    b.body->SetTransform(B2(position), angle);
                    MoveQueryProxies(b);
                }
            }
            b.turnSign = TurnSign(t);
            b.moved = true;
        }
        b.root = !t.parent();
        b.localPosition = t.localPosition;
        b.localEuler = t.localEulerAngles;
        b.localScale = t.localScale;
        b.placement = placement;
    }
    if (b.object->layer != b.layer) {
        b.layer = b.object->layer;
        b.moved = true;
        for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        for (Collider2D* c : b.colliders) {
            RemoveQueryProxies(*c);
            AddQueryProxies(*c);
        }
    }
    for (Collider2D* c : b.colliders) {
        scratch_.clear();
        c->LocalOutline(scratch_);
        if (scratch_ != c->builtOutline_ || (c->fixtures_.empty() && !c->reportedUnusable_)) {
            RebuildFixtures(b, *c);
            continue;
        }
        if (c->isTrigger != c->builtTrigger_) {
            c->builtTrigger_ = c->isTrigger;
            for (b2Fixture* f : c->fixtures_) f->SetSensor(c->isTrigger);
            RemoveQueryProxies(*c);
            AddQueryProxies(*c);
            b.moved = true;
        }
        if (c->friction != c->builtFriction_ || c->bounciness != c->builtBounciness_) {
            c->builtFriction_ = c->friction;
            c->builtBounciness_ = c->bounciness;
            for (b2Fixture* f : c->fixtures_) {
                f->SetFriction(c->friction);
                f->SetRestitution(c->bounciness);
            }
        }
    }
    if (b.massDirty) ApplyMass(b);
    if (b.moved) GrowExtent(*b.body);
}

void PhysicsWorld::ApplyRigidbody(PhysicsBody& b, float dt) {
    if (!b.body) return;
    Rigidbody2D* rb = b.rigidbody;
    const b2BodyType type = B2Type(rb);
    if (b.body->GetType() != type) {
        b.body->SetType(type);
        b.massDirty = true;
        b.moved = true;
    }
    if (!rb) {
        if (b.massDirty) ApplyMass(b);
        return;
    }
    auto& a = rb->applied_;
    auto sane = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    if (!a.valid || a.gravityScale != rb->gravityScale) b.body->SetGravityScale(sane(rb->gravityScale, 1));
    if (!a.valid || a.drag != rb->drag) b.body->SetLinearDamping(std::max(0.0f, sane(rb->drag, 0)));
    if (!a.valid || a.angularDrag != rb->angularDrag) b.body->SetAngularDamping(std::max(0.0f, sane(rb->angularDrag, 0)));
    if (!a.valid || a.constraints != rb->constraints) b.body->SetFixedRotation(rb->freezeRotation());
    if (!a.valid || a.collisionDetectionMode != rb->collisionDetectionMode)
        b.body->SetBullet(rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous);
    if (!a.valid || a.mass != rb->mass || a.bodyType != rb->bodyType) b.massDirty = true;
    if (type != b2_staticBody) {
        if ((!a.valid || rb->velocity != a.velocity) && Finite(rb->velocity))
            b.body->SetLinearVelocity(B2(rb->velocity));
        if ((!a.valid || rb->angularVelocity != a.angularVelocity) && std::isfinite(rb->angularVelocity))
            b.body->SetAngularVelocity(rb->angularVelocity * math::Deg2Rad);
        if (rb->pendingForce_ != Vec2{} && Finite(rb->pendingForce_)) b.body->ApplyForceToCenter(B2(rb->pendingForce_), true);
        if (rb->pendingTorque_ != 0 && std::isfinite(rb->pendingTorque_)) b.body->ApplyTorque(rb->pendingTorque_, true);
        if (rb->hasMoveTarget_ && dt > 0 && Finite(rb->moveTarget_)) {
            // Reach the target during this step with a velocity, so that what lies in the way is pushed;
            // a target too far for one step is jumped to. The body's own velocity is back after the step.
            const Vec2 delta = rb->moveTarget_ - V2(b.body->GetPosition());
            b.velocityBeforeMove = b.body->GetLinearVelocity();
            b.moveTargetActive = true;
            if (delta.Length() < kMaxMoveBySpeed) {
                b.body->SetLinearVelocity(B2(delta / dt));
            } else {
                b.body->SetTransform(B2(rb->moveTarget_), b.body->GetAngle());
                b.body->SetLinearVelocity({0, 0});
            }
            b.body->SetAwake(true);
        }
        if (rb->sleepRequested_) b.body->SetAwake(false);
    }
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
    rb->hasMoveTarget_ = false;
    rb->sleepRequested_ = false;
    a.valid = true;
    a.bodyType = rb->bodyType;
    a.velocity = rb->velocity;
    a.angularVelocity = rb->angularVelocity;
    a.mass = rb->mass;
    a.gravityScale = rb->gravityScale;
    a.drag = rb->drag;
    a.angularDrag = rb->angularDrag;
    a.constraints = rb->constraints;
    a.collisionDetectionMode = rb->collisionDetectionMode;
    if (b.massDirty) ApplyMass(b);
}

void PhysicsWorld::WriteBack(PhysicsBody& b) {
    Rigidbody2D* rb = b.rigidbody;
    if (!b.body || !rb || b.body->GetType() == b2_staticBody) return;
    if (b.moveTargetActive) {
        b.body->SetLinearVelocity(b.velocityBeforeMove);
        b.moveTargetActive = false;
    }
    b2Vec2 p = b.body->GetPosition();
    b2Vec2 v = b.body->GetLinearVelocity();
    const bool freezeX = rb->constraints.Has(RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = rb->constraints.Has(RigidbodyConstraints2D::FreezePositionY);
    if ((freezeX && p.x != b.position.x) || (freezeY && p.y != b.position.y)) {
        if (freezeX) p.x = b.position.x, v.x = 0;
        if (freezeY) p.y = b.position.y, v.y = 0;
        b.body->SetTransform(p, b.body->GetAngle());
        b.body->SetLinearVelocity(v);
    }
    const float angle = b.body->GetAngle();
    if (V2(p) != b.position || angle != b.angle) {
        Transform& t = b.object->transform;
        const float z = t.position().z;
        t.SetPosition({p.x, p.y, z});
        if (angle != b.angle) t.localEulerAngles.z += (angle - b.angle) * math::Rad2Deg * b.turnSign;
        b.position = V2(p);
        b.angle = angle;
        b.root = !t.parent();
        b.localPosition = t.localPosition;
        b.localEuler = t.localEulerAngles;
        b.localScale = t.localScale;
        if (t.parent()) b.placement = WorldAffineOf(t);
        b.moved = true;
        MoveQueryProxies(b);
        GrowExtent(*b.body);
    }
    rb->velocity = V2(b.body->GetLinearVelocity());
    rb->angularVelocity = b.body->GetAngularVelocity() * math::Rad2Deg;
    rb->applied_.velocity = rb->velocity;
    rb->applied_.angularVelocity = rb->angularVelocity;
}

void PhysicsWorld::GrowExtent(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            const b2AABB& box = f->GetAABB(i);
            if (!hasExtent_) {
                extentMin_ = V2(box.lowerBound);
                extentMax_ = V2(box.upperBound);
                hasExtent_ = true;
            }
            extentMin_ = {std::min(extentMin_.x, box.lowerBound.x), std::min(extentMin_.y, box.lowerBound.y)};
            extentMax_ = {std::max(extentMax_.x, box.upperBound.x), std::max(extentMax_.y, box.upperBound.y)};
            extentSpan_ = std::max(extentMax_.x - extentMin_.x, extentMax_.y - extentMin_.y);
        }
}

void PhysicsWorld::SyncAll() {
    lastSyncFrame_ = world_.time().frameCount;
    // A sync may remove nothing, but hooks never run inside it, so the list is stable.
    for (size_t i = 0; i < bodies_.size(); ++i) Sync(*bodies_[i]);
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

void PhysicsWorld::PrepareQueries() {
    if (autoSyncTransforms || lastSyncFrame_ != world_.time().frameCount) SyncAll();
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

void PhysicsWorld::GatherContacts() {
    // Pairs that began during the step carry the velocities from before the impact.
    std::map<std::pair<uint32_t, uint32_t>, const Box2DHooks::Impact*> impacts;
    for (const auto& impact : hooks_->begun)
        if (!impact.trigger) impacts[{impact.a->serial_, impact.b->serial_}] = &impact;

    for (b2Contact* c = b2world_->GetContactList(); c; c = c->GetNext()) {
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
        if (auto it = impacts.find({a->serial_, b->serial_}); it != impacts.end())
            data.relativeVelocity = it->second->data.relativeVelocity;
        contacts_->Touch(*a, a->serial_, *b, b->serial_, false, false, &data);
    }
    // A fast body may touch and leave again within one step: it still enters (and exits next step).
    for (const auto& impact : hooks_->begun)
        if (!contacts_->TouchedThisStep(impact.a->serial_, impact.b->serial_, impact.trigger))
            contacts_->Touch(*impact.a, impact.a->serial_, *impact.b, impact.b->serial_, impact.trigger, false,
                             impact.trigger ? nullptr : &impact.data);
    hooks_->begun.clear();
}

void PhysicsWorld::TestOwnPair(Collider2D& self, b2Fixture& f, int child, b2Fixture& other, int otherChild) {
    if (other.GetBody() == f.GetBody() || other.GetBody()->GetType() == b2_dynamicBody) return;
    if (!f.IsSensor() && !other.IsSensor()) return;
    Collider2D* oc = ColliderOf(&other);
    if (!oc || contacts_->TouchedThisStep(self.serial_, oc->serial_, true)) return;
    if (!MayTouch(self, *oc)) return;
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
                    if (f->IsSensor()) {
                        Everything q{&broadPhase, this, c, f, child};
                        broadPhase.Query(&q, f->GetAABB(child));
                    } else {
                        Triggers q{triggerTree_.get(), this, c, f, child};
                        triggerTree_->Query(&q, f->GetAABB(child));
                    }
                }
    }
    contacts_->KeepOwnContacts([](const Collider2D& a, const Collider2D& b) {
        return a.body_ && b.body_ && !a.body_->moved && !b.body_->moved;
    });
    for (auto& b : bodies_) b->moved = false;
}

const void* PhysicsWorld::GroupOf(const Collider2D& c) const {
    for (const Transform* t = &c.gameObject()->transform;; t = t->parent()) {
        if (auto it = byObject_.find(t->gameObject()); it != byObject_.end() && it->second->rigidbody)
            return it->second->rigidbody;
        if (!t->parent()) return t->gameObject();
    }
}

bool PhysicsWorld::MayTouch(const Collider2D& a, const Collider2D& b) const {
    const int la = a.gameObject()->layer, lb = b.gameObject()->layer;
    if (GetIgnoreLayerCollision(la, lb)) return false;
    return GroupOf(a) != GroupOf(b);
}

void PhysicsWorld::BeforeSceneUnload() {
    // The scene's colliders go without exit hooks; contacts among surviving objects stay.
    contacts_->Drop([](const Collider2D& c) { return !c.gameObject() || !c.gameObject()->persistent(); });
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return a.serial_ && b.serial_ && contacts_->IsTouching(a.serial_, b.serial_);
}

// --- queries -------------------------------------------------------------------------------------------------------

float PhysicsWorld::ExitDistance(Vec2 origin, Vec2 dir) const {
    float exit = std::numeric_limits<float>::infinity();
    auto axis = [&](float o, float d, float lo, float hi) {
        if (d > 1e-12f) exit = std::min(exit, (hi - o) / d);
        else if (d < -1e-12f) exit = std::min(exit, (lo - o) / d);
    };
    axis(origin.x, dir.x, extentMin_.x, extentMax_.x);
    axis(origin.y, dir.y, extentMin_.y, extentMax_.y);
    return std::max(0.0f, exit);
}

bool PhysicsWorld::PassesQueryFilter(const b2Fixture& f) const { return queriesHitTriggers || !f.IsSensor(); }

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseSetting ? queriesHitTriggers : triggers == QueryTriggers::Hit;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
    RaycastHit2D hit;
    const float length = direction.Length();
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || std::isnan(distance)) return hit;
    PrepareQueries();
    const uint32_t layers = mask.bits & occupiedLayers_ & ~(1u << Layers::kIgnoreRaycast);
    if (!layers || !hasExtent_) return hit;
    const Vec2 dir = direction / length;

    // Rays are cut where they leave the box around every shape: Box2D measures along the segment in floats,
    // and a shorter segment meets fewer nodes of the tree.
    float castLength = std::max(0.0f, distance);
    if (castLength > extentSpan_) castLength = std::min(castLength, ExitDistance(origin, dir) + 1.0f);

    // One walk through each tree does both: a shape around the origin ends the cast at distance 0, any
    // other shape is cast against and shortens the ray. Shapes around the origin are always visited, since
    // the origin lies on every shortened ray.
    struct Cast {
        const b2DynamicTree* tree;
        bool hitTriggers;
        b2Vec2 origin;
        b2Fixture* fixture = nullptr;
        bool inside = false;
        float fraction = 1;
        b2Vec2 normal{0, 0};
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if (!hitTriggers && f->IsSensor()) return -1;
            if (AabbContains(f->GetAABB(0), origin) && f->TestPoint(origin)) {
                fixture = f;
                inside = true;
                return 0;
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, 0)) return -1;
            fixture = f;
            fraction = out.fraction;
            normal = out.normal;
            return out.fraction;
        }
        bool QueryCallback(int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if ((!hitTriggers && f->IsSensor()) || !f->TestPoint(origin)) return true;
            fixture = f;
            inside = true;
            return false;
        }
    };
    Cast cast{nullptr, HitsTriggers(triggers), B2(origin)};
    b2RayCastInput input;
    input.p1 = B2(origin);
    input.p2 = B2(origin + dir * castLength);
    b2AABB point;
    point.lowerBound = point.upperBound = B2(origin);
    // Box2D needs a segment of some length in floats; far from the origin a very short ray has none.
    const bool segment = castLength > 0 && (input.p2 - input.p1).LengthSquared() > 0;
    for (uint32_t bits = layers; bits && !cast.inside; bits &= bits - 1) {
        cast.tree = &queryTrees_[static_cast<size_t>(std::countr_zero(bits))];
        if (segment) {
            input.maxFraction = cast.fraction;  // what an earlier layer hit
            cast.tree->RayCast(&cast, input);
        } else {
            cast.tree->Query(&cast, point);
        }
    }
    if (!cast.fixture) return hit;
    hit.collider = ColliderOf(cast.fixture);
    if (cast.inside) {
        hit.point = origin;
        hit.normal = -dir;
        hit.distance = 0;
    } else {
        hit.distance = cast.fraction * castLength;
        hit.normal = V2(cast.normal);
        if (castLength > kPreciseLength) {
            // Over a long segment the fraction loses digits: measure again over a short one around the hit.
            const float start = std::max(0.0f, hit.distance - 1), end = hit.distance + 1;
            b2RayCastInput near;
            near.p1 = B2(origin + dir * start);
            near.p2 = B2(origin + dir * end);
            near.maxFraction = 1;
            b2RayCastOutput out;
            if ((near.p2 - near.p1).LengthSquared() > 0 && cast.fixture->RayCast(&out, near, 0))
                hit.distance = start + out.fraction * (end - start);
        }
        hit.point = origin + dir * hit.distance;
    }
    hit.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0.0f;
    return hit;
}

void PhysicsWorld::SortBySerial(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
}

template <class Shape>
int PhysicsWorld::OverlapShape(const Shape& shape, LayerMask mask, std::vector<Collider2D*>* all, Collider2D** first) {
    PrepareQueries();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    struct Query {
        const b2DynamicTree* tree;
        const PhysicsWorld* world;
        const b2Shape* shape;
        b2Transform identity;
        std::vector<Collider2D*> found;
        bool QueryCallback(int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if (!world->PassesQueryFilter(*f)) return true;
            Collider2D* c = ColliderOf(f);
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            if (ShapesOverlap(shape, 0, identity, f->GetShape(), 0, f->GetBody()->GetTransform())) found.push_back(c);
            return true;
        }
    };
    Query q{nullptr, this, &shape, identity, {}};
    for (uint32_t bits = mask.bits & occupiedLayers_; bits; bits &= bits - 1) {
        q.tree = &queryTrees_[static_cast<size_t>(std::countr_zero(bits))];
        q.tree->Query(&q, box);
    }
    SortBySerial(q.found);
    if (first) *first = q.found.empty() ? nullptr : q.found.front();
    if (all) *all = q.found;
    return static_cast<int>(q.found.size());
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> found;
    OverlapPointAll(point, mask, found);
    return found.empty() ? nullptr : found.front();
}

int PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results) {
    results.clear();
    if (!Finite(point)) return 0;
    PrepareQueries();
    struct Query {
        const b2DynamicTree* tree;
        const PhysicsWorld* world;
        b2Vec2 point;
        std::vector<Collider2D*>* found;
        bool QueryCallback(int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if (!world->PassesQueryFilter(*f) || !f->TestPoint(point)) return true;
            Collider2D* c = ColliderOf(f);
            if (std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
            return true;
        }
    };
    Query q{nullptr, this, B2(point), &results};
    b2AABB box;
    box.lowerBound = box.upperBound = B2(point);
    for (uint32_t bits = mask.bits & occupiedLayers_; bits; bits &= bits - 1) {
        q.tree = &queryTrees_[static_cast<size_t>(std::countr_zero(bits))];
        q.tree->Query(&q, box);
    }
    SortBySerial(results);
    return static_cast<int>(results.size());
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    std::vector<Collider2D*> found;
    OverlapBoxAll(center, size, angleDegrees, mask, found);
    return found.empty() ? nullptr : found.front();
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                std::vector<Collider2D*>& results) {
    results.clear();
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (!Finite(center) || !Finite(half) || !std::isfinite(angleDegrees)) return 0;
    if (half.x < 1e-4f || half.y < 1e-4f) return OverlapPointAll(center, mask, results);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, B2(center), angleDegrees * math::Deg2Rad);
    return OverlapShape(box, mask, &results, nullptr);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> found;
    OverlapCircleAll(center, radius, mask, found);
    return found.empty() ? nullptr : found.front();
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
    results.clear();
    if (!Finite(center) || !std::isfinite(radius)) return 0;
    if (radius <= 0) return OverlapPointAll(center, mask, results);
    b2CircleShape circle;
    circle.m_p = B2(center);
    circle.m_radius = radius;
    return OverlapShape(circle, mask, &results, nullptr);
}

}  // namespace engine
