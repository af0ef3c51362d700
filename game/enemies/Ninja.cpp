#include "game/enemies/Ninja.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/GroundWalk.h"
#include "game/enemies/Knockback.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

namespace {
constexpr float kSleepDistance = 30;   // farther than this it does nothing at all
constexpr float kCloseEnough = 1.5f;   // nearer than this it stops running at the player
constexpr float kDustBelowFeet = 0.4f;
// The probe for the player starts at the middle of the body: the position is the middle of the feet.
constexpr float kPlayerProbeHeight = 0.6f;
}  // namespace

void Ninja::Describe(engine::TypeBuilder<Ninja>& t) {
    t.Field("layerMask", &Ninja::layerMask)
        .Field("playerLayer", &Ninja::playerLayer)
        .Field("followRange", &Ninja::followRange)
        .Field("health", &Ninja::health)
        .Field("maxSpeed", &Ninja::maxSpeed)
        .Field("jumpVelocity", &Ninja::jumpVelocity)
        .Field("launchPower", &Ninja::launchPower)
        .Field("jumpPeriod", &Ninja::jumpPeriod)
        .Field("distanceToPunch", &Ninja::distanceToPunch)
        .Field("timeBeforePunch", &Ninja::timeBeforePunch)
        .Field("recoveryTime", &Ninja::recoveryTime)
        .Field("dashSpeed", &Ninja::dashSpeed)
        .Field("dashTime", &Ninja::dashTime)
        .Field("rayOrigin", &Ninja::rayOrigin)
        .Field("deathEffect", &Ninja::deathEffect)
        .Field("jumpEffect", &Ninja::jumpEffect)
        .Op("Hit", &Ninja::Hit)
        .Op("LaunchHit", &Ninja::LaunchHit)
        .Op("DisablePunch", &Ninja::DisablePunch)
        .Op("DisableRecover", &Ninja::DisableRecover)
        .Op("Flip", &Ninja::Flip);
}

void Ninja::Start() {
    player = enemies::LookUpPlayer(*this);
    if (!player) return;
    controller = gameObject()->GetComponent<PatrolController2D>();
    animator = gameObject()->GetComponent<engine::Animator>();
    enemies::ReportMissingWalkerParts(*this, "Ninja", controller.get(), rayOrigin.get());
    speed = maxSpeed;
}

void Ninja::Update() {
    if (!player || !controller || !rayOrigin || DestroyPending()) return;
    const float dt = world().time().deltaTime;

    // 1. Asleep while the player is far away.
    playerDifference = enemies::DistanceToPlayer(*this, *player);
    if (playerDifference > kSleepDistance) return;

    // 2. The animation sees the speed and the ground of the last move.
    if (animator) {
        animator->SetFloat("Speed", speed);
        animator->SetBool("grounded", controller->collision.below);
    }

    // 3-4. Fall (not while dashing) and move.
    if (dashing) velocity.y = 0;
    else velocity.y += gravity * dt;
    controller->Move(velocity * dt);

    // 5. Probes: the floor ahead, and the player within reach in front.
    const engine::Vec3 at = transform().position();
    floorInfo = enemies::FloorProbe(rayOrigin->transform.position().xy(), layerMask);
    playerInfo = engine::Physics2D::Raycast(at.xy() + engine::Vec2{0, kPlayerProbeHeight}, engine::Vec2{static_cast<float>(direction), 0}, distanceToPunch,
                                            playerLayer);

    // 6. Knocked back: slide it out, nothing else.
    if (recovering) {
        attacking = false;
        dashing = false;
        if (enemies::RecoveryStep({health, recovering, recoveryCounter, launch, velocity}, dt, recoveryTime,
                                  controller->collision.below))
            speed = maxSpeed;
        return;
    }

    // 7. Run with the speed and direction the last frame left.
    velocity.x = speed * static_cast<float>(direction);

    // 8. The player within reach in front while it stands: crouch, then dash.
    const bool grounded = controller->collision.below;
    if (!attacking && playerInfo && grounded) {
        FaceThePlayer();
        StartCoroutine(Dash());
    }

    // 9. Chase between close and far; otherwise stand (this also stops a dash that has reached the player).
    if (playerDifference > kCloseEnough && playerDifference < followRange) {
        if (attacking) return;
        speed = maxSpeed;
        FaceThePlayer();
        Flip();
        const bool blocked = controller->collision.right || controller->collision.left;
        const bool gapAhead = !floorInfo && grounded;
        if ((blocked || gapAhead) && canJump) StartCoroutine(Jump());
    } else {
        speed = 0;
    }
}

void Ninja::FaceThePlayer() {
    direction = player->transform().position().x > transform().position().x ? 1 : -1;
}

void Ninja::Flip() { enemies::FaceByMirroring(transform(), direction); }

engine::Task Ninja::Dash() {
    const int serial = ++attackSerial;
    attacking = true;
    if (animator) animator->SetBool("Preparing", true);
    speed = 0;
    co_await engine::WaitForSeconds{timeBeforePunch};
    if (serial != attackSerial) co_return;  // struck while crouching

    dashing = true;
    if (animator) animator->SetBool("Preparing", false);
    speed = dashSpeed;
    AudioManager::PlayCallistoPunchSound();
    const engine::Vec3 at = transform().position();
    if (!jumpEffect.empty()) Instantiate(jumpEffect, {at.x, at.y - kDustBelowFeet, 0}, transform().eulerAngles());

    // The dash clip ends the dash at its end; if it never does, the dash ends here all the same.
    co_await engine::WaitForSeconds{dashTime};
    if (serial == attackSerial && dashing) DisablePunch();
}

void Ninja::DisablePunch() {
    if (!dashing) return;  // only a running dash can end
    speed = 0;
    dashing = false;
    Invoke("DisableRecover", recoveryTime);
    const engine::Vec3 at = transform().position();
    if (!jumpEffect.empty()) Instantiate(jumpEffect, {at.x, at.y - kDustBelowFeet, 0}, transform().eulerAngles());
}

void Ninja::DisableRecover() {
    attacking = false;
    dashing = false;
    speed = maxSpeed;
}

engine::Task Ninja::Jump() {
    canJump = false;
    dashing = false;
    const engine::Vec3 at = transform().position();
    if (!jumpEffect.empty()) Instantiate(jumpEffect, {at.x, at.y - kDustBelowFeet, 0}, transform().eulerAngles());
    velocity.y = jumpVelocity;
    co_await engine::WaitForSeconds{jumpPeriod};
    canJump = true;
}

void Ninja::TakeHit(int damage, float liftDivisor, float pushFactor, int launchDirection) {
    if (!player || DestroyPending()) return;
    attacking = false;
    dashing = false;
    ++attackSerial;  // a dash still crouching or running is over
    if (animator) animator->SetBool("Preparing", false);
    AudioManager::PlayLittleHitSound();
    const enemies::HitRule rule{damage, liftDivisor, pushFactor, "Hit"};
    if (!enemies::ApplyHit({health, recovering, recoveryCounter, launch, velocity}, rule, launchPower,
                           launchDirection, animator.get()))
        return;
    AudioManager::PlayMediumHitSound();
    enemies::Die(*this, deathEffect, transform().position(), {});
}

void Ninja::Hit(int launchDirection) { TakeHit(1, 2.5f, 1 / 5.0f, enemies::ReadLaunchDirection(launchDirection)); }

void Ninja::LaunchHit(int launchDirection) {
    TakeHit(2, 1.5f, 1 / 15.0f, enemies::ReadLaunchDirection(launchDirection));
}

void Ninja::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other), enemies::SwordContact::Ignored)) TakeHit(1, 2.5f, 0, 0);
}

void Ninja::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
    out["health"] = health;
}

}  // namespace game
