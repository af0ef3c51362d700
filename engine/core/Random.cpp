#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t g_seed = 1;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(g_seed);
    return engine;
}

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}

uint64_t Random::CurrentSeed() { return g_seed; }

// Draws are made by hand rather than with std distributions, whose results differ between libraries:
// a seed must give the same game everywhere.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the uneven tail
    uint64_t draw;
    do draw = Engine()();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    const uint32_t bits = static_cast<uint32_t>(Engine()() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
