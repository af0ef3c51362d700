/*
 * Moves a ground walker one step per frame, then probes from its new place for a wall or a missing
 * floor and turns it for the next frame's move. Start gathers the player and the controller, and
 * Update does nothing unless both and the detector are there. A contact that hurts ends the walker
 * through the shared death rule.
 */
#include "game/enemies/Crawler.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/GroundWalk.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

void Crawler::Describe(engine::TypeBuilder<Crawler>& t) {
    t.Field("moveSpeed", &Crawler::moveSpeed)
        .Field("gravity", &Crawler::gravity)
        .Field("wallRayLength", &Crawler::wallRayLength)
        .Field("detector", &Crawler::detector)
        .Field("deathEffect", &Crawler::deathEffect)
        .Field("stepPeriod", &Crawler::stepPeriod)
        .Field("layerMask", &Crawler::layerMask);
}

void Crawler::Start() {
    player = enemies::LookUpPlayer(*this);
    controller = gameObject()->GetComponent<PatrolController2D>();
    // Without a player the object is already being destroyed, so missing parts are reported only
    // when one was found.
    if (player) enemies::ReportMissingWalkerParts(*this, "Crawler", controller.get(), detector.get());
}

void Crawler::Update() {
    if (!player || !controller || !detector) return;  // leaving, or a scene error reported at the start
    const float dt = world().time().deltaTime;

    enemies::WalkForward(*controller, velocity, moveSpeed, gravity, dt);

    const float distance = enemies::DistanceToPlayer(*this, *player);
    const bool near = enemies::IsCloserThan(distance, enemies::kWalkerStepSoundDistance);
    if (enemies::CountdownDueNear(nextActionTime, dt, near)) {
        AudioManager::PlayCrawlerStepSound(engine::Random::Range(1.0f, 1.1f));
        // Set only after a sound. The countdown starts at 0, so the first frame spent near the
        // player already ticks.
        nextActionTime = stepPeriod;
    }

    const engine::Vec2 origin = detector->transform.position().xy();
    wallInfo = enemies::WallProbe(origin, wallRayLength, layerMask);
    floorInfo = enemies::FloorProbe(origin, layerMask);
    // Only the rotation and the flag change here; moveSpeed keeps its sign.
    if (!enemies::KeepsWalking(wallInfo, floorInfo)) enemies::TurnAround(transform(), isFacingRight);
}

void Crawler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enemies::Hurts(enemies::DamageSourceOf(other))) return;
    enemies::Shake(enemies::kHitShake);
    AudioManager::PlayLittleHitSound();
    const engine::Vec3 at = transform().position();
    // The effect appears one unit below the body's position, at z 0, turned the way the crawler
    // was facing.
    enemies::Die(*this, deathEffect, {at.x, at.y - 1, 0}, transform().eulerAngles());
}

void Crawler::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
}

}  // namespace game
