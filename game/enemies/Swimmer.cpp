/*
 * Update turns the sprite and the mouth to the player and, when the countdown has run out in
 * range, only triggers the clip. The shot itself is made by Shot, called from the clip through the
 * op registered in Describe. Shot works out the launch velocity from the player's offset, creates
 * the bullet and hands the velocity over. Both do nothing without a player.
 */
#include "game/enemies/Swimmer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/LobAim.h"
#include "game/enemies/SwimmerBullet.h"
#include "game/player/Player.h"

namespace game {

void Swimmer::Describe(engine::TypeBuilder<Swimmer>& t) {
    t.Field("deathEffect", &Swimmer::deathEffect)
        .Field("bulletPrefab", &Swimmer::bulletPrefab)
        .Field("spawnTransform", &Swimmer::spawnTransform)
        .Field("shotPeriod", &Swimmer::shotPeriod)
        .Field("shotRadius", &Swimmer::shotRadius)
        .Field("angle", &Swimmer::angle)
        .Field("gravity", &Swimmer::gravity)
        .Op("Shot", &Swimmer::Shot);
}

void Swimmer::Start() {
    sp = gameObject()->GetComponent<engine::SpriteRenderer>();
    animator = gameObject()->GetComponent<engine::Animator>();
    // Degrees to radians, so 45 becomes about 0.785. It is converted once, so a later change of
    // angle does not reach the aim.
    AngleInRadians = angle * 0.017453292f;
    // The absolute value lets the mouth be placed on either side: 0.5 and -0.5 both give 0.5, and
    // Update picks the sign.
    if (spawnTransform) spawnPointX = std::abs(spawnTransform->transform.localPosition.x);
    player = enemies::LookUpPlayer(*this);
}

void Swimmer::Update() {
    if (!player) return;
    const bool faceRight = player->transform().position().x > transform().position().x;
    if (sp) sp->flipX = !faceRight;
    // The mouth turns with the face.
    if (spawnTransform) spawnTransform->transform.localPosition.x = faceRight ? spawnPointX : -spawnPointX;

    nextActionTime -= world().time().deltaTime;
    if (nextActionTime < 0 && enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), shotRadius)) {
        if (animator) animator->SetTrigger("Shot");
        nextActionTime = shotPeriod;
    }
}

void Swimmer::Shot() {
    if (!player || DestroyPending()) return;
    // The aim is taken at the release, so it counts where the player has moved since the clip
    // began.
    projectionXY = player->transform().position().xy() - transform().position().xy();
    // The shot clamps itself to kMaxSpeed on each axis in flight, so the aim is given the same
    // limit.
    const engine::Vec2 launch =
        enemies::LobVelocity(projectionXY, {AngleInRadians, gravity, SwimmerBullet::kMaxSpeed});
    const engine::Vec3 from = spawnTransform ? spawnTransform->transform.position() : transform().position();
    engine::GameObject* shot = bulletPrefab.empty() ? nullptr : Instantiate(bulletPrefab, from, {});
    SwimmerBullet* bullet = shot ? shot->GetComponent<SwimmerBullet>() : nullptr;
    if (!bullet) {
        // Reported once for each swimmer, or a bad template would fill the log with every shot.
        if (!reportedBadBullet)
            engine::Log::Error("Swimmer '" + gameObject()->name + "': its bulletPrefab '" + bulletPrefab.name +
                           "' carries no SwimmerBullet");
        reportedBadBullet = true;
        if (shot) Destroy(shot);
        return;
    }
    // SwimmerBullet's Start leaves velocity alone, so this value holds until its first Update.
    bullet->velocity = launch;
    AudioManager::PlayPopSound();
}

void Swimmer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enemies::Hurts(enemies::DamageSourceOf(other))) return;
    enemies::Shake(enemies::kHitShake);
    AudioManager::PlayLittleHitSound();
    enemies::Die(*this, deathEffect, transform().position(), transform().eulerAngles());
}

}  // namespace game
