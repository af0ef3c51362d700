/*
 * Keeps the on/off state in `isOn` and pushes it to both the platform and the animator, once at
 * start and again after each sword contact.
 */
#include "game/level/Lever.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"
#include "game/level/SwitchPlatform.h"

namespace game {

void Lever::Describe(engine::TypeBuilder<Lever>& t) {
    t.Field("platform", &Lever::platform).Field("isOn", &Lever::isOn);
}

void Lever::Start() {
    animator_ = GetComponent<engine::Animator>();
    if (platform) platform->Switch(isOn);  // the platform starts in the lever's state
    if (animator_) animator_->SetBool("Switch", isOn);  // and so does the lever's picture
}

void Lever::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void Lever::Struck(engine::GameObject& other) {
    // Each contact flips the state, so two in a row restore it.
    if (!other.CompareTag("Sword")) return;
    isOn = !isOn;
    if (platform) platform->Switch(isOn);
    if (animator_) animator_->SetBool("Switch", isOn);
    // Amplitude 2 is below kRumbleFromAmplitude (3), so this shake is seen but does not rumble the
    // pads.
    CameraShake::Shake(0.2f, 2, 1.5f);
    AudioManager::PlaySmallHitSound();
}

}  // namespace game
