#pragma once
// Plays one clip at a time: volume, pitch, loop and a mixer group, all changeable while it plays.
//
// With a live device the source owns an OpenAL voice; without one (silent mode, no device, clip loaded
// silent, or no free voice) it keeps the same state by the clock, so IsPlaying() and Time() behave alike.
// Its heard gain is volume x the gain of its group and of every group above it (Master last); a source
// without a group is heard at its own volume. Main thread only.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

class AudioSource {
public:
    static constexpr float kMaxPitch = 10.0f;

    AudioSource();
    ~AudioSource();
    // Sources are registered by address with the device and the mixer, so they stay where they are made.
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // 0..1; values outside are clamped, non-numbers ignored with a warning.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // 1 is the recorded speed; 0..10, clamped, non-numbers ignored with a warning. Also changes the length heard.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // Null routes straight to the output.
    void SetGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* Group() const { return group_; }
    float EffectiveGain() const;

    // Starts the clip from the beginning, also when it is already playing. A clip that is not loaded plays
    // nothing. While the device is paused the source waits for the pause to end.
    void Play();
    void Stop();
    // True from Play() until Stop() or the end of a clip that does not loop; also while held by a device pause.
    bool IsPlaying() const;
    // Position in the clip in seconds (0 when not playing).
    float Time() const;
    // The OpenAL source playing this one, or 0 while it is kept by the clock.
    unsigned VoiceId() const { return voice_; }

    // Applies the gain of every source routed through `group` (the mixer calls this when a volume changes).
    static void RefreshGains(const AudioMixerGroup& group);

private:
    friend class AudioDevice;
    friend class AudioMixer;
    using Clock = std::chrono::steady_clock;

    static std::vector<AudioSource*>& Registry();
    static void DetachFromMixer(const AudioMixer& mixer);

    bool EnsureVoice();
    void ReleaseVoice();
    void HoldForPause();
    void ResumeFromPause();
    void ApplyGain() const;
    // Clock-kept playback, used whenever there is no voice.
    double ClockPosition() const;
    void RebaseClock();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    const AudioMixerGroup* group_ = nullptr;

    unsigned voice_ = 0;
    bool warnedNoVoice_ = false;
    bool heldByPause_ = false;

    bool clockPlaying_ = false;
    double clockOffset_ = 0.0;  // clip seconds reached at clockMark_
    Clock::time_point clockMark_{};
};

}  // namespace engine
