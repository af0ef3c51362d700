/*
 * Plays a clip either through an OpenAL voice or by a steady clock, and voice_ decides which:
 * nonzero means OpenAL holds the playing state, zero means clockPlaying_, clockOffset_ and
 * clockMark_ do. Play() tries EnsureVoice() and falls back to the clock; ReleaseVoice() hands a
 * running voice over to the clock. heldByPause_ lies over both and marks a source that waits for a
 * device pause to end. A source is in Registry() from construction to destruction, which is how
 * the device and the mixer reach it.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/OpenAlCheck.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// OpenAL Soft mixes a source at most 16 times louder (+24 dB); louder settings are capped there.
constexpr float kMaxVoiceGain = 16.0f;

std::string ClipName(const std::shared_ptr<AudioClip>& clip) {
    return clip ? "\"" + clip->Path() + "\"" : std::string("(no clip)");
}

bool DevicePaused() {
    const AudioDevice* device = AudioDevice::Current();
    return device != nullptr && device->IsPaused();
}
}  // namespace

std::vector<AudioSource*>& AudioSource::Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    ReleaseVoice();
    std::erase(Registry(), this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    // The old clip is let go only after the voice has dropped its buffer, which it may be deleting.
    const std::shared_ptr<AudioClip> previous = std::exchange(clip_, std::move(clip));
    // A stopped voice is kept for the new clip; if that has no buffer to play, the voice is given
    // back.
    if (voice_ == 0) return;
    if (clip_ && clip_->BufferId() != 0)
        alSourcei(voice_, AL_BUFFER, static_cast<ALint>(clip_->BufferId()));
    else
        ReleaseVoice();
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning("Audio source " + ClipName(clip_) + ": volume must be a number; kept at " +
                     std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Warning("Audio source " + ClipName(clip_) + ": pitch must be a number; kept at " +
                     std::to_string(pitch_));
        return;
    }
    // Clock time so far must count at the old pitch: 2 s at pitch 1 and then 1 s at pitch 2 make 2
    // + 2 = 4 s, where one sum at the new pitch would give 3 x 2 = 6.
    RebaseClock();
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (voice_ != 0) alSourcef(voice_, AL_PITCH, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    // Wraps while loop_ still has its old value: by the clock, a looping 2 s clip at 7 s is set to
    // 1 s, so switching the loop off lets the current pass finish.
    RebaseClock();
    loop_ = loop;
    if (voice_ != 0) alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetGroup(const AudioMixerGroup* group) {
    group_ = group;
    ApplyGain();
}

float AudioSource::EffectiveGain() const { return volume_ * (group_ != nullptr ? group_->Gain() : 1.0f); }

void AudioSource::Play() {
    if (!clip_ || !clip_->IsLoaded()) {
        Stop();
        return;
    }
    const bool paused = DevicePaused();
    // Tried again on each Play() of a loaded clip, so a source kept by the clock moves to a voice
    // once one can be had.
    if (EnsureVoice()) {
        clockPlaying_ = false;
        // Play on a playing voice starts it over; a rewound voice waits in its initial state for the resume.
        if (paused)
            alSourceRewind(voice_);
        else
            alSourcePlay(voice_);
    } else {
        clockPlaying_ = true;
        clockOffset_ = 0.0;
        clockMark_ = Clock::now();
    }
    // Set during a pause, so that ResumeFromPause() starts the sound; otherwise an earlier hold is
    // dropped.
    heldByPause_ = paused;
}

void AudioSource::Stop() {
    // Without this, the end of a device pause would start the stopped source again.
    heldByPause_ = false;
    clockPlaying_ = false;
    if (voice_ != 0) alSourceStop(voice_);
}

bool AudioSource::IsPlaying() const {
    // A held voice is paused or rewound in OpenAL and would not report AL_PLAYING, so the flag
    // answers for it.
    if (heldByPause_) return true;
    if (voice_ != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    if (!clockPlaying_ || !clip_) return false;
    // clockPlaying_ is not cleared when a clip runs out; the end shows only in this comparison.
    return loop_ || ClockPosition() < clip_->Length();
}

float AudioSource::Time() const {
    if (!IsPlaying()) return 0.0f;
    if (voice_ != 0) {
        ALfloat seconds = 0.0f;
        alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    const double length = clip_->Length();
    const double position = ClockPosition();
    return static_cast<float>(loop_ ? std::fmod(position, length) : std::min(position, length));
}

void AudioSource::RefreshGains(const AudioMixerGroup& group) {
    for (AudioSource* source : Registry())
        if (source->group_ != nullptr && source->group_->RoutesThrough(group)) source->ApplyGain();
}

void AudioSource::DetachFromMixer(const AudioMixer& mixer) {
    for (AudioSource* source : Registry())
        if (source->group_ != nullptr && &source->group_->Mixer() == &mixer) source->SetGroup(nullptr);
}

bool AudioSource::EnsureVoice() {
    if (voice_ != 0) return true;
    if (!AudioDevice::HasLiveContext() || !clip_ || clip_->BufferId() == 0) return false;
    // Makes sure the error read after alGenSources is its own and not one left by an earlier call.
    ClearOpenAlError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoVoice_)
            Log::Warning("Audio source " + ClipName(clip_) + ": no free voice on the device; it plays silently");
        warnedNoVoice_ = true;
        return false;
    }
    voice_ = voice;
    // Sounds of a 2D game are heard as recorded: at the listener, with no distance fall-off.
    alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(voice_, AL_ROLLOFF_FACTOR, 0.0f);
    // AL_MAX_GAIN is 1 by default, which would cut off a boost above the recorded level.
    alSourcef(voice_, AL_MAX_GAIN, kMaxVoiceGain);
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(clip_->BufferId()));
    alSourcef(voice_, AL_PITCH, pitch_);
    alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    ApplyGain();
    OpenAlSucceeded("setting up a voice for " + ClipName(clip_));  // logged; the voice is still used
    return true;
}

void AudioSource::ReleaseVoice() {
    if (voice_ == 0) return;
    // Carry on by the clock from where the voice was, so a closing device does not change what the game sees.
    clockPlaying_ = IsPlaying();
    clockOffset_ = Time();
    clockMark_ = Clock::now();
    ALuint voice = voice_;
    // From here on the source is kept by the clock. IsPlaying() and Time() had to be read above,
    // while voice_ still led them to OpenAL.
    voice_ = 0;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
    OpenAlSucceeded("releasing the voice of " + ClipName(clip_));
}

void AudioSource::HoldForPause() {
    if (heldByPause_ || !IsPlaying()) return;
    if (voice_ != 0)
        alSourcePause(voice_);
    else
        RebaseClock();
    // Set after RebaseClock(), because ClockPosition() returns the stored offset for a held source
    // and the time since clockMark_ would be lost.
    heldByPause_ = true;
}

void AudioSource::ResumeFromPause() {
    if (!heldByPause_) return;
    heldByPause_ = false;
    // A voice goes on from where it was paused or rewound; for the clock, moving the mark to now
    // leaves the pause out of the position.
    if (voice_ != 0)
        alSourcePlay(voice_);
    else
        clockMark_ = Clock::now();
}

void AudioSource::ApplyGain() const {
    // Volume 1 through two buses at +20 dB is 10 x 10 = 100, and is sent as 16.
    if (voice_ != 0) alSourcef(voice_, AL_GAIN, std::min(EffectiveGain(), kMaxVoiceGain));
}

double AudioSource::ClockPosition() const {
    if (heldByPause_) return clockOffset_;
    const std::chrono::duration<double> elapsed = Clock::now() - clockMark_;
    return clockOffset_ + elapsed.count() * pitch_;
}

void AudioSource::RebaseClock() {
    if (voice_ != 0 || !clockPlaying_) return;
    double position = ClockPosition();
    const double length = clip_ ? clip_->Length() : 0.0;
    if (loop_ && length > 0.0) position = std::fmod(position, length);
    clockOffset_ = position;
    clockMark_ = Clock::now();
}

}  // namespace engine
