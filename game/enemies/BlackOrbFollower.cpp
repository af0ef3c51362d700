/*
 * Runs an orb's detonation. Start finds the player and lights the life fuse; Update then measures
 * the distance, exploding at close range or arming a shorter fuse further out. The fuses, the
 * close range and an enemy's touch all end in Explode, while the sword and arrows end in Die. Both
 * return once destruction is pending, so the first to destroy the orb wins and calls still waiting
 * do nothing.
 */
#include "game/enemies/BlackOrbFollower.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"

namespace game {

void BlackOrbFollower::Describe(engine::TypeBuilder<BlackOrbFollower>& t) {
    t.Field("DeathEffect", &BlackOrbFollower::DeathEffect)
        .Field("detonateDistance", &BlackOrbFollower::detonateDistance)
        .Field("closeDetonateDistance", &BlackOrbFollower::closeDetonateDistance)
        .Field("detonationTime", &BlackOrbFollower::detonationTime)
        .Field("explosion", &BlackOrbFollower::explosion)
        .Op("Explode", &BlackOrbFollower::Explode)
        .Op("Die", &BlackOrbFollower::Die);
}

void BlackOrbFollower::Start() {
    target = world().FindWithTag("Player");
    animator = gameObject()->GetComponent<engine::Animator>();
    Invoke("Explode", kLongestLife);  // a fixed fuse that bounds its life
}

void BlackOrbFollower::Update() {
    // Without a target only the distance checks stop; the life fuse and contacts still work.
    if (!target || DestroyPending()) return;
    const float distance = enemies::PlanarDistance(transform().position(), target->transform.position());
    if (distance <= closeDetonateDistance) Explode();
    if (!enemies::IsCloserThan(distance, detonateDistance)) return;
    if (animator) animator->SetTrigger("Flick");
    if (!audioPlayed) {
        AudioManager::PlayOrbPrepareSound();
        // With the default values, arming 1.2 seconds after Start sets this call for about 2.2;
        // arming at 2.5 would mean 3.5, so the life fuse comes first at 3.
        Invoke("Explode", detonationTime);
        audioPlayed = true;  // armed once: moving away does not disarm it
    }
}

void BlackOrbFollower::Explode() {
    if (DestroyPending()) return;
    if (explosion.empty()) {
        // The flag keeps this to one log line: at close range Update calls here every frame while
        // the orb lives on.
        if (!reportedMissingExplosion)
            engine::Log::Warning("There is no explode! (orb follower '" + gameObject()->name + "'; it lives on)");
        reportedMissingExplosion = true;
        return;
    }
    AudioManager::PlayExplosionSound();
    Instantiate(explosion, transform().position(), {});
    enemies::Shake(enemies::kExplosionShake);
    Destroy(gameObject());
}

void BlackOrbFollower::Die() {
    if (DestroyPending()) return;
    AudioManager::PlayLittleHitSound();
    enemies::Shake(enemies::kHitShake);
    enemies::Die(*this, DeathEffect, transform().position(), {});
}

void BlackOrbFollower::OnTriggerEnter2D(engine::Collider2D& other) {
    const enemies::DamageSource source = enemies::DamageSourceOf(other);
    if (source == enemies::DamageSource::Sword || source == enemies::DamageSource::Arrow) Die();
    if (other.gameObject() && other.gameObject()->CompareTag(enemies::kEnemyTag)) Explode();
}

}  // namespace game
