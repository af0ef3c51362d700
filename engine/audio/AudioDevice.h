#pragma once
// The sound output: OpenAL Soft's default device and one context on it.
//
// When no device can be opened, or asked for none, the device runs silent: clips still load, and sources still
// keep their state (playing, position, pitch, loop) by the clock, so the game behaves the same without sound.
// A failed open logs exactly one warning. At most one device is open at a time (OpenAL has one current
// context per process); open it before loading clips.
#include <AL/alc.h>

#include <string>

namespace engine {

class AudioDevice {
public:
    struct Options {
        std::string deviceName;  // empty: the system's default device
        bool silent = false;     // run silent on purpose (headless runs); logs no warning
    };

    AudioDevice();
    explicit AudioDevice(const Options& options);
    // Releases every source's voice and every clip's buffer (they go on silently), then closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsSilent() const { return context_ == nullptr; }
    // The device's name as OpenAL reports it; empty when silent.
    const std::string& Name() const { return name_; }

    // Holds every playing source (window focus lost, app sent to the background) and, on false, resumes
    // exactly those. Sources started while paused begin when the pause ends.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // The open device, or null when none is open.
    static AudioDevice* Current();
    // True while a device with a working OpenAL context is open; OpenAL may be called only then.
    static bool HasLiveContext();

private:
    void Open(const Options& options);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string name_;
    bool paused_ = false;
    bool current_ = false;
};

}  // namespace engine
