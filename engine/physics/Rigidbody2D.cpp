/*
 * Turns settings from data into body fields, and carries pushes, sleep requests and pose queries
 * between game code and the Box2D body that PhysicsWorld looks up. Enabling registers the
 * component with its world; disabling or destroying it removes it again while physics_ is set.
 * Impulses act on a dynamic body at once and are copied back into the fields, while plain forces,
 * torques and move targets only gather in private members. Pose and sleep calls also work before a
 * body exists, from the transform or a stored request.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// E is deduced from `out` alone, because the nested braces the callers pass give the compiler
// nothing to deduce from. On a mismatch `out` keeps its old value.
template <class E>
void ReadNamed(const json& j, E& out, FieldReader& r, std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                out = value;
                return;
            }
    } else if (j.is_number_integer()) {
        for (const auto& [name, value] : names)
            if (j.get<int>() == static_cast<int>(value)) {
                out = value;
                return;
            }
    }
    std::string expected;
    // The first name gets only an opening quote and later ones a comma before it, giving
    // "Discrete", "Continuous".
    for (const auto& [name, value] : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    r.place.Fail("expected one of " + expected + ", got " + j.dump());
}

}  // namespace

void FieldCodec<RigidbodyType2D>::Read(const json& j, RigidbodyType2D& out, FieldReader& r) {
    ReadNamed(j, out, r,
              {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
               {"Static", RigidbodyType2D::Static}});
}

void FieldCodec<CollisionDetectionMode2D>::Read(const json& j, CollisionDetectionMode2D& out, FieldReader& r) {
    ReadNamed(j, out, r,
              {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
}

void FieldCodec<RigidbodySleepMode2D>::Read(const json& j, RigidbodySleepMode2D& out, FieldReader& r) {
    ReadNamed(j, out, r,
              {{"NeverSleep", RigidbodySleepMode2D::NeverSleep}, {"StartAwake", RigidbodySleepMode2D::StartAwake},
               {"StartAsleep", RigidbodySleepMode2D::StartAsleep}});
}

void FieldCodec<RigidbodyConstraints2D>::Read(const json& j, RigidbodyConstraints2D& out, FieldReader& r) {
    static const std::pair<const char*, int> kNames[] = {
        {"None", RigidbodyConstraints2D::None},
        {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
        {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints2D::FreezeAll}};
    // The lambda has no value to return after Fail, so it relies on Fail not returning.
    auto byName = [&](const json& name) {
        if (name.is_string())
            for (const auto& [n, bits] : kNames)
                if (name.get<std::string>() == n) return bits;
        r.place.Fail("unknown constraint " + name.dump() +
                     " (FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation, FreezeAll)");
    };
    // The type test comes first, so get<int> is not tried on a string or list.
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= RigidbodyConstraints2D::FreezeAll) {
        out.bits = j.get<int>();
    } else if (j.is_string()) {
        out.bits = byName(j);
    } else if (j.is_array()) {
        // Cleared first because the names are OR-ed in: a list replaces the old flags, a repeated
        // name changes nothing, and an empty list leaves 0.
        out.bits = 0;
        for (const json& name : j) out.bits |= byName(name);
    } else {
        r.place.Fail("expected constraints: a name, a list of names or flags 0..7");
    }
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode)
        .Field("sleepMode", &Rigidbody2D::sleepMode)
        .Op("Sleep", &Rigidbody2D::Sleep)
        .Op("WakeUp", &Rigidbody2D::WakeUp);
}

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A NaN or infinity would spread into the velocity or the summed force, so it is dropped
    // before anything changes.
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    b2Body* body = physics_ ? physics_->BodyOf(*this) : nullptr;
    if (mode == ForceMode2D::Impulse) {
        if (body && body->GetType() == b2_dynamicBody) {
            // A velocity set by code since the last step counts first: setting it and then pushing must not
            // push the body's old velocity instead.
            if (velocity != applied_.velocity && std::isfinite(velocity.x) && std::isfinite(velocity.y))
                body->SetLinearVelocity({velocity.x, velocity.y});
            body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
            // Field and applied_ both take the body's new velocity, so the comparison above does
            // not mistake this change for one made by code. With a mass of 1, an old body velocity
            // of 1 and a field set to 3, an impulse of 2 gives 5, not 3.
            velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
            applied_.velocity = velocity;
        } else if (bodyType == RigidbodyType2D::Dynamic && mass > 0) {
            // No dynamic body yet: the field takes the change itself. An impulse of (4, 0) on a
            // mass of 2 adds (2, 0); the mass test keeps out a division by zero.
            velocity += force / mass;
        }
        return;
    }
    // Calls add up: (1, 0) and then (0, 2) leave (1, 2) pending.
    pendingForce_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return;
    b2Body* body = physics_ ? physics_->BodyOf(*this) : nullptr;
    if (mode == ForceMode2D::Impulse) {
        if (body && body->GetType() == b2_dynamicBody) {
            body->ApplyAngularImpulse(torque, true);
            // Box2D turns in radians and the field holds degrees, so pi radians a second is stored
            // as about 180.
            angularVelocity = body->GetAngularVelocity() * math::Rad2Deg;
            applied_.angularVelocity = angularVelocity;
        }
        return;
    }
    pendingTorque_ += torque;
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 target) {
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

Vec2 Rigidbody2D::position() const {
    // BodyOf takes a non-const reference, hence the cast; this query only reads from the body.
    if (b2Body* body = physics_ ? physics_->BodyOf(const_cast<Rigidbody2D&>(*this)) : nullptr)
        return {body->GetPosition().x, body->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* body = physics_ ? physics_->BodyOf(const_cast<Rigidbody2D&>(*this)) : nullptr)
        return body->GetAngle() * math::Rad2Deg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::Sleep() {
    // The request is stored only when there is no body to put to sleep.
    if (b2Body* body = physics_ ? physics_->BodyOf(*this) : nullptr) body->SetAwake(false);
    else sleepRequested_ = true;
}

void Rigidbody2D::WakeUp() {
    // Cleared whether or not there is a body, so an earlier Sleep that was only stored is
    // cancelled as well.
    sleepRequested_ = false;
    if (b2Body* body = physics_ ? physics_->BodyOf(*this) : nullptr) body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    if (b2Body* body = physics_ ? physics_->BodyOf(const_cast<Rigidbody2D&>(*this)) : nullptr) return !body->IsAwake();
    return sleepRequested_ || sleepMode == RigidbodySleepMode2D::StartAsleep;
}

}  // namespace engine
