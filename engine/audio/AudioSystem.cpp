/*
 * Owns the device, the mixer and the clip cache, and fixes the order in which they go.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Assets.h"

namespace engine {

AudioSystem::AudioSystem(bool silent)
    : device_(std::make_unique<AudioDevice>(AudioDevice::Options{.deviceName = {}, .silent = silent})),
      mixer_(std::make_unique<AudioMixer>()) {}

AudioSystem::~AudioSystem() {
    clips_.Clear();
    // Goes before the device: detaching a source sets its gain, which needs the context if it has
    // a voice.
    mixer_.reset();
    device_.reset();
}

std::shared_ptr<AudioClip> AudioSystem::Clip(const std::string& assetPath) {
    return clips_.Load(Assets::Path(assetPath));
}

}  // namespace engine
