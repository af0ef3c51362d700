#pragma once
// Travels its routes one after another, each a cubic Bézier curve, starting over after the last, for ever.
// `speed` is in curves per second: 0.5 spends two seconds on each route.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class BezierFollow : public engine::Behaviour {
public:
    float speed = 0;
    std::vector<engine::Ref<engine::GameObject>> routes;  // in travel order; each with four control points

    static void Describe(engine::TypeBuilder<BezierFollow>& t);
    // Refuses a follower without routes, or with a route that is missing or too short.
    std::string RouteProblem() const;

    void Start() override;
    void Update() override;

    int route() const { return routeToGo; }

private:
    engine::Task RouteMove(int routeNumber);

    int routeToGo = 0;
    float tParam = 0;
    engine::Vec2 currentPos{};
    bool isCourutineAllowed = false;
};

}  // namespace game
