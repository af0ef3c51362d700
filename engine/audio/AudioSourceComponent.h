#pragma once
// An audio source on a scene object ("AudioSource" in data): a clip, volume, pitch, loop and mixer group.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioSourceComponent : public Component {
public:
    std::string clip;            // path below the assets folder, e.g. "audio/jumpSound.wav"
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputGroup = "Effects";  // "Master", "Music" or "Effects"; "" plays outside the mixer

    static void Describe(TypeBuilder<AudioSourceComponent>& t) {
        t.Field("clip", &AudioSourceComponent::clip)
            .Field("volume", &AudioSourceComponent::volume)
            .Field("pitch", &AudioSourceComponent::pitch)
            .Field("loop", &AudioSourceComponent::loop)
            .Field("playOnAwake", &AudioSourceComponent::playOnAwake)
            .Field("outputGroup", &AudioSourceComponent::outputGroup)
            .Op("Play", &AudioSourceComponent::Play)
            .Op("Stop", &AudioSourceComponent::Stop);
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override { source_.Stop(); }

    // Plays the clip from its start, also when it is already playing.
    void Play();
    void Stop() { source_.Stop(); }
    bool IsPlaying() const { return source_.IsPlaying(); }
    void SetPitch(float p);
    float GetPitch() const { return pitch; }
    void SetVolume(float v);
    float GetVolume() const { return volume; }
    const AudioSource& source() const { return source_; }

private:
    void Apply();
    AudioSource source_;
    bool prepared_ = false;
};

}  // namespace engine
