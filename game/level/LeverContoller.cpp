/*
 * A sword contact runs a one-way sequence in Struck: the animator's trigger, a camera shake, a hit
 * sound, then Open on each door that is set. Start fetches the animator beforehand, and a lever
 * without one still opens its doors.
 */
#include "game/level/LeverContoller.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"
#include "game/level/Door.h"

namespace game {

void LeverContoller::Describe(engine::TypeBuilder<LeverContoller>& t) { t.Field("doors", &LeverContoller::doors); }

void LeverContoller::Start() { animator_ = GetComponent<engine::Animator>(); }

void LeverContoller::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void LeverContoller::Struck(engine::GameObject& other) {
    if (!other.CompareTag("Sword") || isOpen_) return;
    if (animator_) animator_->SetTrigger("Switch");
    CameraShake::Shake(0.2f, 2, 1.5f);
    AudioManager::PlaySmallHitSound();
    // Nothing sets this back to false, so the guard above turns away later hits.
    isOpen_ = true;
    for (const engine::Ref<Door>& door : doors)
        if (door) door->Open();
}

}  // namespace game
