#pragma once
// The 2D part of an object's placement: where its local x/y plane lands in the world (position, rotation
// about z, scale and the mirroring of a half turn about the vertical axis).
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

class Transform;

// [a b]
// [c d]
struct Mat2 {
    float a = 1, b = 0, c = 0, d = 1;
    Vec2 operator*(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Mat2 operator*(const Mat2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    float Determinant() const { return a * d - b * c; }
    static Mat2 Rotation(float radians) {
        const float s = std::sin(radians), co = std::cos(radians);
        return {co, -s, s, co};
    }
    bool NearlyEquals(const Mat2& o, float tolerance = 1e-6f) const {
        return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance &&
               std::fabs(c - o.c) <= tolerance && std::fabs(d - o.d) <= tolerance;
    }
};

struct Affine2D {
    Mat2 linear;
    Vec2 translation{};
    Vec2 Apply(Vec2 local) const { return linear * local + translation; }
};

// The exact map from the object's local plane to world space, including every parent.
Affine2D WorldAffineOf(const Transform& transform);

}  // namespace engine
