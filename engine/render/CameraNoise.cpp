#include "engine/render/CameraNoise.h"

#include "engine/render/Noise.h"

namespace engine {

void CameraNoise::Describe(TypeBuilder<CameraNoise>& t) {
    t.Field("amplitude", &CameraNoise::amplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain);
}

Vec2 CameraNoise::Advance(float dt) {
    phase_ += static_cast<double>(dt) * frequency * frequencyGain;
    // The noise repeats, so wrapping keeps float precision without a jump.
    if (phase_ >= kNoisePeriod) phase_ -= kNoisePeriod;
    if (phase_ < 0) phase_ += kNoisePeriod;
    const auto p = static_cast<float>(phase_);
    // Each axis reads its own noise; the half offset keeps them from crossing zero together.
    const float gain = amplitude * amplitudeGain;
    offset_ = {GradientNoise1D(p, 0x51u) * gain, GradientNoise1D(p + 0.5f, 0xA3u) * gain};
    return offset_;
}

}  // namespace engine
