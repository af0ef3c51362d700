/*
 * Turns class-wide play calls into sound from one shared bank of audio sources. Awake settles
 * which bank is the shared one and keeps it through scene loads. Each play operation then passes a
 * pointer to one of the bank's fields to Play or PlayAt, which looks the source up in the current
 * bank at the moment of the call. Before a bank has awoken these calls return without a sound.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/World.h"

namespace game {

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("keyPickupSound", &AudioManager::keyPickupSound);
    t.Field("orbPickupSound", &AudioManager::orbPickupSound);
    t.Field("beepSound", &AudioManager::beepSound);
    t.Field("clickSound", &AudioManager::clickSound);
    t.Field("clickSound2", &AudioManager::clickSound2);
    t.Field("swingSound", &AudioManager::swingSound);
    t.Field("jumpSound", &AudioManager::jumpSound);
    t.Field("arrowPullSound", &AudioManager::arrowPullSound);
    t.Field("arrowReleaseSound", &AudioManager::arrowReleaseSound);
    t.Field("arrowHitSound", &AudioManager::arrowHitSound);
    t.Field("jumperSlapSound", &AudioManager::jumperSlapSound);
    t.Field("strikerThrowSound", &AudioManager::strikerThrowSound);
    t.Field("summonSound", &AudioManager::summonSound);
    t.Field("orbPrepareSound", &AudioManager::orbPrepareSound);
    t.Field("explosionSound", &AudioManager::explosionSound);
    t.Field("smallHitSound", &AudioManager::smallHitSound);
    t.Field("littleHitSound", &AudioManager::littleHitSound);
    t.Field("mediumHitSound", &AudioManager::mediumHitSound);
    t.Field("heavyHitSound", &AudioManager::heavyHitSound);
    t.Field("crawlerStepSound", &AudioManager::crawlerStepSound);
    t.Field("callistoStepSound", &AudioManager::callistoStepSound);
    t.Field("callistoPunchSound", &AudioManager::callistoPunchSound);
    t.Field("swimmerPopSound", &AudioManager::swimmerPopSound);
    t.Field("splashSound", &AudioManager::splashSound);
    // The one operation registered here is the instance method with the empty body; the class-wide
    // play calls are not part of this description.
    t.Op("PlayClickSound", &AudioManager::PlayClickSound);
}

void AudioManager::Awake() {
    // Comparing with this lets the registered bank pass its own check. A second bank must return
    // here: going on would make it the shared instance and carry it across scene loads while its
    // object is being destroyed.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Only whole root objects survive a scene load: a sound bank that arrives among a level's shared objects leaves
    // them first, so that it survives alone.
    gameObject()->transform.SetParent(nullptr);
    world().DontDestroyOnLoad(gameObject());
}

// The argument names a field, not an object: PlayOrbPickupSound passes
// &AudioManager::orbPickupSound, and .* picks that field out of the current bank. A field with no
// source assigned is skipped in silence, so a bank may be filled only in part.
void AudioManager::Play(engine::Ref<engine::AudioSourceComponent> AudioManager::*source) {
    if (!instance) return;
    if (engine::AudioSourceComponent* s = ((*instance).*source).get()) s->Play();
}

// Callers of one effect share its single source, so each call writes the pitch anew, and does so
// before Play so that the sound starts with it. No field is used with both helpers, so a pitch set
// here does not carry over into a plain Play call.
void AudioManager::PlayAt(engine::Ref<engine::AudioSourceComponent> AudioManager::*source, float pitch) {
    if (!instance) return;
    if (engine::AudioSourceComponent* s = ((*instance).*source).get()) {
        s->SetPitch(pitch);
        s->Play();
    }
}

// The key pickup has a fixed pitch of 1.3, while the other pitched effects take theirs from the
// caller.
void AudioManager::PlayPickupSound() { PlayAt(&AudioManager::keyPickupSound, 1.3f); }
void AudioManager::PlayOrbPickupSound() { Play(&AudioManager::orbPickupSound); }
void AudioManager::PlayBeepSound() { Play(&AudioManager::beepSound); }
void AudioManager::PlayUIClick(float pitch) { PlayAt(&AudioManager::clickSound, pitch); }
void AudioManager::PlaySwingSound(float pitch) { PlayAt(&AudioManager::swingSound, pitch); }
void AudioManager::PlayJumpSound(float pitch) { PlayAt(&AudioManager::jumpSound, pitch); }
void AudioManager::PlayArrowPullSound() { Play(&AudioManager::arrowPullSound); }
void AudioManager::PlayArrowReleaseSound() { Play(&AudioManager::arrowReleaseSound); }
void AudioManager::PlayArrowHitSound() { Play(&AudioManager::arrowHitSound); }
void AudioManager::PlayJumperSlapSound() { Play(&AudioManager::jumperSlapSound); }
void AudioManager::PlayStrikerThrowSound() { Play(&AudioManager::strikerThrowSound); }
void AudioManager::PlaySummonSound() { Play(&AudioManager::summonSound); }
void AudioManager::PlayOrbPrepareSound() { Play(&AudioManager::orbPrepareSound); }
void AudioManager::PlayExplosionSound() { Play(&AudioManager::explosionSound); }
void AudioManager::PlaySmallHitSound() { Play(&AudioManager::smallHitSound); }
void AudioManager::PlayLittleHitSound() { Play(&AudioManager::littleHitSound); }
void AudioManager::PlayMediumHitSound() { Play(&AudioManager::mediumHitSound); }
void AudioManager::PlayHeavyHitSound() { Play(&AudioManager::heavyHitSound); }
void AudioManager::PlayCrawlerStepSound(float pitch) { PlayAt(&AudioManager::crawlerStepSound, pitch); }
void AudioManager::PlayCallistoStepSound(float pitch) { PlayAt(&AudioManager::callistoStepSound, pitch); }
void AudioManager::PlayCallistoPunchSound() { Play(&AudioManager::callistoPunchSound); }
void AudioManager::PlayPopSound() { Play(&AudioManager::swimmerPopSound); }
void AudioManager::PlaySplashSound() { Play(&AudioManager::splashSound); }

// The pitch is ignored and no source is touched; the audible click is PlayUIClick, which plays
// clickSound.
void AudioManager::PlayClickSound(float /*pitch*/) {}

}  // namespace game
