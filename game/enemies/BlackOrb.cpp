/*
 * Breaks the orb when a sword or an arrow touches it: shake, sound, optional effect, then the
 * object is switched off. Other damage sources leave it whole.
 */
#include "game/enemies/BlackOrb.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"

namespace game {

void BlackOrb::Describe(engine::TypeBuilder<BlackOrb>& t) { t.Field("explosionEffect", &BlackOrb::explosionEffect); }

void BlackOrb::OnTriggerEnter2D(engine::Collider2D& other) {
    const enemies::DamageSource source = enemies::DamageSourceOf(other);
    if (source != enemies::DamageSource::Sword && source != enemies::DamageSource::Arrow) return;
    if (!gameObject()->activeSelf()) return;  // already broken in this step
    enemies::Shake(enemies::kHitShake);
    AudioManager::PlayLittleHitSound();
    if (!explosionEffect.empty()) Instantiate(explosionEffect, transform().position(), transform().eulerAngles());
    // Switched off, not destroyed; the activeSelf test above relies on this to ignore a second
    // hit.
    gameObject()->SetActive(false);
}

}  // namespace game
