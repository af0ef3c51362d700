/*
 * Counts down HP on hits from objects tagged Sword or Damager and bursts the crate on the last
 * one. Every accepted hit shakes the camera, but only a non-final one triggers the Hit animation.
 */
#include "game/level/Box.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"

namespace game {

void Box::Describe(engine::TypeBuilder<Box>& t) { 
    t.Field("HP", &Box::HP).Field("effect", &Box::effect).Field("loot", &Box::loot);
}

void Box::Start() { animator = GetComponent<engine::Animator>(); }

void Box::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void Box::Struck(engine::GameObject& other) {
    if (!other.CompareTag("Sword") && !other.CompareTag("Damager")) return;
    if (!gameObject()->activeInHierarchy()) return;  // burst already this frame
    CameraShake::Shake(0.15f, 7, 3.5f);
    // With HP 3, two hits lower it to 1 and the third falls through to the burst. HP of 1 or less
    // bursts at the first hit.
    if (HP >= 2) {
        HP -= 1;
        if (animator) animator->SetTrigger("Hit");
        AudioManager::PlayMediumHitSound();
        return;
    }
    gameObject()->SetActive(false);
    if (!effect.empty()) Instantiate(effect, transform().position(), {});
    if (!loot.empty()) Instantiate(loot, transform().position(), {});
    AudioManager::PlayHeavyHitSound();
}

}  // namespace game
