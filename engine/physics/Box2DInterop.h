#pragma once
// Small conversions between our types and Box2D's, shared by the parts of the physics world.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

namespace b2interop {

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Exact overlap of two shapes: Box2D's own test pads polygons by their skin radius, which would make
// shapes 0.02 apart count as touching.
bool ShapesOverlap(const b2Shape* a, int childA, const b2Transform& xfA, const b2Shape* b, int childB,
                   const b2Transform& xfB);

}  // namespace b2interop
}  // namespace engine
