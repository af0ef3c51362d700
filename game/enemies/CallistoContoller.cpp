#include "game/enemies/CallistoContoller.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/GroundWalk.h"
#include "game/enemies/Knockback.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

namespace {
constexpr float kSleepDistance = 30;
constexpr float kWallProbeLength = 0.1f;
}  // namespace

void CallistoContoller::Describe(engine::TypeBuilder<CallistoContoller>& t) {
    t.Field("layerMask", &CallistoContoller::layerMask)
        .Field("followRange", &CallistoContoller::followRange)
        .Field("health", &CallistoContoller::health)
        .Field("maxSpeed", &CallistoContoller::maxSpeed)
        .Field("launchPower", &CallistoContoller::launchPower)
        .Field("timeBeforePunch", &CallistoContoller::timeBeforePunch)
        .Field("distanceToPunch", &CallistoContoller::distanceToPunch)
        .Field("hitBox", &CallistoContoller::hitBox)
        .Field("rayOrigin", &CallistoContoller::rayOrigin)
        .Field("deathEffect", &CallistoContoller::deathEffect)
        .Field("punchTime", &CallistoContoller::punchTime)
        .Field("recoveryTime", &CallistoContoller::recoveryTime)
        .Op("Hit", &CallistoContoller::Hit)
        .Op("LaunchHit", &CallistoContoller::LaunchHit)
        .Op("DisablePunch", &CallistoContoller::DisablePunch)
        .Op("DisableRecover", &CallistoContoller::DisableRecover)
        .Op("Flip", &CallistoContoller::Flip);
}

void CallistoContoller::Start() {
    player = enemies::LookUpPlayer(*this);
    if (!player) return;
    controller = gameObject()->GetComponent<PatrolController2D>();
    animator = gameObject()->GetComponent<engine::Animator>();
    enemies::ReportMissingWalkerParts(*this, "CallistoContoller", controller.get(), rayOrigin.get());
    if (hitBox) hitBox->SetActive(false);
    speed = maxSpeed;
}

void CallistoContoller::Update() {
    if (!player || !controller || !rayOrigin || DestroyPending()) return;
    const float dt = world().time().deltaTime;

    // 1. Asleep while the player is far away.
    playerDifference = enemies::DistanceToPlayer(*this, *player);
    if (playerDifference > kSleepDistance) return;

    // 2-3. Fall, move, and show it.
    velocity.y += gravity * dt;
    controller->Move(velocity * dt);
    if (animator) {
        animator->SetBool("Grounded", controller->collision.below);
        animator->SetFloat("Velocity", std::abs(velocity.x));
    }

    // 4. A wall ahead (world +x, whatever the facing) and the floor ahead.
    const engine::Vec2 origin = rayOrigin->transform.position().xy();
    wallInfo = enemies::WallProbe(origin, kWallProbeLength, layerMask);
    floorInfo = enemies::FloorProbe(origin, layerMask);
    const bool blocked = !enemies::KeepsWalking(wallInfo, floorInfo);

    // 5. Knocked back: slide it out, nothing else.
    if (recovering) {
        if (enemies::RecoveryStep({health, recovering, recoveryCounter, launch, velocity}, dt, recoveryTime,
                                  controller->collision.below))
            speed = maxSpeed;
        return;
    }

    // 6. Walk with the speed and direction the last frame left.
    velocity.x = speed * static_cast<float>(direction);

    // 7. Within reach, on any side: a punch cycle.
    if (!attacking && playerDifference <= distanceToPunch) StartCoroutine(Punch());

    // 8. It stands while winding up, while getting its breath back, and while idle.
    speed = preparing || recoveringAfterHit || idle ? 0 : maxSpeed;

    // 9. Follow the player who is near (not turning while it punches), or patrol.
    if (playerDifference < followRange) {
        if (punching) return;
        direction = player->transform().position().x > transform().position().x ? 1 : -1;
        Flip();
        // Following, it waits at a wall or a ledge rather than walking off or into it.
        idle = blocked;
    } else {
        // Patrolling, it walks again after waiting at a wall or a ledge, turning there.
        idle = false;
        if (blocked) {
            direction = -direction;
            Flip();
        }
    }
}

void CallistoContoller::Flip() { enemies::FaceByMirroring(transform(), direction); }

engine::Task CallistoContoller::Punch() {
    preparing = true;
    attacking = true;
    if (animator) animator->SetBool("Preparing", true);
    co_await engine::WaitForSeconds{timeBeforePunch};
    preparing = false;
    if (animator) animator->SetBool("Preparing", false);
    punching = true;
    AudioManager::PlayCallistoPunchSound();
    if (animator) animator->SetBool("Punching", true);
    Invoke("DisablePunch", punchTime);
}

void CallistoContoller::DisablePunch() {
    punching = false;
    recoveringAfterHit = true;
    if (animator) {
        animator->SetBool("Punching", false);
        animator->SetBool("RecoveringAfterHit", true);
    }
    Invoke("DisableRecover", recoveryTime);
}

void CallistoContoller::DisableRecover() {
    recoveringAfterHit = false;
    if (animator) animator->SetBool("RecoveringAfterHit", false);
    attacking = false;
}

void CallistoContoller::TakeHit(int damage, float liftDivisor, float pushFactor, const char* trigger,
                                int launchDirection) {
    if (!player || DestroyPending()) return;
    AudioManager::PlayLittleHitSound();
    // A hit does not cancel a punch cycle: its delayed calls still end it.
    const enemies::HitRule rule{damage, liftDivisor, pushFactor, trigger};
    if (!enemies::ApplyHit({health, recovering, recoveryCounter, launch, velocity}, rule, launchPower,
                           launchDirection, animator.get()))
        return;
    AudioManager::PlayMediumHitSound();
    enemies::Die(*this, deathEffect, transform().position(), {});
}

void CallistoContoller::Hit(int launchDirection) {
    TakeHit(1, 2.5f, 1 / 5.0f, "Hurt", enemies::ReadLaunchDirection(launchDirection));
}

void CallistoContoller::LaunchHit(int launchDirection) {
    TakeHit(2, 1.5f, 1 / 15.0f, "Hurt2", enemies::ReadLaunchDirection(launchDirection));
}

void CallistoContoller::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other), enemies::SwordContact::Ignored)) TakeHit(1, 2.5f, 0, "Hurt2", 0);
}

void CallistoContoller::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
    out["health"] = health;
}

}  // namespace game
