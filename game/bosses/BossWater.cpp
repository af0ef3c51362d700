/*
 * Passes the boss's splash requests to the pool's animator, whose clips call back for the sound.
 */
#include "game/bosses/BossWater.h"

#include "engine/anim/Animator.h"
#include "game/audio/AudioManager.h"

namespace game {

void BossWater::Describe(engine::TypeBuilder<BossWater>& t) {
    t.Op("SetTrigger", &BossWater::SetTrigger).Op("PlaySplash", &BossWater::PlaySplash);
}

void BossWater::Start() { animator = GetComponent<engine::Animator>(); }

void BossWater::SetTrigger(std::string trigger) {
    // A trigger may be asked for before Start has run, so the animator is looked up here too.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger(trigger);
}

void BossWater::PlaySplash() { AudioManager::PlaySplashSound(); }

}  // namespace game
