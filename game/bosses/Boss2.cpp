/*
 * Runs a boss whose attacks are called from outside as named operations, while the code here keeps
 * the state they depend on. ActivateBattle leads through Appear to the delayed "appear" trigger.
 * From then on ToggleDropON and ToggleDropOFF gate the rain that Update counts down, and Shot
 * throws one aimed bullet per call. Damage arrives through OnTriggerEnter2D and is worked off in
 * Hit, which at zero health stops the rain, opens the win zone and sets "Dead".
 */
#include "game/bosses/Boss2.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISlider.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/BossWater.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/LobAim.h"
#include "game/enemies/SwimmerBullet.h"
#include "game/player/Player.h"

namespace game {

void Boss2::Describe(engine::TypeBuilder<Boss2>& t) {
    t.Field("health", &Boss2::health)
        .Field("water", &Boss2::water)
        .Field("player", &Boss2::player)
        .Field("slider", &Boss2::slider)
        .Field("winZone", &Boss2::winZone)
        .Field("bulletPrefab", &Boss2::bulletPrefab)
        .Field("dropPrefab", &Boss2::dropPrefab)
        .Field("spawnTransform", &Boss2::spawnTransform)
        .Field("spawnPoints", &Boss2::spawnPoints)
        .Field("angleDG", &Boss2::angleDG)
        .Field("gravity", &Boss2::gravity)
        .Field("fromWaterTime", &Boss2::fromWaterTime)
        .Field("hitTime", &Boss2::hitTime)
        .Field("appearTime", &Boss2::appearTime)
        .Field("period", &Boss2::period)
        .Op("ActivateBattle", &Boss2::ActivateBattle)
        .Op("Appear", &Boss2::Appear)
        .Op("ToggleDropON", &Boss2::ToggleDropON)
        .Op("ToggleDropOFF", &Boss2::ToggleDropOFF)
        .Op("Shot", &Boss2::Shot)
        .Op("WaterBigSplash", &Boss2::WaterBigSplash)
        .Op("WaterLittleSplash", &Boss2::WaterLittleSplash)
        .Op("fromWater", &Boss2::fromWater)
        .Op("SpawnDrop", &Boss2::SpawnDrop);
}

void Boss2::Start() {
    animator = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
    // A player assigned beforehand is kept; the search is only the fallback. If it finds none
    // either, Shot returns without throwing.
    if (!player) player = enemies::FindPlayer();
    bosses::ShowHealth(slider.get(), static_cast<float>(health));
    if (winZone) winZone->SetActive(false);
}

// --- The fight's start ---------------------------------------------------------------------------------------

void Boss2::ActivateBattle() { Appear(); }

void Boss2::Appear() {
    if (appeared) return;  // she comes out of her pool once; her clips keep her coming back
    // Set before the wait begins, so a second call during appearTime cannot start another
    // sequence.
    appeared = true;
    StartCoroutine(AppearSequence());
}

engine::Task Boss2::AppearSequence() {
    co_await engine::WaitForSeconds{appearTime};
    if (animator) animator->SetTrigger("appear");
}

// --- The rain of drops ---------------------------------------------------------------------------------------

void Boss2::Update() {
    if (!dropping) return;
    // The countdown is never reset: the first drop of the fight falls on the rain's first frame, and after a
    // dry spell the countdown goes on where it stopped.
    nextActionTime -= world().time().deltaTime;
    // With 0.01 seconds left, a frame of 0.016 takes the countdown to -0.006 and a drop falls. The
    // countdown is then set to period, not increased by it, so a long frame yields one drop and
    // the overshoot is lost.
    if (nextActionTime < 0) {
        // The range comes from kDropPoints, not from the length of spawnPoints; SpawnDrop checks
        // the index, so a shorter list gives a logged error in place of a drop.
        i = engine::Random::Range(0, kDropPoints);
        SpawnDrop(i);
        nextActionTime = period;
    }
}

void Boss2::SpawnDrop(int index) {
    // The index can also come from outside, as SpawnDrop is a registered operation. The sign is
    // tested first because the later casts to size_t would turn a negative index into a huge one;
    // an empty slot is refused like a missing one.
    if (index < 0 || index >= static_cast<int>(spawnPoints.size()) || !spawnPoints[static_cast<size_t>(index)]) {
        engine::Log::Error("Boss2 '" + gameObject()->name + "': no drop point " + std::to_string(index));
        return;
    }
    const engine::Transform& point = spawnPoints[static_cast<size_t>(index)]->transform;
    // Counts only drops that were really created, which is the number WriteTrace reports.
    if (Instantiate(dropPrefab, point.position(), point.eulerAngles())) ++dropsMade_;
}

void Boss2::ToggleDropON() {
    if (health > 0) dropping = true;  // a beaten boss calls no more rain
}
void Boss2::ToggleDropOFF() { dropping = false; }

// --- Splashes ------------------------------------------------------------------------------------------------

void Boss2::WaterBigSplash() {
    if (water) water->SetTrigger("BigSplash");
    // The call is delayed and made by name, the same name Describe registers, so renaming the
    // method means changing both strings.
    Invoke("fromWater", fromWaterTime);
}

void Boss2::fromWater() {
    if (animator) animator->SetTrigger("fromWater");
}

void Boss2::WaterLittleSplash() {
    if (water) water->SetTrigger("LittleSplash");
}

// --- Shots ---------------------------------------------------------------------------------------------------

void Boss2::Shot() {
    if (health <= 0 || !player) return;  // a beaten boss throws no more
    if (!spawnTransform) {
        engine::Log::Error("Boss2 '" + gameObject()->name + "': no spawnTransform to shoot from");
        return;
    }
    // Aimed from where the shot appears, at the player's position.
    const engine::Vec3 from = spawnTransform->transform.position();
    const engine::Vec2 offset = player->transform().position().xy() - from.xy();
    // Degrees to radians: an angleDG of 45 becomes about 0.785.
    const float elevation = angleDG * 0.017453292f;
    const engine::Vec2 launch = enemies::LobVelocity(offset, {elevation, gravity, SwimmerBullet::kMaxSpeed});
    engine::GameObject* shot = Instantiate(bulletPrefab, from, {});
    SwimmerBullet* bullet = shot ? shot->GetComponent<SwimmerBullet>() : nullptr;
    if (!bullet) {
        engine::Log::Error("Boss2 '" + gameObject()->name + "': its bulletPrefab '" + bulletPrefab.name +
                           "' carries no SwimmerBullet");
        // An object without a SwimmerBullet could not be given its launch velocity, so it is
        // removed again and no pop is heard.
        if (shot) Destroy(shot);
        return;
    }
    bullet->velocity = launch;
    AudioManager::PlayPopSound();
}

// --- Taking hits ---------------------------------------------------------------------------------------------

void Boss2::OnTriggerEnter2D(engine::Collider2D& other) {
    // Hurts decides by the kind of damage source, so other colliders entering the trigger cost no
    // health.
    if (enemies::Hurts(enemies::DamageSourceOf(other))) StartCoroutine(Hit());
}

engine::Task Boss2::Hit() {
    health -= 1;
    bosses::FlashBlack(sprite.get());
    AudioManager::PlayLittleHitSound();
    enemies::Shake(enemies::kHitShake);
    // The hit animation plays on every second hit.
    if (hitCounter >= 2) {
        // After playing, the counter returns to 1, not 0: the next hit raises it to 2 without the
        // animation, and the one after that finds 2 and plays it again.
        if (animator) animator->SetTrigger("hit");
        hitCounter = 1;
    } else {
        ++hitCounter;
    }
    if (health <= 0) {
        engine::Log::Info("Boss is dead");
        // The last hit sounds twice, as the little hit sound has already been started above.
        AudioManager::PlayHeavyHitSound();
        if (slider) slider->gameObject()->SetActive(false);
        if (winZone) winZone->SetActive(true);
        // She sinks for good: her clips stop calling attacks and the rain stops.
        dropping = false;
        if (animator) animator->SetBool("Dead", true);
    }
    // No amount is passed, whereas Start hands over the full health, so a hit costing more than
    // one point would need this call changed as well.
    bosses::LowerHealth(slider.get());
    // Everything above happens at the moment of the hit; only the end of the black flash waits for
    // hitTime.
    co_await engine::WaitForSeconds{hitTime};
    bosses::EndFlash(sprite.get());
}

void Boss2::WriteTrace(nlohmann::json& out) const {
    out["health"] = health;
    out["raining"] = dropping;
    out["drops"] = dropsMade_;
}

}  // namespace game
