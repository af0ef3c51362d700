#pragma once
// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty. The canvas chains one per UI object
// (its scale and rotation about its pivot) to take points from an object's rectangle to the screen.
#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This map after `inner`.
    Affine2 operator*(const Affine2& inner) const;
    float Determinant() const { return a * d - b * c; }
    // False for a map that collapses the plane (an object scaled to zero).
    bool Invertible() const;
    Affine2 Inverse() const;
    // Lengths of the images of the unit axes: how many output units one input unit becomes.
    float ScaleX() const;
    float ScaleY() const;

    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees);  // counter-clockwise in a y-up space
};

}  // namespace engine
