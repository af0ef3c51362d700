/*
 * Gives a box its four corners, a test of whether an outline still matches them, and its world
 * bounds. All three take half of the absolute size, so a negative size acts like a positive one.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Affine2D.h"

namespace engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.Base<Collider2D>().Field("size", &BoxCollider2D::size); }

void BoxCollider2D::LocalOutline(std::vector<Vec2>& out) const {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    out.push_back(offset + Vec2{-hx, -hy});
    out.push_back(offset + Vec2{hx, -hy});
    out.push_back(offset + Vec2{hx, hy});
    out.push_back(offset + Vec2{-hx, hy});
}

bool BoxCollider2D::OutlineIs(const std::vector<Vec2>& outline) const {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Compares exactly, in the order LocalOutline pushes the corners, so the two must change
    // together.
    return outline.size() == 4 && outline[0] == offset + Vec2{-hx, -hy} && outline[1] == offset + Vec2{hx, -hy} &&
           outline[2] == offset + Vec2{hx, hy} && outline[3] == offset + Vec2{-hx, hy};
}

// Called for every move of a ray-cast character, so it avoids the general outline path.
Bounds2D BoxCollider2D::bounds() const {
    const Affine2D placement = WorldAffineOf(transform());
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Vec2 center = placement.Apply(offset);
    const Mat2& m = placement.linear;
    // Absolute matrix entries give the farthest reach of the corners on each axis: a 2 by 1 box
    // turned 90 degrees has half (1, 0.5) and extents (0.5, 1).
    const Vec2 extents{std::fabs(m.a) * half.x + std::fabs(m.b) * half.y, std::fabs(m.c) * half.x + std::fabs(m.d) * half.y};
    return {center, extents};
}

}  // namespace engine
