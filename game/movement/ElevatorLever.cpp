/*
 * Holds the state that picks an elevator's stop and keeps the lever animations in line with it. A
 * sword contact calls SwitchState, which is also registered as an operation and so can run without
 * a strike. The elevator reads isRightState itself every frame, so the flip needs no call to it.
 */
#include "game/movement/ElevatorLever.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"
#include "game/movement/leverlever.h"

namespace game {

void ElevatorLever::Describe(engine::TypeBuilder<ElevatorLever>& t) {
    t.Field("isRightState", &ElevatorLever::isRightState)
        .Field("levers", &ElevatorLever::levers)
        .Op("SwitchState", &ElevatorLever::SwitchState);
}

void ElevatorLever::Show(bool rightState) {
    // Looked up on demand, so Show also works when SwitchState runs before Start.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) animator->SetBool("RightState", rightState);
}

// Brings the animation in line with the state set for the level before any strike.
void ElevatorLever::Start() { Show(isRightState); }

void ElevatorLever::SwitchState() {
    CameraShake::Shake(0.2f, 2, 1.5f);
    isRightState = !isRightState;
    Show(isRightState);
    // Every lever of the elevator shows where it is going, whichever of them was struck.
    for (const engine::Ref<leverlever>& extra : levers)
        if (extra) extra->Switch();
}

void ElevatorLever::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Sword")) return;
    SwitchState();
    AudioManager::PlaySmallHitSound();
    Show(isRightState);
}

}  // namespace game
