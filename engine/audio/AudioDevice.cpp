/*
 * Opens one OpenAL device and context, and makes the audio sources follow when it pauses or
 * closes. The first AudioDevice takes g_current; one made while that is set leaves its own
 * current_ false, which turns its SetPaused() and destructor into no-ops. Open() leaves context_
 * null whenever there is no sound, and that null is what IsSilent() and HasLiveContext() read.
 * Sources and clips are reached through their registries, so the device keeps no list of its own.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/StderrToLog.h"

namespace engine {
namespace {
AudioDevice* g_current = nullptr;

std::string DescribeRequest(const AudioDevice::Options& options) {
    return options.deviceName.empty() ? std::string("the default sound device")
                                      : "the sound device \"" + options.deviceName + "\"";
}
}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(const Options& options) {
    if (g_current != nullptr) {
        Log::Error("Audio: a sound device is already open; a second one stays silent and does nothing");
        return;
    }
    g_current = this;
    current_ = true;
    Open(options);
}

void AudioDevice::Open(const Options& options) {
    if (options.silent) {
        Log::Info("Audio: running silent");
        return;
    }
    bool started = false;
    {
        // What the sound libraries print while they look for a device belongs in the log file, not on stderr.
        const StderrToLog quiet("Audio (sound libraries)");
        device_ = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
        if (device_ != nullptr) {
            context_ = alcCreateContext(device_, nullptr);
            started = context_ != nullptr && alcMakeContextCurrent(context_) != ALC_FALSE;
            if (!started) {
                if (context_ != nullptr) alcDestroyContext(context_);
                context_ = nullptr;
                // device_ stays set after the close so that the checks below can tell a failed
                // start from a failed open; it is cleared there.
                alcCloseDevice(device_);
            }
        }
    }
    if (device_ == nullptr) {
        Log::Warning("Audio: could not open " + DescribeRequest(options) + "; the game runs silent");
        return;
    }
    if (!started) {
        device_ = nullptr;
        Log::Warning("Audio: could not start playback on " + DescribeRequest(options) + "; the game runs silent");
        return;
    }
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = name != nullptr ? name : "";
    alGetError();  // start with a clean error flag
    Log::Info("Audio: playing through \"" + name_ + "\"");
}

AudioDevice::~AudioDevice() {
    if (!current_) return;
    // Voices go before buffers: OpenAL refuses to delete a buffer a source still holds.
    for (AudioSource* source : AudioSource::Registry()) source->ReleaseVoice();
    for (AudioClip* clip : AudioClip::Registry()) clip->ReleaseBuffer();
    // The pause ends with the device: a source still held would stay frozen at its clock offset
    // although no device is paused.
    if (paused_)
        for (AudioSource* source : AudioSource::Registry()) source->ResumeFromPause();
    if (context_ != nullptr) {
        // OpenAL wants a context no longer current before it is destroyed, and a device closed
        // only after its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    g_current = nullptr;
}

void AudioDevice::SetPaused(bool paused) {
    // AudioSystem merges two reasons to pause, so the same value can arrive twice, as when focus
    // is lost during a paused game; the repeat changes nothing.
    if (!current_ || paused == paused_) return;
    paused_ = paused;
    for (AudioSource* source : AudioSource::Registry()) {
        if (paused)
            source->HoldForPause();
        else
            source->ResumeFromPause();
    }
}

AudioDevice* AudioDevice::Current() { return g_current; }

bool AudioDevice::HasLiveContext() { return g_current != nullptr && !g_current->IsSilent(); }

}  // namespace engine
