// The player's hearts and abilities: damage from harmful contacts with a flickering moment of invulnerability,
// death, pits, checkpoints, heart pickups, and the abilities and heart containers kept in the saved progress.
// The flicker itself is a step of the per-frame step in Player.cpp.
#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/movement/Controller2D.h"
#include "game/level/CameraShake.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
bool Harms(const engine::GameObject& other) { return other.CompareTag("Damager") || other.CompareTag("Enemy"); }
}  // namespace

void Player::LoadAbilities() {
    const engine::KeyValueStore& store = engine::Services::Store();
    _lightAttack = store.GetInt(keys::kLightAttack, 0) == 1;
    _doubleJump = store.GetInt(keys::kDoubleJump, 0) == 1;
    _heavyAttack = store.GetInt(keys::kHeavyAttack, 0) == 1;
    _bow = store.GetInt(keys::kBow, 0) == 1;
    const int stored = store.GetInt(keys::kMaxHealth, keys::kFewestHearts);
    _maxHealth = keys::PlayableHearts(stored);
    if (stored != _maxHealth)
        engine::Log::Warning("Player: the saved heart count " + std::to_string(stored) + " is outside " +
                             std::to_string(keys::kFewestHearts) + ".." + std::to_string(keys::kMostHearts) +
                             "; playing with " + std::to_string(_maxHealth));
}

void Player::SetSaveAbility(std::string ability) {
    engine::KeyValueStore& store = engine::Services::Store();
    auto gain = [&](bool& owned, const char* key) {
        owned = true;
        store.SetInt(key, 1);
    };
    if (ability == keys::kDoubleJump) gain(_doubleJump, keys::kDoubleJump);
    else if (ability == keys::kLightAttack) gain(_lightAttack, keys::kLightAttack);
    else if (ability == keys::kHeavyAttack) gain(_heavyAttack, keys::kHeavyAttack);
    else if (ability == keys::kBow) gain(_bow, keys::kBow);
    else if (ability == keys::kMaxHealth) {
        // A new container is empty: the hearts themselves stay as they are.
        _maxHealth = std::min(_maxHealth + 1, keys::kMostHearts);
        store.SetInt(keys::kMaxHealth, _maxHealth);
        UIManager::UpdateHeathUI(currentHealth, _maxHealth);
    }
    UIManager::UpdateAbilityButtons();
}

void Player::OnPickupHeart() {
    if (currentHealth >= _maxHealth) return;
    currentHealth += 1;
    UIManager::UpdateHeathUI(currentHealth, _maxHealth);
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touched = *other.gameObject();
    // The first step of a harmful contact hurts as much as the steps that follow.
    if (Harms(touched)) GetDamage();
    if (touched.CompareTag("Checkpoint")) {
        if (checkpointController) checkpointController->SaveCheckpoint(touched.transform.position().xy());
        else engine::Log::Warning("Player: there is no checkpoint controller to keep the checkpoint");
    }
    if (touched.CompareTag("DeadZone")) EnterDeadZone();
}

void Player::OnTriggerStay2D(engine::Collider2D& other) {
    if (Harms(*other.gameObject())) GetDamage();
}

void Player::EnterDeadZone() {
    if (isDead) return;
    // With fewer than two hearts a pit ends the run at once, without the death animation.
    if (currentHealth < 2) {
        Die();
        GameManager::PlayerDied();
        return;
    }
    if (checkpointController) checkpointController->ReturnToCheckpointMinusHP();
    else engine::Log::Warning("Player: there is no checkpoint controller to return to");
}

void Player::GetDamage() {
    if (!canGetDamage || isDead) return;
    currentHealth -= 1;
    StartCoroutine(NoDamageWhile());
    CameraShake::Shake(0.3f, 3, 3);
    UIManager::UpdateHeathUI(currentHealth, _maxHealth);
    AudioManager::PlayMediumHitSound();
    if (currentHealth <= 0) {
        Die();
        GameManager::PlayerDied();
        if (animator) animator->SetTrigger("Die");
    } else if (animator) {
        // Shows the hit: the hurt clip calls DamageJump for a small hop.
        animator->SetTrigger("Hurt");
    }
}

engine::Task Player::NoDamageWhile() {
    canFlick = true;
    BeginGuard();
    co_await engine::WaitForSeconds{invulnerabilityTime};
    canFlick = false;
    if (sr) sr->color = engine::Color::White();
    EndGuard();
}

void Player::Die() {
    isDead = true;
    velocity = {};
    velocityXSmoothing = 0;
    PlayerInput::jumpPressedRemember = 0;
    // The sword goes away and a drawn bow is put down without a shot.
    if (swordHitbox && !swordHitbox->DestroyPending()) swordHitbox->SetActive(false);
    if (launchSwordHitbox && !launchSwordHitbox->DestroyPending()) launchSwordHitbox->SetActive(false);
    attacking = launchAttacking = false;
    pullingBow = shooting = sparkled = false;
    shotForce = 0;
    if (animator) animator->SetBool("PullBow", false);
}

void Player::Revive() {
    isDead = false;
    velocity = {};
    velocityXSmoothing = 0;
    PlayerInput::jumpPressedRemember = 0;
    canWallslide = true;
}

void Player::CheckFallOutOfLevel() {
    if (!fallLimitKnown_) {
        fallLimitKnown_ = true;
        // The lowest solid ground of the level, once, when the level has been built.
        const engine::LayerMask ground = controller->collisionMask | controller->throughMask;
        bool found = false;
        float lowest = 0;
        for (const engine::Collider2D* c : world().FindObjectsOfType<engine::Collider2D>()) {
            if (c->isTrigger || c->gameObject() == gameObject()) continue;
            if (!ground.Contains(c->gameObject()->layer)) continue;
            const float bottom = c->bounds().min().y;
            if (!found || bottom < lowest) lowest = bottom;
            found = true;
        }
        if (!found) {
            fallLimitY_ = -std::numeric_limits<float>::infinity();
            return;
        }
        float screen = 2 * 5.6f;  // the height a phone shows
        if (const engine::Camera* camera = world().FindObjectOfType<engine::Camera>())
            screen = 2 * camera->orthographicSize;
        fallLimitY_ = lowest - screen;
    }
    if (transform().position().y < fallLimitY_) EnterDeadZone();
}

void Player::DamageJump() { velocity.y = maxJumpVelocity / 3; }

void Player::StopFlicker() { canFlick = false; }

}  // namespace game
