#pragma once
// One cubic Bézier curve: its first four children are the control points. Drawn in the level editor as a
// line of four points; it does nothing while the game runs.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class Route : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Route>& t);
    // Refuses a route without four control points.
    std::string PointsProblem() const;

    static constexpr size_t kControlPoints = 4;
};

// The point at t of the cubic Bézier curve p0 p1 p2 p3.
engine::Vec2 BezierPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);

}  // namespace game
