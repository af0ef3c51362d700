#pragma once
// Knock-back and recovery of the melee enemies (ninja, brawler, jumper), over the fields each of them owns.
//
// A hit sets the enemy's hit trigger, restarts the recovery clock, takes the damage, lifts the enemy by the
// launch power over the rule's lift divisor and pushes it by launch power × push factor × the read launch
// direction. Each later frame, after the enemy has moved and fallen, the push is its horizontal speed and decays
// toward 0; the enemy recovers once the clock has reached the recovery time while it stands on the ground.
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace game::enemies {

// One way of being hurt: a light strike, a heavy strike or a contact.
struct HitRule {
    int damage;
    float liftDivisor;
    float pushFactor;      // 0 for contacts: they lift without pushing
    const char* trigger;   // the animation trigger that shows the hit
};

// The enemy's own fields, seen together.
struct KnockbackState {
    int& health;
    bool& recovering;
    float& recoveryCounter;
    float& launch;
    engine::Vec2& velocity;
};

// Applies a hit in the same frame. `direction` is the read launch direction (ReadLaunchDirection); contacts
// have none and pass 0. Returns true when the enemy has no health left and dies.
bool ApplyHit(KnockbackState state, const HitRule& rule, float launchPower, int direction,
              engine::Animator* animator);

// The recovery frame. Returns true on the frame the enemy recovers.
bool RecoveryStep(KnockbackState state, float frameTime, float recoveryTime, bool grounded);

}  // namespace game::enemies
