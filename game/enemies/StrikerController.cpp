/*
 * Update runs a countdown that starts the Shot coroutine, and moves the body by its falling
 * velocity. Shot plays the throw clip, waits for the moment of release and then creates the bomb
 * at the fire point. Without a player on the scene Start stops early and Update does nothing, so
 * it neither throws nor falls. A harmful touch kills it through the shared enemy helpers.
 */
#include "game/enemies/StrikerController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

void StrikerController::Describe(engine::TypeBuilder<StrikerController>& t) {
    t.Field("left", &StrikerController::left)
        .Field("firePoint", &StrikerController::firePoint)
        .Field("bullet", &StrikerController::bullet)
        .Field("deathEffect", &StrikerController::deathEffect)
        .Field("animationLength", &StrikerController::animationLength)
        .Field("period", &StrikerController::period)
        .Field("startDelay", &StrikerController::startDelay)
        .Field("soundDistance", &StrikerController::soundDistance)
        .Field("shotDistance", &StrikerController::shotDistance)
        .Field("useShotDistance", &StrikerController::useShotDistance);
}

void StrikerController::Start() {
    player = enemies::LookUpPlayer(*this, "There is no player on scene");
    if (!player) return;
    controller = gameObject()->GetComponent<PatrolController2D>();
    animator = gameObject()->GetComponent<engine::Animator>();
    if (!controller) engine::Log::Error("StrikerController '" + gameObject()->name + "': no PatrolController2D on its object; it hangs where it is");
    velocity.x = 0;
    nextActionTime = startDelay;
    // The facing is settled here once; Update never turns it towards the player.
    enemies::FaceByRotation(transform(), !left);
}

void StrikerController::Update() {
    if (!player) return;
    const float dt = world().time().deltaTime;

    nextActionTime -= dt;
    if (nextActionTime < 0) {
        // With a range it waits, countdown run out, for the first frame the player is within it.
        const bool inRange = enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), shotDistance);
        if (!useShotDistance || inRange) {
            StartCoroutine(Shot());
            // Assigned, not added: after five seconds of waiting out of range the countdown stands
            // near -5, and adding a period of 2 would leave -3 and start another throw on the next
            // frame.
            nextActionTime = period;
        }
    }

    if (controller) controller->Move(velocity * dt);
    velocity.y += gravity * dt;
}

engine::Task StrikerController::Shot() {
    if (animator) animator->SetTrigger("Throw");
    // The countdown keeps running during this wait, so the period is measured from one throw's
    // start to the next. The range was tested before it, so a player who leaves meanwhile does not
    // stop the throw.
    co_await engine::WaitForSeconds{animationLength};
    if (enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), soundDistance))
        AudioManager::PlayStrikerThrowSound();
    if (bullet.empty() || !firePoint) {
        engine::Log::Error("StrikerController '" + gameObject()->name + "': no bullet or fire point to throw from");
        co_return;
    }
    // The bomb takes its flight direction from this rotation, since StrikerBullet flies along its
    // own right axis.
    Instantiate(bullet, firePoint->transform.position(), firePoint->transform.eulerAngles());
}

void StrikerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enemies::Hurts(enemies::DamageSourceOf(other))) return;
    enemies::Shake(enemies::kHitShake);
    AudioManager::PlayHeavyHitSound();
    enemies::Die(*this, deathEffect, transform().position(), transform().eulerAngles());
}

void StrikerController::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
}

}  // namespace game
