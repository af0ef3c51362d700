#pragma once
// The one seedable source of every random draw of the game.
// Integer ranges exclude the upper bound; float ranges include both bounds.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    static int Range(int minInclusive, int maxExclusive);       // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // either order
    static float Value();                                        // 0..1, both included

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
