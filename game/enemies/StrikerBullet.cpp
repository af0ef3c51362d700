/*
 * Start gives the body one push and begins the life count; after that the physics moves the bomb
 * and Update only watches what lies below it. Ground contact, a sword or arrow strike and the end
 * of its life go through Burst, which spawns the effect. Finding the player below leads to a plain
 * delayed removal instead.
 */
#include "game/enemies/StrikerBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyRules.h"

namespace game {

namespace {
constexpr float kGroundProbeLength = 0.1f;
constexpr float kVanishDelay = 0.1f;  // after it finds the player below it
}  // namespace

void StrikerBullet::Describe(engine::TypeBuilder<StrikerBullet>& t) {
    t.Field("speed", &StrikerBullet::speed)
        .Field("rb", &StrikerBullet::rb)
        .Field("detector", &StrikerBullet::detector)
        .Field("destroyEffect", &StrikerBullet::destroyEffect)
        .Field("lifetime", &StrikerBullet::lifetime)
        .Field("fallOutDepth", &StrikerBullet::fallOutDepth);
}

void StrikerBullet::Start() {
    if (!rb) rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (rb) {
        // Set once, from the rotation it was created with: turned 90 degrees about z, at the
        // default speed, it starts with (0, 2).
        rb->velocity = transform().right().xy() * speed;
    } else {
        engine::Log::Error("StrikerBullet '" + gameObject()->name + "': no Rigidbody2D; it cannot fly");
    }
    life.lifetime = lifetime;
    life.fallOutDepth = fallOutDepth;
    life.Begin(transform().position().xy());
}

void StrikerBullet::Update() {
    if (DestroyPending()) return;
    const engine::Vec2 origin = (detector ? detector->transform.position() : transform().position()).xy();
    // No layer mask is given, so the tag of what the ray reports decides between bursting,
    // vanishing and flying on.
    hit = engine::Physics2D::Raycast(origin, engine::Vec2{0, -1}, kGroundProbeLength);
    const engine::GameObject* below = hit ? hit.collider->gameObject() : nullptr;
    if (below && below->CompareTag("Foreground")) {
        Burst();
        return;
    }
    if (below && below->CompareTag("Player") && !leaving) {
        // Keeps later frames that still see the player from scheduling the removal again.
        leaving = true;
        Destroy(gameObject(), kVanishDelay);
    }
    if (life.Over(transform().position().xy(), world().time().deltaTime)) Burst();
}

void StrikerBullet::Burst() {
    if (DestroyPending()) return;
    if (!destroyEffect.empty()) Instantiate(destroyEffect, transform().position(), {});
    Destroy(gameObject());
}

void StrikerBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    const enemies::DamageSource source = enemies::DamageSourceOf(other);
    if (source == enemies::DamageSource::Sword || source == enemies::DamageSource::Arrow) Burst();
}

}  // namespace game
