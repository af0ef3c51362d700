#pragma once
// The persistent sound bank: one audio source per effect and one class-wide play operation per effect, so any
// object can play a sound without holding a reference. The first bank created survives every scene load; banks
// arriving with later scenes remove themselves.
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Reflection.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> instance;

    engine::Ref<engine::AudioSourceComponent> keyPickupSound;
    engine::Ref<engine::AudioSourceComponent> orbPickupSound;
    engine::Ref<engine::AudioSourceComponent> beepSound;
    engine::Ref<engine::AudioSourceComponent> clickSound;
    engine::Ref<engine::AudioSourceComponent> clickSound2;
    engine::Ref<engine::AudioSourceComponent> swingSound;
    engine::Ref<engine::AudioSourceComponent> jumpSound;
    engine::Ref<engine::AudioSourceComponent> arrowPullSound;
    engine::Ref<engine::AudioSourceComponent> arrowReleaseSound;
    engine::Ref<engine::AudioSourceComponent> arrowHitSound;
    engine::Ref<engine::AudioSourceComponent> jumperSlapSound;
    engine::Ref<engine::AudioSourceComponent> strikerThrowSound;
    engine::Ref<engine::AudioSourceComponent> summonSound;
    engine::Ref<engine::AudioSourceComponent> orbPrepareSound;
    engine::Ref<engine::AudioSourceComponent> explosionSound;
    engine::Ref<engine::AudioSourceComponent> smallHitSound;
    engine::Ref<engine::AudioSourceComponent> littleHitSound;
    engine::Ref<engine::AudioSourceComponent> mediumHitSound;
    engine::Ref<engine::AudioSourceComponent> heavyHitSound;
    engine::Ref<engine::AudioSourceComponent> crawlerStepSound;
    engine::Ref<engine::AudioSourceComponent> callistoStepSound;
    engine::Ref<engine::AudioSourceComponent> callistoPunchSound;
    engine::Ref<engine::AudioSourceComponent> swimmerPopSound;
    engine::Ref<engine::AudioSourceComponent> splashSound;

    static void Describe(engine::TypeBuilder<AudioManager>& t);
    void Awake() override;

    // Each plays its source once from the start; the pitched ones set the pitch first. Nothing happens while
    // there is no bank.
    static void PlayPickupSound();
    static void PlayOrbPickupSound();
    static void PlayBeepSound();
    static void PlayUIClick(float pitch);
    static void PlaySwingSound(float pitch);
    static void PlayJumpSound(float pitch);
    static void PlayArrowPullSound();
    static void PlayArrowReleaseSound();
    static void PlayArrowHitSound();
    static void PlayJumperSlapSound();
    static void PlayStrikerThrowSound();
    static void PlaySummonSound();
    static void PlayOrbPrepareSound();
    static void PlayExplosionSound();
    static void PlaySmallHitSound();
    static void PlayLittleHitSound();
    static void PlayMediumHitSound();
    static void PlayHeavyHitSound();
    static void PlayCrawlerStepSound(float pitch);
    static void PlayCallistoStepSound(float pitch);
    static void PlayCallistoPunchSound();
    static void PlayPopSound();
    static void PlaySplashSound();
    // An instance operation that does nothing (buttons bind it).
    void PlayClickSound(float pitch);

private:
    static void Play(engine::Ref<engine::AudioSourceComponent> AudioManager::*source);
    static void PlayAt(engine::Ref<engine::AudioSourceComponent> AudioManager::*source, float pitch);
};

}  // namespace game
