#pragma once
// Smooth one-dimensional gradient noise (Perlin): continuous, about -1..1, zero at whole numbers, and the
// same for the same input and seed on every run, so shakes replay exactly.
#include <cstdint>

namespace engine {

// The noise repeats after this many units.
inline constexpr int kNoisePeriod = 4096;

float GradientNoise1D(float x, uint32_t seed);

}  // namespace engine
