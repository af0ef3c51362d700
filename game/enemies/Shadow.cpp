/*
 * Each frame moves the walker, measures the player's distance once for both the explosion and the
 * step sound, then probes for a wall and a floor to decide on turning. Start looks up the player
 * and the controller, and Update does nothing unless both and the detector are there. The distance
 * test and the trigger both end in Explode, which can also be called by name as an op.
 */
#include "game/enemies/Shadow.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/GroundWalk.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

void Shadow::Describe(engine::TypeBuilder<Shadow>& t) {
    t.Field("moveSpeed", &Shadow::moveSpeed)
        .Field("explosion", &Shadow::explosion)
        .Field("detector", &Shadow::detector)
        .Field("layerMask", &Shadow::layerMask)
        .Field("wallRayLength", &Shadow::wallRayLength)
        .Field("distanceToExplode", &Shadow::distanceToExplode)
        .Field("stepPeriod", &Shadow::stepPeriod)
        .Op("Explode", &Shadow::Explode);
}

void Shadow::Start() {
    player = enemies::LookUpPlayer(*this);
    controller = gameObject()->GetComponent<PatrolController2D>();
    // Without a player nothing is reported, because Update stands idle then whatever parts are
    // missing.
    if (player) enemies::ReportMissingWalkerParts(*this, "Shadow", controller.get(), detector.get());
}

void Shadow::Update() {
    if (!player || !controller || !detector) return;  // leaving, or a scene error reported at the start
    const float dt = world().time().deltaTime;

    enemies::WalkForward(*controller, velocity, moveSpeed, gravity, dt);

    // The rest of the frame still runs after an explosion; the destruction waits for the end of the frame.
    const float distance = enemies::DistanceToPlayer(*this, *player);
    if (enemies::IsCloserThan(distance, distanceToExplode)) Explode();

    // The probes start from the detector after the move, so they test the ground ahead of the new
    // position; a turn comes too late for this frame's step.
    const engine::Vec2 origin = detector->transform.position().xy();
    const engine::RaycastHit2D wallInfo = enemies::WallProbe(origin, wallRayLength, layerMask);
    const engine::RaycastHit2D floorInfo = enemies::FloorProbe(origin, layerMask);
    if (!enemies::KeepsWalking(wallInfo, floorInfo)) enemies::TurnAround(transform(), isFacingRight);

    const bool near = enemies::IsCloserThan(distance, enemies::kWalkerStepSoundDistance);
    if (enemies::CountdownDueNear(nextActionTime, dt, near)) {
        AudioManager::PlayCrawlerStepSound(engine::Random::Range(0.8f, 0.9f));
        // Refilled only when a step has sounded, so the next one waits a full stepPeriod.
        nextActionTime = stepPeriod;
    }
}

void Shadow::Explode() {
    if (DestroyPending()) return;  // it has already gone off this frame
    if (explosion.empty()) {
        engine::Log::Warning("There is no explode!");
        // With no template it still goes, but without the sound and the shake.
        Destroy(gameObject());
        return;
    }
    AudioManager::PlayExplosionSound();
    Instantiate(explosion, transform().position(), {});
    enemies::Shake(enemies::kExplosionShake);
    Destroy(gameObject());
}

void Shadow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other))) Explode();
}

void Shadow::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
}

}  // namespace game
