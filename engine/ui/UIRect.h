#pragma once
// An axis-aligned rectangle of a UI object in its own space: y up, (x, y) is the lower-left corner.
#include "engine/core/Math.h"

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
    constexpr Vec2 At(Vec2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace engine
