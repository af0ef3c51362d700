/*
 * Works out a bus's gain and routing by walking the parent pointers up to the root; nothing is
 * cached, so a changed volume counts at the next call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}

// A bus at -20 dB under a root at -20 dB gives 0.1 x 0.1 = 0.01.
float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DecibelsToGain(volumeDb_);
    for (const AudioMixerGroup* up = parent_; up != nullptr; up = up->parent_)
        gain *= AudioMixer::DecibelsToGain(up->volumeDb_);
    return gain;
}

bool AudioMixerGroup::RoutesThrough(const AudioMixerGroup& other) const {
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_)
        if (g == &other) return true;
    return false;
}

}  // namespace engine
