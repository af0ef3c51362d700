#pragma once
// Outlines of polygon colliders cut into the small convex pieces Box2D takes (at most 8 vertices each).
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::polygons {

inline constexpr int kMaxPieceVertices = 8;
// Farther out than this from the origin, float precision no longer holds a shape together.
inline constexpr float kReach = 1e6f;
inline bool WithinReach(Vec2 p) { return std::fabs(p.x) <= kReach && std::fabs(p.y) <= kReach; }

// Positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& outline);
bool IsConvex(const std::vector<Vec2>& outline);
// Even-odd test; points on the outline count as inside.
bool Contains(const std::vector<Vec2>& outline, Vec2 point);
// True when two edges that are not neighbours cross or touch.
bool SelfIntersects(const std::vector<Vec2>& outline);

// Splits a simple outline (either winding, convex or not) into counter-clockwise convex pieces of at most
// 8 vertices that Box2D accepts. Repeated and collinear points are dropped first. On an outline that cannot
// be used (fewer than 3 distinct points, no area, crossing edges) returns no pieces and says why.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline, std::string& problem);

// Whether Box2D accepts a convex piece as it is: 3 to 8 points, none welded together, some area.
bool UsablePiece(const std::vector<Vec2>& piece);

}  // namespace engine::polygons
