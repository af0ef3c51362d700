/*
 * Turns a landing call into a delayed splash animation and a camera shake, run as a coroutine so
 * the caller goes on at once.
 */
#include "game/bosses/GroundSplash.h"

#include "engine/anim/Animator.h"
#include "game/enemies/EnemyRules.h"

namespace game {

void GroundSplash::Describe(engine::TypeBuilder<GroundSplash>& t) {
    t.Field("Stime", &GroundSplash::Stime).Op("Splash", &GroundSplash::Splash);
}

void GroundSplash::Start() { animator = GetComponent<engine::Animator>(); }

void GroundSplash::Splash() { StartCoroutine(SplashSequence()); }

engine::Task GroundSplash::SplashSequence() {
    if (!animator) animator = GetComponent<engine::Animator>();
    co_await engine::WaitForSeconds{Stime};
    if (animator) animator->SetTrigger("Splash");
    // The shake comes with or without an animator.
    enemies::Shake(enemies::kGroundSplashShake);
}

}  // namespace game
