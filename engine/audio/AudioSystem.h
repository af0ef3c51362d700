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
    // The game holds its sound while the window is out of focus or the app is in the background, and while
    // the game itself is paused; it plays on when neither holds it.
    void SetFocused(bool focused) {
        focused_ = focused;
        device_->SetPaused(!focused_ || gamePaused_);
    }
    void SetGamePaused(bool paused) {
        gamePaused_ = paused;
        device_->SetPaused(!focused_ || gamePaused_);
    }
    bool gamePaused() const { return gamePaused_; }

    // The audio system of the running world, or null.
    static AudioSystem* Of(World& world) { return world.GetSystem<AudioSystem>(); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    AudioClipCache clips_;
    bool focused_ = true;
    bool gamePaused_ = false;
};

}  // namespace engine
