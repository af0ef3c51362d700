#pragma once
// What a filtered query may hit: layers (when layer filtering is on) and whether trigger colliders count.
// Behaviours build one once and reuse it every frame.
#include <limits>
#include <span>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct ContactFilter2D {
    bool useLayerMask = false;
    LayerMask layerMask{~0u};
    bool useTriggers = true;  // false: trigger colliders are passed through

    void SetLayerMask(LayerMask mask) {
        layerMask = mask;
        useLayerMask = true;
    }
};

// Casts a ray through the filter and writes what it hits into results, nearest first; returns how many hits
// were written. The physics facade reports the nearest hit of a ray, so at most one is written.
int Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
            float distance = std::numeric_limits<float>::infinity());

}  // namespace engine
