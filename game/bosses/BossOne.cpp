/*
 * The fight is a ring of coroutines: each one waits, sets an animator trigger and starts the next,
 * and the last starts the first again. Hits come in apart from this through the trigger callback
 * and change health, colour, bar and the "Dead" flag without stopping the ring. So the steps that
 * shake the camera or splash the ground test health themselves. Clips call back into the sound,
 * volley and finish methods, and both the killing hit and the death clip lead to the same exit
 * method.
 */
#include "game/bosses/BossOne.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISlider.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/GroundSplash.h"
#include "game/enemies/EnemyRules.h"

namespace game {

// The Op names are how the activator and the clips reach these methods, so a rename here must be
// matched in the data that uses them.
void BossOne::Describe(engine::TypeBuilder<BossOne>& t) {
    t.Field("health", &BossOne::health)
        .Field("ground", &BossOne::ground)
        .Field("slider", &BossOne::slider)
        .Field("winZone", &BossOne::winZone)
        .Field("shurikens", &BossOne::shurikens)
        .Field("jumpTime", &BossOne::jumpTime)
        .Field("recoveryTime", &BossOne::recoveryTime)
        .Field("pullTime", &BossOne::pullTime)
        .Field("hitTime", &BossOne::hitTime)
        .Field("restartTime", &BossOne::restartTime)
        .Field("shotSound", &BossOne::shotSound)
        .Field("swordHitSound", &BossOne::swordHitSound)
        .Field("fallHitSound", &BossOne::fallHitSound)
        .Field("jumpSound", &BossOne::jumpSound)
        .Op("ActivateBattle", &BossOne::ActivateBattle)
        .Op("ThrowShurikens", &BossOne::ThrowShurikens)
        .Op("FinishFight", &BossOne::FinishFight)
        .Op("PlayFallHitSound", &BossOne::PlayFallHitSound)
        .Op("PlayShotSound", &BossOne::PlayShotSound)
        .Op("PlayPullSound", &BossOne::PlayPullSound)
        .Op("PlaySwordHitSound", &BossOne::PlaySwordHitSound)
        .Op("PlayJumpSound", &BossOne::PlayJumpSound);
}

void BossOne::Start() {
    animator = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
    // The bar must start at full health, because each hit later takes one off whatever it shows.
    bosses::ShowHealth(slider.get(), static_cast<float>(health));
    if (winZone) winZone->SetActive(false);
}

// --- The attack cycle: each sequence starts the next; the loop runs for as long as the boss exists --------

void BossOne::ActivateBattle() { StartCoroutine(ActivateBattleSequence()); }

// With the default times a full cycle takes about 8 seconds: 1 restart, 1 shot, 1 jump, 3 recovery
// and 2 pull. Each call starts its own endless cycle, so the fight should be activated once.
engine::Task BossOne::ActivateBattleSequence() {
    co_await engine::WaitForSeconds{restartTime};
    StartCoroutine(Shot());
}

engine::Task BossOne::Shot() {
    if (animator) animator->SetTrigger("Shot");
    co_await engine::WaitForSeconds{1};
    // Health is read after the wait, so a boss beaten during that second does not shake the
    // camera.
    if (health > 0) enemies::Shake(enemies::kHitShake);
    StartCoroutine(Jump());
}

engine::Task BossOne::Jump() {
    co_await engine::WaitForSeconds{jumpTime};
    if (animator) animator->SetTrigger("Fall");
    StartCoroutine(JumpCenter());
}

engine::Task BossOne::JumpCenter() {
    // Splash runs its own coroutine and returns at once, so its delay does not lengthen the
    // recovery.
    if (health > 0 && ground) ground->Splash();
    co_await engine::WaitForSeconds{recoveryTime};
    if (animator) animator->SetTrigger("EndRecover");
    StartCoroutine(Pull());
}

engine::Task BossOne::Pull() {
    co_await engine::WaitForSeconds{pullTime};
    if (animator) animator->SetTrigger("EndPullCycle");
    StartCoroutine(ActivateBattleSequence());
}

// --- Taking hits -------------------------------------------------------------------------------------------

void BossOne::OnTriggerEnter2D(engine::Collider2D& other) {
    if (enemies::Hurts(enemies::DamageSourceOf(other))) StartCoroutine(Hit());
}

// Hits after death still run this and take health below zero. Only the hit that moves health from
// 1 to 0 finds wasAlive true, so only that one opens the exit from here.
engine::Task BossOne::Hit() {
    const bool wasAlive = health > 0;
    health -= 1;
    bosses::FlashBlack(sprite.get());
    AudioManager::PlayLittleHitSound();
    enemies::Shake(enemies::kHitShake);
    if (health <= 0) {
        if (animator) animator->SetBool("Dead", true);
        AudioManager::PlayHeavyHitSound();
        if (slider) slider->gameObject()->SetActive(false);
        // The death clip opens the exit at its end; opening it here too means no clip can strand the player
        // in a won arena.
        if (wasAlive) OpenExit();
    }
    bosses::LowerHealth(slider.get());
    co_await engine::WaitForSeconds{hitTime};
    bosses::EndFlash(sprite.get());
}

// --- Clip callbacks ----------------------------------------------------------------------------------------

void BossOne::ThrowShurikens() {
    // Only in the second half of the fight, and never once it is won.
    if (health < 1 || health > 10) return;
    // Reached with health from 1 to 10: starting at 20, the first volley can come after the tenth
    // hit.
    world().InstantiateInPlace(shurikens);
    AudioManager::PlayArrowReleaseSound();
}

void BossOne::FinishFight() { OpenExit(); }

// May be called twice in a won fight, by the killing hit and by the clip; the activeSelf test
// makes the second call do nothing.
void BossOne::OpenExit() {
    if (winZone && !winZone->activeSelf()) winZone->SetActive(true);
}

void BossOne::PlayFallHitSound() { bosses::PlaySource(fallHitSound.get()); }
void BossOne::PlaySwordHitSound() { bosses::PlaySource(swordHitSound.get()); }
// Shot and pull share one source, so the shot sets pitch 1 again after a pull has left it at 0.5.
void BossOne::PlayShotSound() { bosses::PlaySource(shotSound.get(), 1); }
void BossOne::PlayPullSound() { bosses::PlaySource(shotSound.get(), 0.5f); }
void BossOne::PlayJumpSound(float pitch) { bosses::PlaySource(jumpSound.get(), pitch); }

void BossOne::WriteTrace(nlohmann::json& out) const { out["health"] = health; }

}  // namespace game
