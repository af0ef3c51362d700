/*
 * Update integrates the velocity the thrower set: it clamps each axis, adds gravity, moves through
 * the controller and bursts on contact from any side. Start must have begun the life count before
 * Update asks whether it is over. Touch, strike and old age all end in DestroyObject, whose
 * pending check keeps the effect from spawning twice.
 */
#include "game/enemies/SwimmerBullet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyRules.h"
#include "game/movement/PatrolController2D.h"

namespace game {

namespace {
// Keeps the sign: with a limit of 15, -20 becomes -15 and 5 stays 5.
float ClampMagnitude(float value, float limit) { return std::abs(value) > limit ? std::copysign(limit, value) : value; }
}  // namespace

void SwimmerBullet::Describe(engine::TypeBuilder<SwimmerBullet>& t) {
    t.Field("velocity", &SwimmerBullet::velocity)
        .Field("spawnOnDestroy", &SwimmerBullet::spawnOnDestroy)
        .Field("lifetime", &SwimmerBullet::lifetime)
        .Field("fallOutDepth", &SwimmerBullet::fallOutDepth)
        .Op("DestroyObject", &SwimmerBullet::DestroyObject);
}

void SwimmerBullet::Start() {
    controller = gameObject()->GetComponent<PatrolController2D>();
    if (!controller) engine::Log::Error("SwimmerBullet '" + gameObject()->name + "': no PatrolController2D on its object");
    life.lifetime = lifetime;
    life.fallOutDepth = fallOutDepth;
    // The fall is measured from this point: a shot starting at y 5 with the default depth of 30
    // has left the level below -25.
    life.Begin(transform().position().xy());
}

void SwimmerBullet::Update() {
    if (DestroyPending()) return;
    const float dt = world().time().deltaTime;
    velocity.x = ClampMagnitude(velocity.x, maxSpeed.x);
    velocity.y = ClampMagnitude(velocity.y, maxSpeed.y);
    // Added after the clamp, so a step can run slightly over the limit: from -15 a dt of 0.02
    // gives -15.2, which the next frame cuts back.
    velocity.y += gravity * dt;
    if (controller) {
        controller->Move(velocity * dt);
        const auto& c = controller->collision;
        if (c.below || c.above || c.left || c.right) {
            DestroyObject();
            return;
        }
    } else {
        // Without a controller it has no contacts to read, so only a strike or the life count ends
        // it.
        transform().localPosition += engine::Vec3{velocity.x * dt, velocity.y * dt, 0};
    }
    if (life.Over(transform().position().xy(), dt)) DestroyObject();
}

void SwimmerBullet::DestroyObject() {
    if (DestroyPending()) return;  // it has burst already this frame
    if (!spawnOnDestroy.empty()) Instantiate(spawnOnDestroy, transform().position(), {});
    Destroy(gameObject());
}

void SwimmerBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    const enemies::DamageSource source = enemies::DamageSourceOf(other);
    if (source == enemies::DamageSource::Sword || source == enemies::DamageSource::Arrow) DestroyObject();
}

void SwimmerBullet::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
}

}  // namespace game
