/*
 * Composes, inverts and builds affine maps, with the right operand of a product applied first.
 */
#include "engine/ui/Affine2.h"

#include <cmath>

namespace engine {

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

bool Affine2::Invertible() const { return std::fabs(Determinant()) > 1e-12f; }

Affine2 Affine2::Inverse() const {
    const float det = Determinant();
    // Too flat to invert: the all-zero map sends every point to the origin and avoids dividing by
    // nearly zero.
    if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // Undoes the translation after the linear part: scale 2 with tx 6 gives ia 0.5 and tx -3.
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

float Affine2::ScaleX() const { return std::sqrt(a * a + c * c); }
float Affine2::ScaleY() const { return std::sqrt(b * b + d * d); }

Affine2 Affine2::Rotation(float degrees) {
    const float r = degrees * math::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

}  // namespace engine
