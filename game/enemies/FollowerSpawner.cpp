/*
 * Summons objects on a countdown and takes hits until its health is gone. Update starts a summon
 * when the countdown is below 0 and the player is near, and SpawnObject delivers it after the
 * animation's delay. Hit, called directly or through a trigger contact, lowers the health that
 * SpawnObject checks, so a summon still under way at the last hit yields nothing.
 */
#include "game/enemies/FollowerSpawner.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"

namespace game {

void FollowerSpawner::Describe(engine::TypeBuilder<FollowerSpawner>& t) {
    t.Field("whatToSpawn", &FollowerSpawner::whatToSpawn)
        .Field("spawnPlace", &FollowerSpawner::spawnPlace)
        .Field("spawnDelay", &FollowerSpawner::spawnDelay)
        .Field("distanceToPlayerToSpawn", &FollowerSpawner::distanceToPlayerToSpawn)
        .Field("animationLength", &FollowerSpawner::animationLength)
        .Field("maxHealth", &FollowerSpawner::maxHealth)
        .Field("deathEffect", &FollowerSpawner::deathEffect)
        .Op("SpawnObject", &FollowerSpawner::SpawnObject)
        .Op("Hit", &FollowerSpawner::Hit)
        .Op("Flip", &FollowerSpawner::Flip);
}

void FollowerSpawner::Start() {
    playerPosition = world().FindWithTag("Player");
    animator = gameObject()->GetComponent<engine::Animator>();
    // Until this runs the health is 0, which Hit and SpawnObject both read as switched off.
    currentHealth = maxHealth;
}

void FollowerSpawner::Update() {
    if (!playerPosition) return;
    nextActionTime -= world().time().deltaTime;
    if (nextActionTime >= 0) return;

    const engine::Vec3 player = playerPosition->transform.position();
    if (enemies::IsCloserThan(enemies::PlanarDistance(transform().position(), player), distanceToPlayerToSpawn)) {
        if (animator) animator->SetTrigger("Spawn");
        AudioManager::PlaySummonSound();
        Invoke("SpawnObject", animationLength);
        // The delay counts from the summon's start, not from the spawn. With the defaults, a
        // summon at 0 seconds delivers at 1, and the next starts just after 1.5 and delivers at
        // about 2.5.
        nextActionTime = spawnDelay;
    }

    // It turns only when its countdown has run out: every frame while the player is away, and at each summon.
    const float dx = transform().position().x - player.x;
    // The flag is to be true with the player to the left or level, false to the right. From x 5, a
    // player at 3 gives dx 2, so a false flag flips; one at 7 gives -2, so a true flag flips.
    if ((dx >= 0 && !isFacingRight) || (dx < 0 && isFacingRight)) Flip();
}

void FollowerSpawner::Flip() {
    isFacingRight = !isFacingRight;
    // Negating keeps the size set in the scene, but the scale and the flag must change together or
    // they drift apart.
    transform().localScale.x = -transform().localScale.x;
}

void FollowerSpawner::SpawnObject() {
    if (currentHealth <= 0) return;  // switched off while the summon was under way
    if (whatToSpawn.empty() || !spawnPlace) {
        if (!reportedNothingToSummon)
            engine::Log::Error("FollowerSpawner '" + gameObject()->name + "': nothing to summon or no spawn point");
        reportedNothingToSummon = true;
        return;
    }
    Instantiate(whatToSpawn, spawnPlace->transform.position(), spawnPlace->transform.eulerAngles());
}

void FollowerSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other))) Hit();
}

void FollowerSpawner::Hit() {
    if (currentHealth <= 0) return;  // already off
    if (animator) animator->SetTrigger("Hit");
    enemies::Shake(enemies::kHitShake);
    --currentHealth;
    AudioManager::PlayLittleHitSound();
    // With maxHealth 2, the first hit leaves 1 and stops here; the second reaches 0 and goes on to
    // switch the spawner off.
    if (currentHealth > 0) return;
    if (!deathEffect.empty()) Instantiate(deathEffect, transform().position(), transform().eulerAngles());
    AudioManager::PlayMediumHitSound();
    gameObject()->SetActive(false);
}

}  // namespace game
