// The player's sword and bow: the light attack, the heavy attack with its dash, and drawing and releasing the
// bow. PlayerInput starts the three timed sequences; they run on the input object. The bow's draw update is a
// step of the per-frame step in Player.cpp.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"
#include "game/player/Arrow.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"

namespace game {

namespace {
constexpr float kSwingTime = 0.2f;  // how long a sword hitbox stays out, light or heavy
constexpr float kMinDraw = 2;       // shot force below which a release shoots nothing (0.1 s of drawing)

void SetActive(const engine::Ref<engine::GameObject>& hitbox, bool active) {
    if (hitbox && !hitbox->DestroyPending()) hitbox->SetActive(active);
}
}  // namespace

engine::Task Player::OnAttackInput() {
    if (isDead) co_return;
    if (_lightAttack && !wallSliding && !attacking && !shooting) {
        const int swing = ++swing_;
        attacking = true;
        BeginGuard();  // a swing cannot be interrupted by a hit
        if (playerEffects) playerEffects->SpawnAttackEffect();
        if (animator) animator->SetTrigger("Attack");
        SetActive(swordHitbox, true);
        AudioManager::PlaySwingSound(1.3f);
        CameraShake::Shake(0.05f, 2, 1);

        co_await engine::WaitForSeconds{kSwingTime};

        EndGuard();
        // A later swing owns the sword now: this one's end leaves it out.
        if (swing != swing_) co_return;
        SetActive(swordHitbox, false);
    }
    // Also for a refused press: a second press during a swing clears the flag at once.
    attacking = false;
}

engine::Task Player::OnLaunchAttackInput() {
    // One dash per airtime: landing or starting a wall slide gives it back.
    if (isDead || !_heavyAttack || !landedAfterDash || launchAttacking || shooting || wallSliding) co_return;
    launchAttacking = true;  // CalculateVelocity dashes straight ahead meanwhile, without gravity
    BeginGuard();
    if (animator) animator->SetTrigger("LaunchAttack");
    SetActive(launchSwordHitbox, true);
    AudioManager::PlaySwingSound(1);
    landedAfterDash = false;
    CameraShake::Shake(0.1f, 3, 1);

    co_await engine::WaitForSeconds{kSwingTime};

    EndGuard();
    SetActive(launchSwordHitbox, false);
    launchAttacking = false;
}

void Player::OnShotInputDown() {
    if (isDead || !_bow || wallSliding || attacking) return;
    canWallslide = false;
    pullingBow = true;  // UpdateBowDraw builds the force from now on
    shooting = true;
    AudioManager::PlayArrowPullSound();
    if (animator) animator->SetBool("PullBow", true);
}

void Player::UpdateBowDraw(float dt) {
    if (!pullingBow) return;
    // Not capped here: the arrow caps the impulse. Fully drawn after one second.
    shotForce += 20 * dt;
    if (shotForce > 20 && !sparkled) {
        AudioManager::PlayBeepSound();
        if (playerEffects) playerEffects->SpawnSparkleEffect();
        sparkled = true;
    }
}

engine::Task Player::OnShotInputUp() {
    if (isDead || !_bow || wallSliding) co_return;  // the bow stays as it is
    if (shotForce > kMinDraw) {
        Arrow::Shot(ShotOrigin(), shotForce, m_FacingRight ? 1 : -1);
        if (animator) animator->SetTrigger("Shot");
        if (playerEffects) playerEffects->SpawnShotEffect();
        AudioManager::PlayArrowReleaseSound();
    }
    // Shot or not, the bow is put down.
    if (animator) animator->SetBool("PullBow", false);
    shooting = false;
    canWallslide = true;
    pullingBow = false;
    sparkled = false;
    shotForce = 0;
    co_await engine::NextFrame{};
}

void Player::OnDisable() {
    // Switching the player off ends its timed sequences halfway: finish what they would have finished, so a
    // player switched on again has no sword out and can be hurt.
    SetActive(swordHitbox, false);
    SetActive(launchSwordHitbox, false);
    attacking = false;
    launchAttacking = false;
    canFlick = false;
    if (sr) sr->color = engine::Color::White();
    guards_ = 0;
    canGetDamage = true;
}

void Player::BeginGuard() {
    ++guards_;
    canGetDamage = false;
}

void Player::EndGuard() {
    if (guards_ > 0) --guards_;
    canGetDamage = guards_ == 0;
}

engine::Vec2 Player::ShotOrigin() const {
    // The player's position is the middle of its feet, where an arrow would start inside the floor; it leaves
    // from the bow hand instead, the point where the shot effect appears.
    if (playerEffects && playerEffects->attackEffectSpawner)
        return playerEffects->attackEffectSpawner->transform.position().xy();
    return transform().position().xy();
}

}  // namespace game
