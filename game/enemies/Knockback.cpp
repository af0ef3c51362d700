/*
 * Turns a hit into lift and push, then wears the push down frame by frame, writing through the
 * references in KnockbackState, so the caller's fields change although the state is passed by
 * value.
 */
#include "game/enemies/Knockback.h"

#include "engine/anim/Animator.h"

namespace game::enemies {

bool ApplyHit(KnockbackState state, const HitRule& rule, float launchPower, int direction,
              engine::Animator* animator) {
    if (animator && rule.trigger) animator->SetTrigger(rule.trigger);
    state.recoveryCounter = 0;
    state.recovering = true;
    state.health -= rule.damage;
    state.velocity.y = launchPower / rule.liftDivisor;
    state.launch = rule.pushFactor == 0 ? 0.0f : launchPower * rule.pushFactor * static_cast<float>(direction);
    return state.health <= 0;
}

bool RecoveryStep(KnockbackState state, float frameTime, float recoveryTime, bool grounded) {
    state.velocity.x = state.launch;
    state.recoveryCounter += frameTime;
    // The push loses a share equal to the frame time: 4 becomes 3.92 after a frame of 0.02.
    state.launch = state.launch + (0 - state.launch) * frameTime;
    if (state.recoveryCounter >= recoveryTime && grounded) {
        state.recovering = false;
        state.recoveryCounter = 0;
        return true;
    }
    return false;
}

}  // namespace game::enemies
