/*
 * Decides whether two shapes overlap by comparing the distance Box2D finds between them with a
 * tiny tolerance, so shapes that just touch count as overlapping.
 */
#include "engine/physics/Box2DInterop.h"

#include <box2d/b2_distance.h>

namespace engine::b2interop {
namespace {

constexpr float kOverlapTolerance = 1e-5f;

}  // namespace

bool ShapesOverlap(const b2Shape* a, int childA, const b2Transform& xfA, const b2Shape* b, int childB,
                   const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(a, childA);
    in.proxyB.Set(b, childB);
    // A circle's radius is its real size and has to stay; elsewhere it is only skin.
    if (a->GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0;
    if (b->GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0;
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the count first; 0 makes it start afresh.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kOverlapTolerance;
}

}  // namespace engine::b2interop
