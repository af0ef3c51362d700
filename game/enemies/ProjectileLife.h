#pragma once
// How long a thrown projectile that misses may stay in the level: a projectile is gone after its lifetime, or
// once it has fallen out of the level (far below where it was thrown), so that none flies on for ever.
#include "engine/core/Math.h"

namespace game::enemies {

struct ProjectileLife {
    float lifetime = 8;       // seconds
    float fallOutDepth = 30;  // units below the point it was thrown from

    float age = 0;
    float startY = 0;

    void Begin(engine::Vec2 at) {
        age = 0;
        startY = at.y;
    }
    // Ages it by the frame time; true once it should be removed.
    bool Over(engine::Vec2 at, float frameTime) {
        age += frameTime;
        return age >= lifetime || at.y < startY - fallOutDepth;
    }
};

}  // namespace game::enemies
