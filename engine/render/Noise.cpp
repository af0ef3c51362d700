#include "engine/render/Noise.h"

#include <cmath>

namespace engine {

namespace {
// A well-mixed hash of a lattice point (lowbias32).
uint32_t Hash(int32_t i, uint32_t seed) {
    uint32_t x = static_cast<uint32_t>(i) * 0x9E3779B9u ^ seed;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// Gradient in -1..1 at a lattice point.
// The lattice repeats every kNoisePeriod, so a phase wrapped at the period continues seamlessly.
float Gradient(int32_t i, uint32_t seed) {
    const int32_t wrapped = ((i % kNoisePeriod) + kNoisePeriod) % kNoisePeriod;
    return static_cast<float>(Hash(wrapped, seed) & 0xFFFFu) / 32767.5f - 1.0f;
}
}  // namespace

float GradientNoise1D(float x, uint32_t seed) {
    const float cell = std::floor(x);
    const auto i = static_cast<int32_t>(cell);
    const float f = x - cell;
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1.0f);
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two gradients of at most 1 meet at most 0.5 away: scale to about -1..1.
    return 2.0f * (a + (b - a) * fade);
}

}  // namespace engine
