/*
 * Runs a hopping enemy from one velocity that Update and the hits both write. Each frame first
 * moves by the velocity left from the frame before, then reads the collision result to choose
 * between recovery, standing and flight, so a jump set now shows as movement on the next frame.
 * Sword calls and trigger contacts meet in TakeHit, which lends its fields to the shared
 * knock-back code; while recovering is set, Update skips turning, facing and jumping.
 */
#include "game/enemies/Jumper.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/Knockback.h"
#include "game/flow/SaveKeys.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

namespace {
constexpr float kFallSpeedLimit = -20;
constexpr float kChaseGiveUpDistance = 20;  // horizontal
constexpr float kDustBelowFeet = 0.75f;
}  // namespace

void Jumper::Describe(engine::TypeBuilder<Jumper>& t) {
    t.Field("health", &Jumper::health)
        .Field("period", &Jumper::period)
        .Field("jumpVelocity", &Jumper::jumpVelocity)
        .Field("gravity", &Jumper::gravity)
        .Field("launchPower", &Jumper::launchPower)
        .Field("recoveryTime", &Jumper::recoveryTime)
        .Field("jumpEffect", &Jumper::jumpEffect)
        .Field("deathEffect", &Jumper::deathEffect)
        .Field("soundDistance", &Jumper::soundDistance)
        .Field("boss", &Jumper::boss)
        .Field("loot", &Jumper::loot)
        .Op("Hit", &Jumper::Hit)
        .Op("LaunchHit", &Jumper::LaunchHit)
        .Op("AnimationUpdater", &Jumper::AnimationUpdater)
        .Op("SpawnLoot", &Jumper::SpawnLoot);
}

void Jumper::Start() {
    player = enemies::LookUpPlayer(*this, "There is no player on scene");
    // Without a player the other references stay empty, and Update and TakeHit both return at
    // once. Without a controller it cannot move but still takes hits; the animator is optional.
    if (!player) return;
    controller = gameObject()->GetComponent<PatrolController2D>();
    animator = gameObject()->GetComponent<engine::Animator>();
    if (!controller) engine::Log::Error("Jumper '" + gameObject()->name + "': no PatrolController2D on its object; it stands still");
}

void Jumper::AnimationUpdater() {
    if (!animator || !controller) return;
    animator->SetBool("Grounded", controller->collision.below);
    animator->SetFloat("velocity.y", velocity.y);
}

void Jumper::Update() {
    if (!player || !controller || DestroyPending()) return;
    const float dt = world().time().deltaTime;
    clock += dt;

    // 1-3. Show, move, fall: a ceiling stops the rise, and the fall has a speed limit.
    AnimationUpdater();
    controller->Move(velocity * dt);
    const auto& c = controller->collision;
    // Ground contact does not clear the vertical speed, so while it stands the value sinks to the
    // fall limit. That does not weaken a jump or a hit, since both overwrite it instead of adding
    // to it.
    velocity.y += gravity * dt;
    if (c.above) velocity.y = 0;
    else if (velocity.y < kFallSpeedLimit) velocity.y = kFallSpeedLimit;

    // 4. Knocked back: slide it out, nothing else.
    if (recovering) {
        // The braces bind references to its own fields, so the step changes them in place. The
        // result can be dropped because step 7 sets the horizontal speed afresh on the next normal
        // frame.
        enemies::RecoveryStep({health, recovering, recoveryCounter, launch, velocity}, dt, recoveryTime, c.below);
        return;
    }

    // 5. Walls turn it back.
    if (c.right || c.left) direction = -direction;

    // 6. It faces the way it flies; standing still it keeps its facing.
    const float size = boss ? 2.0f : 1.0f;
    if (velocity.x > 0) transform().localScale.x = size;
    else if (velocity.x < 0) transform().localScale.x = -size;

    // 7. On the ground it stands (slapping down once a landing); in the air it flies along its direction.
    if (c.below) {
        velocity.x = 0;
        if (jumpBuffer == 0) {
            if (enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), soundDistance))
                AudioManager::PlayJumperSlapSound();
            // Set even when the player is too far away to hear, so that coming closer later does
            // not play a late slap.
            jumpBuffer = 1;
        }
    } else {
        jumpBuffer = 0;
        // Written on each airborne frame, so a wall that flipped the direction in step 5 reverses
        // the flight at once; the facing, chosen in step 6 from the old velocity, follows one
        // frame later.
        velocity.x = jumpVelocity.x * static_cast<float>(direction);
    }

    // 8. A jump chance each period; one that comes while it is in the air is lost. The first waits for its
    // first landing in the level, so that it jumps at once wherever it was placed.
    if (c.below) landedOnce = true;
    if (landedOnce && clock > nextActionTime) {
        // Adding to the old due time, not to the clock, keeps frame length out of the rhythm: with
        // period 2 the chances fall due at 0, 2 and 4 seconds. Those that came due during recovery
        // or before the first landing are used up one per frame afterwards.
        nextActionTime += period;
        if (!c.below) return;
        if (chasing) {
            const float dx = player->transform().position().x - transform().position().x;
            direction = dx >= 0 ? 1 : -1;
            if (std::abs(dx) > kChaseGiveUpDistance) chasing = false;  // this jump still goes toward the player
        }
        if (animator) animator->SetTrigger("Jump");
        const engine::Vec3 at = transform().position();
        if (!jumpEffect.empty()) Instantiate(jumpEffect, {at.x, at.y - kDustBelowFeet, 0}, {});
        velocity = {jumpVelocity.x * static_cast<float>(direction), jumpVelocity.y};
    }
}

void Jumper::TakeHit(int damage, float liftDivisor, float pushFactor, const char* trigger, int launchDirection,
                     Strike strike) {
    // Once its removal is pending, further hits stop here, so one death is not handled twice.
    if (!player || DestroyPending()) return;
    if (strike == Strike::Sword) chasing = true;
    const enemies::HitRule rule{damage, liftDivisor, pushFactor, trigger};
    const bool dead = enemies::ApplyHit({health, recovering, recoveryCounter, launch, velocity}, rule, launchPower,
                                        launchDirection, animator.get());
    const bool heard = enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), enemies::kHitSoundDistance);
    if (strike == Strike::Sword && heard) AudioManager::PlayLittleHitSound();
    if (!dead) return;
    if (strike == Strike::Contact) {
        enemies::Die(*this, deathEffect, transform().position(), {});
        return;
    }
    if (heard) AudioManager::PlayHeavyHitSound();
    enemies::Die(*this, deathEffect, transform().position(), {}, [this] { SpawnLoot(); });
}

void Jumper::Hit(int launchDirection) {
    // With a launch power of 10 this lifts at 10 / 2.5 = 4 and pushes at 10 × 0.25 = 2.5.
    TakeHit(1, 2.5f, 0.25f, "Hurt", enemies::ReadLaunchDirection(launchDirection), Strike::Sword);
}

void Jumper::LaunchHit(int launchDirection) {
    // Twice the damage but a steeper throw: a launch power of 10 lifts at about 6.67 and pushes at
    // only about 0.67.
    TakeHit(2, 1.5f, 1 / 15.0f, "Launch", enemies::ReadLaunchDirection(launchDirection), Strike::Sword);
}

void Jumper::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other), enemies::SwordContact::Ignored))
        TakeHit(1, 2.5f, 0, "Hurt", 0, Strike::Contact);
}

void Jumper::SpawnLoot() {
    if (loot.empty()) return;
    const int maxHealth = engine::Services::Store().GetInt(keys::kMaxHealth, kStartingMaxHealth);
    // The test is for equality: a stored maximum of 3 drops the loot, while 4, or even 2, only
    // logs.
    if (maxHealth == kStartingMaxHealth) {
        Instantiate(loot, transform().position(), {});
        engine::Log::Info("Gimme the loot!");
    } else {
        engine::Log::Info("Meh.. U have max HP already: " + std::to_string(maxHealth));
    }
}

void Jumper::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
    out["health"] = health;
}

}  // namespace game
