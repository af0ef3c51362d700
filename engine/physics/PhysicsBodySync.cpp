// Pushing what code changed into Box2D before a step or a query, and writing moved bodies back after a step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Polygons.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace b2interop;

namespace {

// Box2D moves a body at most b2_maxTranslation (2 units) a step; farther moves are jumps.
constexpr float kMaxMoveBySpeed = 0.9f * b2_maxTranslation;

// An object with colliders but no rigid body becomes a static body.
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
    // The first column of the linear map: where the object's local x axis ends up.
    const Vec2 axis{p.linear.a, p.linear.c};
    // An x axis shorter than 1e-6 has no usable direction, so the angle is 0 and the whole map
    // stays in shape.
    angle = axis.SqrLength() > 1e-12f ? std::atan2(axis.y, axis.x) : 0.0f;
    // Turning back by the angle leaves scale and mirroring. An x scale of -1 gives an angle of 180
    // degrees and a shape that mirrors y instead: the two together equal the original map.
    shape = angle == 0.0f ? p.linear : Mat2::Rotation(-angle) * p.linear;
}

float TurnSign(const Transform& t) {
    // A root turned about z alone cannot face backwards, so the matrix is not needed.
    if (!t.parent() && t.localEulerAngles.x == 0 && t.localEulerAngles.y == 0) return 1;
    const Mat3 r = t.rotation();
    // A negative determinant of the x-y part means the object is seen from behind. A half turn
    // about y has -1 and 1 on the diagonal, which gives -1.
    return r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0 ? -1.0f : 1.0f;
}

void RecordChain(PhysicsBody& b, const Transform& t) {
    b.chain.clear();
    // A root keeps an empty chain; Sync compares its own transform fields instead.
    if (!t.parent()) return;
    for (const Transform* level = &t; level; level = level->parent())
        b.chain.push_back({level, level->localPosition, level->localEulerAngles, level->localScale});
}

bool SameChain(const PhysicsBody& b, const Transform& t) {
    const Transform* level = &t;
    for (const PhysicsBody::Level& was : b.chain) {
        // The pointer is compared first: it notices a new parent, and it stops before a null level
        // is read when the chain has become shorter.
        if (level != was.transform || level->localPosition != was.localPosition ||
            level->localEulerAngles != was.localEuler || level->localScale != was.localScale)
            return false;
        level = level->parent();
    }
    // A level left over means that a parent was added at the top. An empty record never counts as
    // the same.
    return !b.chain.empty() && !level;
}

std::string Describe(const Collider2D& c) {
    const std::string type = c.TypeName().empty() ? std::string("collider") : c.TypeName();
    return type + " on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "'";
}

}  // namespace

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
    // Box2D keeps this address, so the PhysicsBody must stay in place as long as its body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    if (const Rigidbody2D* rb = b.rigidbody) {
        def.allowSleep = rb->sleepMode != RigidbodySleepMode2D::NeverSleep;
        def.awake = rb->sleepMode != RigidbodySleepMode2D::StartAsleep;
    }
    b.body = b2world_->CreateBody(&def);
    if (b.rigidbody) {
        // Marks the applied values as unknown, so that ApplyRigidbody pushes every setting to the
        // new body.
        b.rigidbody->applied_.valid = false;
        ApplyRigidbody(b, 0);
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    RemoveQueryProxies(c);
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    // The body frees its fixtures above, so the pointers kept here must go with them.
    c.fixtures_.clear();
}

void PhysicsWorld::RebuildFixtures(PhysicsBody& b, Collider2D& c) {
    DestroyFixtures(c);
    // Expects scratch_ to hold the collider's local outline, which Sync fills just before the
    // call. It is kept without the body's shape applied, since OutlineIs compares local points.
    c.builtOutline_ = scratch_;
    c.shapeNoted_ = false;
    c.builtTrigger_ = c.isTrigger;
    c.builtFriction_ = c.friction;
    c.builtBounciness_ = c.bounciness;
    b.moved = true;
    b.massDirty = true;

    std::vector<Vec2> outline;
    outline.reserve(scratch_.size());
    // Box2D applies the body's position and rotation itself, so only the remaining scale and
    // mirroring go into the vertices.
    for (Vec2 v : scratch_) outline.push_back(b.shape * v);

    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    // Gives ApplyMass a centre and an inertia to scale; the mass itself comes from the rigid body.
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    auto unusable = [&](const std::string& problem) {
        // The flag keeps the warning from repeating, and it also stops Sync from trying to build
        // the same outline each time.
        if (c.reportedUnusable_) return;
        c.reportedUnusable_ = true;
        Log::Warning(Describe(c) + ": " + problem + "; it takes no part in physics until its shape changes");
    };

    if (c.closed()) {
        std::string problem;
        // A Box2D polygon must be convex and has a vertex limit, so one collider may become
        // several fixtures.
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
            // CreateFixture copies the shape, so the local one may go out of scope.
            c.fixtures_.push_back(b.body->CreateFixture(&def));
        }
        AddQueryProxies(c);
    } else {
        // An open chain of n points has n - 1 edges: four points give three. Writing i + 1 on the
        // left also copes with an empty outline, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            // Leaves out edges that are out of reach or shorter than 0.0001; the rest of the chain
            // is still built.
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
    // Only dynamic bodies have mass in Box2D. The flag may be cleared for the others, because a
    // change of type in ApplyRigidbody sets it again.
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float given = b.rigidbody ? b.rigidbody->mass : 1.0f;
    // A mass that is not finite becomes 1; zero, negative or tiny ones become 0.0001.
    const float mass = std::isfinite(given) && given > 1e-4f ? given : (std::isfinite(given) ? 1e-4f : 1.0f);
    if (md.mass > 0) {
        // Inertia grows in proportion to mass. Fixtures that weigh 4 at density 1 with a given
        // mass of 2 keep half their inertia.
        md.I *= mass / md.mass;
    } else {
        // No fixture adds mass, so the body gets its mass at its origin and no inertia; torques do
        // not turn it.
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
            changed = !SameChain(b, t);  // a changed chain is checked against the world placement below
    }
    if (changed) {
        const Affine2D placement = WorldAffineOf(t);
        if (!b.body) {
            CreateBox2DBody(b, placement);
            b.turnSign = TurnSign(t);
        } else if (t.parent() && b.root == false && placement.translation == b.placement.translation &&
                   placement.linear.NearlyEquals(b.placement.linear, 0)) {
            // Something in the chain changed but the world placement came out exactly equal, as
            // when a parent moves right and its child left by the same amount. Only the record
            // below is renewed.
            changed = false;
        } else {
            Vec2 position;
            float angle;
            Mat2 shape;
            Pose(placement, position, angle, shape);
            // Scale and mirroring are part of the vertices, so a new shape needs new fixtures.
            // Moving or turning alone keeps them.
            if (!shape.NearlyEquals(b.shape)) {
                b.shape = shape;
                for (Collider2D* c : b.colliders) {
                    c->builtOutline_.clear();  // rebuilt below
                    c->shapeNoted_ = false;
                }
            }
            if (position != b.position || angle != b.angle) {
                b.position = position;
                b.angle = angle;
                // A pose that is not finite is noted but not pushed, so the Box2D body stays where
                // it was.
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
        // Recorded even when the placement was the same, or each later sync would work it out
        // again.
        RecordChain(b, t);
    }
    if (b.object->layer != b.layer) {
        b.layer = b.object->layer;
        b.moved = true;
        // Makes Box2D decide again which pairs may collide, as layers have a part in that.
        for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        for (Collider2D* c : b.colliders) {
            RemoveQueryProxies(*c);
            AddQueryProxies(*c);
        }
    }
    for (Collider2D* c : b.colliders) {
        bool sameOutline = c->shapeNoted_ && c->ShapeAsNoted();
        // ShapeAsNoted is asked first, and the point by point comparison runs only when it fails.
        // If the outline turns out equal, the shape is noted again so that the next sync can take
        // the short way.
        if (!sameOutline && c->OutlineIs(c->builtOutline_)) {
            sameOutline = true;
            c->NoteShape();
            c->shapeNoted_ = true;
        }
        if (!sameOutline || (c->fixtures_.empty() && !c->reportedUnusable_)) {
            scratch_.clear();
            c->LocalOutline(scratch_);
            RebuildFixtures(b, *c);
            continue;
        }
        if (c->isTrigger != c->builtTrigger_) {
            c->builtTrigger_ = c->isTrigger;
            // A sensor flag can change on a living fixture, so no rebuild is needed. Marking the
            // body as moved has the next overlap pass look at it again.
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
    // Done once after the loop, however many colliders were rebuilt.
    if (b.massDirty) ApplyMass(b);
    if (b.moved) GrowExtent(*b.body);
}

void PhysicsWorld::ApplyRigidbody(PhysicsBody& b, float dt) {
    if (!b.body) return;
    Rigidbody2D* rb = b.rigidbody;
    const b2BodyType type = B2Type(rb);
    if (b.body->GetType() != type) {
        // Box2D works the mass out anew from the fixtures when the type changes, so the given mass
        // has to be set again.
        b.body->SetType(type);
        b.massDirty = true;
        b.moved = true;
    }
    if (!rb) {
        if (b.massDirty) ApplyMass(b);
        return;
    }
    // Holds the values as last pushed. Comparing with them tells a change made by code from one
    // made by the simulation, and only the former goes to Box2D.
    auto& a = rb->applied_;
    auto sane = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    if (!a.valid || a.gravityScale != rb->gravityScale) b.body->SetGravityScale(sane(rb->gravityScale, 1));
    if (!a.valid || a.drag != rb->drag) b.body->SetLinearDamping(std::max(0.0f, sane(rb->drag, 0)));
    if (!a.valid || a.angularDrag != rb->angularDrag) b.body->SetAngularDamping(std::max(0.0f, sane(rb->angularDrag, 0)));
    // Box2D can freeze rotation only; frozen positions are put back in WriteBack.
    if (!a.valid || a.constraints != rb->constraints) b.body->SetFixedRotation(rb->freezeRotation());
    if (!a.valid || a.collisionDetectionMode != rb->collisionDetectionMode)
        b.body->SetBullet(rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous);
    if (!a.valid || a.mass != rb->mass || a.bodyType != rb->bodyType) b.massDirty = true;
    if (type != b2_staticBody) {
        // If code left the velocity alone, Box2D's own value stands.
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
            // Taken after any new velocity and force were applied, so that WriteBack can restore
            // it.
            b.velocityBeforeMove = b.body->GetLinearVelocity();
            b.moveTargetActive = true;
            // The limit is 1.8 units. A move of 0.5 with a dt of 0.02 gives a speed of 25, which
            // covers the distance in one step.
            if (delta.Length() < kMaxMoveBySpeed) {
                b.body->SetLinearVelocity(B2(delta / dt));
            } else {
                b.body->SetTransform(B2(rb->moveTarget_), b.body->GetAngle());
                // The body is already at its target, and any speed would carry it past.
                b.body->SetLinearVelocity({0, 0});
            }
            // The step does not move sleeping bodies.
            b.body->SetAwake(true);
        }
        // Comes last, so a request to sleep wins over the wake-ups above.
        if (rb->sleepRequested_) b.body->SetAwake(false);
    }
    // Requests count once. They are cleared for static bodies too, or they would pile up and take
    // effect on a later change of type.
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
        // Must come before the velocity is read below, or the rigid body would report the speed of
        // the move as its own.
        b.body->SetLinearVelocity(b.velocityBeforeMove);
        b.moveTargetActive = false;
    }
    b2Vec2 p = b.body->GetPosition();
    b2Vec2 v = b.body->GetLinearVelocity();
    const bool freezeX = rb->constraints.Has(RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = rb->constraints.Has(RigidbodyConstraints2D::FreezePositionY);
    // b.position still holds the place before the step. With x frozen at 3 and a step that ends at
    // 3.2, x goes back to 3 and its speed to 0, while y keeps its result.
    if ((freezeX && p.x != b.position.x) || (freezeY && p.y != b.position.y)) {
        if (freezeX) p.x = b.position.x, v.x = 0;
        if (freezeY) p.y = b.position.y, v.y = 0;
        b.body->SetTransform(p, b.body->GetAngle());
        b.body->SetLinearVelocity(v);
    }
    const float angle = b.body->GetAngle();
    // A body that did not move leaves its transform untouched.
    if (V2(p) != b.position || angle != b.angle) {
        Transform& t = b.object->transform;
        const float z = t.position().z;
        t.SetPosition({p.x, p.y, z});
        // Only the difference is added, so the angle code has set is neither wrapped nor rebuilt:
        // 350 degrees and a turn of 0.1 radians give about 355.7. Seen from behind, the turn is
        // subtracted.
        if (angle != b.angle) t.localEulerAngles.z += (angle - b.angle) * math::Rad2Deg * b.turnSign;
        // From here the same values are recorded that Sync compares, so the next sync does not
        // take this write for a change made by code.
        b.position = V2(p);
        b.angle = angle;
        b.root = !t.parent();
        b.localPosition = t.localPosition;
        b.localEuler = t.localEulerAngles;
        b.localScale = t.localScale;
        if (t.parent()) b.placement = WorldAffineOf(t);
        RecordChain(b, t);
        b.moved = true;
        MoveQueryProxies(b);
        GrowExtent(*b.body);
    }
    rb->velocity = V2(b.body->GetLinearVelocity());
    rb->angularVelocity = b.body->GetAngularVelocity() * math::Rad2Deg;
    // Without this copy the next ApplyRigidbody would take the simulated velocity for one set by
    // code and push it back.
    rb->applied_.velocity = rb->velocity;
    rb->applied_.angularVelocity = rb->angularVelocity;
}

void PhysicsWorld::SyncAll() {
    lastSyncFrame_ = world_.time().frameCount;
    // A sync may remove nothing, but hooks never run inside it, so the list is stable.
    for (size_t i = 0; i < bodies_.size(); ++i) Sync(*bodies_[i]);
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

void PhysicsWorld::PrepareQueries() {
    // With autoSyncTransforms off, a query syncs only if no sync has run this frame. Transforms
    // moved after that are not seen by queries until SyncTransforms is called or the next frame
    // comes.
    if (autoSyncTransforms || lastSyncFrame_ != world_.time().frameCount) SyncAll();
}

}  // namespace engine
