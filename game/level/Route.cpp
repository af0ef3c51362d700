/*
 * Provides the check that a route has enough child points, and the curve formula as a free
 * function.
 */
#include "game/level/Route.h"

#include "engine/core/GameObject.h"

namespace game {

void Route::Describe(engine::TypeBuilder<Route>& t) { t.Check(&Route::PointsProblem); }

std::string Route::PointsProblem() const {
    const size_t points = gameObject()->transform.children().size();
    if (points >= kControlPoints) return "";
    return "a route needs four control points (a line of four points), it has " + std::to_string(points);
}

engine::Vec2 BezierPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
    // The four weights add up to 1: t = 0.5 gives 0.125, 0.375, 0.375 and 0.125, t = 0 gives p0
    // and t = 1 gives p3.
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace game
