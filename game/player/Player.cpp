#include "game/player/Player.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointController.h"
#include "game/movement/Controller2D.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerInput.h"
#include "game/ui/UIManager.h"

namespace game {

int Player::currentHealth = 0;

void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.Field("moveSpeed", &Player::moveSpeed)
        .Field("maxJumpHeight", &Player::maxJumpHeight)
        .Field("minJumpHeight", &Player::minJumpHeight)
        .Field("timeToJumpApex", &Player::timeToJumpApex)
        .Field("wallSlideSpeedMax", &Player::wallSlideSpeedMax)
        .Field("wallStickTime", &Player::wallStickTime)
        .Field("minVelocityY", &Player::minVelocityY)
        .Field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
        .Field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
        .Field("flickPeriod", &Player::flickPeriod)
        .Field("groundedRememberTime", &Player::groundedRememberTime)
        .Field("horizontalJumpSpeed", &Player::horizontalJumpSpeed)
        .Field("dustPeriod", &Player::dustPeriod)
        .Field("wallLeap", &Player::wallLeap)
        .Field("dashVelocity", &Player::dashVelocity)
        .Field("swordHitbox", &Player::swordHitbox)
        .Field("launchSwordHitbox", &Player::launchSwordHitbox)
        .Field("ledgeCheckOffset", &Player::ledgeCheckOffset)
        .Field("ledgeCheckRayLength", &Player::ledgeCheckRayLength)
        .Field("invulnerabilityTime", &Player::invulnerabilityTime)
        .Op("OnJumpInputDown", &Player::OnJumpInputDown)
        .Op("OnJumpInputUp", &Player::OnJumpInputUp)
        .Op("OnShotInputDown", &Player::OnShotInputDown)
        .Op("OnPickupHeart", &Player::OnPickupHeart)
        .Op("SetSaveAbility", &Player::SetSaveAbility)
        .Op("DamageJump", &Player::DamageJump)
        .Op("StopFlicker", &Player::StopFlicker)
        .Op("EnterDeadZone", &Player::EnterDeadZone);
}

void Player::Start() {
    controller = GetComponent<Controller2D>();
    sr = GetComponent<engine::SpriteRenderer>();
    playerEffects = GetComponent<PlayerEffects>();
    animator = GetComponent<engine::Animator>();
    if (!controller)
        engine::Log::Error("Player on '" + gameObject()->name + "': no Controller2D on the object; it cannot move");

    gravity = -2 * maxJumpHeight / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    maxDoubleJumpVelocity = maxJumpVelocity;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);
    startSpeed = moveSpeed;

    checkpointController = world().FindObjectOfType<CheckpointController>();
    LoadAbilities();
    currentHealth = _maxHealth;
    UIManager::UpdateHeathUI(currentHealth, _maxHealth);
}

void Player::SetDirectionalInput(engine::Vec2 input) {
    if (input.x > 1) input.x = 1;
    else if (input.x < -1) input.x = -1;
    directionalInput = input;
}

void Player::Update() {
    if (isDead || !controller) return;
    const float dt = world().time().deltaTime;

    CalculateVelocity(dt);
    UpdateFlicker(dt);
    SpawnDust(dt);
    HandleWallslide(dt);
    groundedRemember -= dt;

    controller->Move(engine::Vec2{velocity.x * dt, velocity.y * dt}, directionalInput, false);
    CheckFallOutOfLevel();
    if (isDead) return;

    const auto& collision = controller->collision;
    // Bumping a ceiling leaves a small upward speed, so the player floats under it for a moment. At 60 frames
    // a second one frame of gravity does not cancel that speed, so the next move would bump again and the
    // player would cling to the ceiling for good; a bump on the frame right after a bump stops the rise.
    if (collision.above) velocity.y = againstCeiling_ ? 0 : 0.5f;
    againstCeiling_ = collision.above;
    if (collision.below) {
        velocity.y = 0;
        canWallslide = true;
        groundedRemember = groundedRememberTime;
        if (landBuffer <= 0) {
            landBuffer = 1;
            if (playerEffects) playerEffects->SpawnJumpEffect();  // the landing puff
            landedAfterDash = true;
        }
    } else {
        landBuffer = 0;
    }

    if ((velocity.x < 0 && m_FacingRight) || (velocity.x > 0 && !m_FacingRight)) Flip();

    UpdateBowDraw(dt);
    moveSpeed = (shooting || launchAttacking) ? 0 : startSpeed;
}

void Player::CalculateVelocity(float dt) {
    // `below` is what the previous frame's move found.
    const bool grounded = controller->collision.below;
    targetVelocityX = directionalInput.x * (grounded ? moveSpeed : horizontalJumpSpeed);
    if (launchAttacking) {
        // The heavy attack's dash: straight ahead, no smoothing and no gravity.
        velocity.x = m_FacingRight ? dashVelocity.x : -dashVelocity.x;
        velocity.y = dashVelocity.y;
    } else {
        velocity.x = engine::math::SmoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                                              grounded ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
        velocity.y += gravity * dt;
    }
    if (velocity.y < minVelocityY) velocity.y = minVelocityY;
}

void Player::UpdateFlicker(float dt) {
    // The countdown runs on while not flickering, so a hit turns the player black on its first frame.
    nextActionTime -= dt;
    if (nextActionTime > 0 || !canFlick) return;
    if (sr) {
        if (sr->color == engine::Color::White()) sr->color = engine::Color::Black();
        else if (sr->color == engine::Color::Black()) sr->color = engine::Color::White();
    }
    nextActionTime = flickPeriod;
}

void Player::SpawnDust(float dt) {
    dustNextActionTime -= dt;
    if (dustNextActionTime >= 0 || !playerEffects) return;
    // Puffs while speeding up or slowing down; none at full run speed.
    const float speed = std::fabs(velocity.x);
    if (speed > 0.1f && speed < 5.9f && controller->collision.below) {
        playerEffects->SpawnJumpEffect();
        dustNextActionTime = dustPeriod;
    }
    if (wallSliding && velocity.y < -2) {
        playerEffects->SpawnWallslideJumpEffect();
        dustNextActionTime = 2 * dustPeriod;
    }
}

void Player::HandleWallslide(float dt) {
    const auto& collision = controller->collision;
    wallSliding = false;
    wallDirX = collision.left ? -1 : 1;

    // The two ledge rays at head height: one ahead along the facing side, one down just beyond the wall. They
    // look for solid walls only: an orb, a hint or a checkpoint at the lip is no wall.
    const engine::Vec3 position = transform().position();
    const engine::Vec2 head{position.x, position.y + ledgeCheckOffset.y};
    const engine::Vec2 ahead = m_FacingRight ? engine::Vec2::Right() : engine::Vec2::Left();
    const bool wallAtHead = static_cast<bool>(engine::Physics2D::Raycast(
        head, ahead, ledgeCheckRayLength.x, engine::Physics2D::DefaultRaycastLayers, engine::QueryTriggers::Ignore));
    const engine::Vec2 beyondWall{head.x + ledgeCheckRayLength.x * static_cast<float>(wallDirX), head.y};
    const bool wallTopBelowHead = static_cast<bool>(engine::Physics2D::Raycast(
        beyondWall, engine::Vec2::Down(), ledgeCheckRayLength.y, controller->wallslideMask,
        engine::QueryTriggers::Ignore));

    if (!collision.wallslideable) return;
    // A slide starts only at or below a rising speed of 1.
    if (!canWallslide || collision.below || velocity.y > 1) {
        wallSliding = false;
        return;
    }
    landedAfterDash = true;
    wallSliding = true;

    // Ledge stop: the head is above the top of the wall, so the player hangs there.
    if (!wallAtHead && wallTopBelowHead) velocity.y = 0;
    if (velocity.y < -wallSlideSpeedMax) velocity.y = -wallSlideSpeedMax;

    if (timeToWallUnstick > 0) {
        velocity.x = 0;
        velocityXSmoothing = 0;
        if (directionalInput.x != 0 && directionalInput.x != static_cast<float>(wallDirX))
            timeToWallUnstick -= dt;  // pushing away: the stick runs out
        else
            timeToWallUnstick = wallStickTime;
    } else {
        // The stick ran out: the velocity is left alone, so the player leaves the wall on this frame.
        timeToWallUnstick = wallStickTime;
    }
}

void Player::OnJumpInputDown() {
    if (!controller || isDead) return;
    if (wallSliding) {
        PlayerInput::jumpPressedRemember = 0;
        if (animator) animator->SetTrigger("Jump");
        if (playerEffects) playerEffects->SpawnWallslideJumpEffect();
        velocity.x = wallLeap.x * static_cast<float>(-wallDirX);
        velocity.y = wallLeap.y;
        AudioManager::PlayJumpSound(0.6f);
        isDoubleJumping = false;
    }
    if (!attacking && groundedRemember > 0) {
        PlayerInput::jumpPressedRemember = 0;
        AudioManager::PlayJumpSound(1);
        groundedRemember = 0;
        if (animator) animator->SetTrigger("Jump");
        if (controller->collision.below && playerEffects) playerEffects->SpawnJumpEffect();
        isDoubleJumping = false;
        velocity.y = maxJumpVelocity;
    }
    // Within the grace time after walking off an edge the ground jump above leaves `below` false, so the
    // double jump is spent in the same call.
    if (_doubleJump && !controller->collision.below && !isDoubleJumping && !wallSliding) {
        if (animator) animator->SetTrigger("DoubleJump");
        isDoubleJumping = true;
        velocity.y = maxDoubleJumpVelocity;
        if (playerEffects) playerEffects->SpawnJumpEffect();
        AudioManager::PlayJumpSound(1);
    }
}

void Player::OnJumpInputUp() {
    if (isDead) return;
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
    PlayerInput::jumpPressedRemember = 0;
}

void Player::Flip() {
    if (wallSliding) return;
    m_FacingRight = !m_FacingRight;
    // The sprite, the sword hitboxes and the effect spawn points mirror with the object.
    transform().localScale.x = -transform().localScale.x;
}

void Player::FixedUpdate() { UpdateAnimator(); }

void Player::UpdateAnimator() {
    if (!animator || !controller) return;
    animator->SetBool("Grounded", controller->collision.below);
    animator->SetFloat("Speed", std::fabs(velocity.x));
    animator->SetFloat("VerticalSpeed", velocity.y);
    animator->SetBool("WallSliding", wallSliding);
}

void Player::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
    out["wallSliding"] = wallSliding;
    out["health"] = currentHealth;
    out["isDead"] = isDead;
}

}  // namespace game
