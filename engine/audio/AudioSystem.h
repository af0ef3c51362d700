#pragma once
// The world's sound: the output device (silent in headless runs), the mixer and the shared clips.
#include <memory>
#include <string>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(bool silent);
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }
    AudioMixer& mixer() { return *mixer_; }
    // A clip by its path below the assets folder.
    std::shared_ptr<AudioClip> Clip(const std::string& assetPath);
    // The game holds its sound while the window is out of focus or the app is in the background.
    void SetFocused(bool focused) { device_->SetPaused(!focused); }

    // The audio system of the running world, or null.
    static AudioSystem* Of(World& world) { return world.GetSystem<AudioSystem>(); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    AudioClipCache clips_;
};

}  // namespace engine
