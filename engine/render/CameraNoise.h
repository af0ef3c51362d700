#pragma once
// The follow camera's noise stage: a smooth shake whose size and speed are the profile's, scaled by two gains.
// An amplitude gain of 0 keeps the camera still. The frequency gain changes how fast the noise runs, not where
// it is, so changing it mid-shake does not make the camera jump.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class CameraNoise : public Component {
public:
    // The profile (scene data).
    float amplitude = 0.05f;    // world units of offset per unit of amplitude gain
    float frequency = 3.0f;     // noise cycles per second per unit of frequency gain
    // The gains the game turns (the camera shake).
    float amplitudeGain = 0;
    float frequencyGain = 1;

    static void Describe(TypeBuilder<CameraNoise>& t);

    // Moves the noise on by dt seconds and returns the offset for now.
    Vec2 Advance(float dt);
    Vec2 offset() const { return offset_; }

private:
    double phase_ = 0;
    Vec2 offset_{};
};

}  // namespace engine
