/*
 * Copies the component's fields into the AudioSource it owns. Awake() and Play() both go through
 * Apply(), which resolves clip and group once but pushes volume, pitch and loop every time.
 * Update() carries over later changes of volume and pitch, while a changed loop waits for the next
 * Play().
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSourceComponent::Apply() {
    // Only the first call reads clip and outputGroup; changing those fields later has no effect.
    if (!prepared_) {
        prepared_ = true;
        AudioSystem* audio = AudioSystem::Of(world());
        // Without an AudioSystem the clip is loaded directly and not shared through the cache.
        if (!clip.empty()) source_.SetClip(audio ? audio->Clip(clip) : AudioClip::Load(Assets::Path(clip)));
        if (audio && !outputGroup.empty()) {
            const AudioMixerGroup* group = audio->mixer().FindGroup(outputGroup);
            if (!group) Log::Warning("AudioSource on '" + gameObject()->name + "': no mixer group '" + outputGroup + "'");
            source_.SetGroup(group);
        }
    }
    source_.SetVolume(volume);
    source_.SetPitch(pitch);
    source_.SetLoop(loop);
}

void AudioSourceComponent::Awake() {
    Apply();
    if (playOnAwake) Play();
}

void AudioSourceComponent::Update() {
    // Fields changed from outside (an animation fading the volume) reach the playing sound.
    if (source_.Volume() != volume) source_.SetVolume(volume);
    if (source_.Pitch() != pitch) source_.SetPitch(pitch);
}

void AudioSourceComponent::Play() {
    Apply();
    source_.Play();
}

void AudioSourceComponent::SetPitch(float p) {
    pitch = p;
    source_.SetPitch(p);
}

void AudioSourceComponent::SetVolume(float v) {
    volume = v;
    source_.SetVolume(v);
}

}  // namespace engine
