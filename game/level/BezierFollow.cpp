/*
 * Moves its object along one curve at a time, with one coroutine run per route. Update starts
 * RouteMove whenever the flag allows it; RouteMove clears the flag, steps tParam to 1, picks the
 * next route and sets the flag again. Start raises the flag only if RouteProblem finds nothing
 * wrong.
 */
#include "game/level/BezierFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/Route.h"

namespace game {

void BezierFollow::Describe(engine::TypeBuilder<BezierFollow>& t) {
    t.Field("speed", &BezierFollow::speed).Field("routes", &BezierFollow::routes).Check(&BezierFollow::RouteProblem);
}

std::string BezierFollow::RouteProblem() const {
    if (routes.empty()) return "no routes: set 'routes[0]' (and 'routes[1]' ...) to Route lines";
    for (size_t i = 0; i < routes.size(); ++i) {
        if (!routes[i]) return "route " + std::to_string(i) + " is not set";
        const size_t points = routes[i]->transform.children().size();
        // More than four children are accepted; RouteMove uses the first four.
        if (points < Route::kControlPoints)
            return "route " + std::to_string(i) + " ('" + routes[i]->name + "') has " + std::to_string(points) +
                   " control point(s), not four";
    }
    return "";
}

void BezierFollow::Start() {
    routeToGo = 0;
    tParam = 0;
    const std::string problem = RouteProblem();
    isCourutineAllowed = problem.empty();
    if (!problem.empty()) engine::Log::Error("BezierFollow on '" + gameObject()->name + "': " + problem + "; it stays put");
}

void BezierFollow::Update() {
    if (isCourutineAllowed) StartCoroutine(RouteMove(routeToGo));
}

engine::Task BezierFollow::RouteMove(int routeNumber) {
    // Cleared for the whole curve so that Update doesn't start a second mover. The early co_return
    // below leaves it cleared, which stops the follower for good.
    isCourutineAllowed = false;
    engine::GameObject* route = routes[routeNumber].get();
    const auto& points = route ? route->transform.children() : std::vector<engine::Transform*>{};
    if (points.size() < Route::kControlPoints) co_return;  // a route gone since the start: stop here
    // The control points are read once per run, so a route moved meanwhile changes the path only
    // on the next lap.
    const engine::Vec2 p0 = points[0]->position().xy(), p1 = points[1]->position().xy(),
                       p2 = points[2]->position().xy(), p3 = points[3]->position().xy();
    while (tParam < 1) {
        // At speed 0.5 and 0.02 second frames each step adds 0.01, about 100 frames per curve.
        tParam += world().time().deltaTime * speed;
        currentPos = BezierPoint(p0, p1, p2, p3, tParam);
        transform().SetPosition({currentPos.x, currentPos.y, 0});
        co_await engine::NextFrame{};
    }
    tParam = 0;
    routeToGo += 1;
    // With two routes the index goes 0, 1, then 2 is past the end and becomes 0.
    if (routeToGo > static_cast<int>(routes.size()) - 1) routeToGo = 0;
    isCourutineAllowed = true;
}

}  // namespace game
