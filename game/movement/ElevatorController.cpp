/*
 * Drives a platform between two stops, reading its lever every frame. Start turns the stops into
 * world positions and decides whether the elevator may run at all. Update then takes the offset to
 * the chosen stop, scales it by the frame time and hands it to MoveWithPassengers, so the speed
 * falls with the distance left.
 */
#include "game/movement/ElevatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/movement/ElevatorLever.h"

namespace game {

using engine::Vec3;

void ElevatorController::Describe(engine::TypeBuilder<ElevatorController>& t) {
    t.Base<PlatformController>()
        .Field("lever", &ElevatorController::lever)
        .Field("localTopPos", &ElevatorController::localTopPos)
        .Field("localBottomPos", &ElevatorController::localBottomPos)
        .Check(&ElevatorController::StopProblem);
}

std::string ElevatorController::StopProblem() const {
    if (!lever) return "no 'lever': an elevator goes where its ElevatorLever sends it";
    // Having no stop line is accepted, since the local positions then serve as the stops; only a
    // line that is too short is refused.
    if (waypoints && waypoints->transform.children().size() < 2)
        return "the stop line '" + waypoints->name + "' needs two points, the top and the bottom stop";
    return "";
}

void ElevatorController::Start() {
    CalculateRaySpacing();
    const Vec3 origin = transform().position();
    if (waypoints) {
        const std::vector<Vec3> stops = PointsOf(waypoints.get(), origin);
        if (stops.size() >= 2) {
            auto byHeight = [](const Vec3& a, const Vec3& b) { return a.y < b.y; };
            // Height alone decides which point is which, so the line may be drawn in either
            // direction, and points between the two extremes are ignored.
            localBottomPos = *std::min_element(stops.begin(), stops.end(), byHeight);
            localTopPos = *std::max_element(stops.begin(), stops.end(), byHeight);
        }
    }
    // Both stops are offsets from where the platform stands at Start: an origin of (3, 5) and a
    // local top of (0, 4) give a top stop at (3, 9).
    globalBottomPos = localBottomPos + origin;
    globalTopPos = localTopPos + origin;
    const std::string problem = StopProblem();
    // When this is false, Update returns at once and the platform keeps its place.
    ready_ = problem.empty() && ready();
    if (!problem.empty()) engine::Log::Error("ElevatorController on '" + gameObject()->name + "': " + problem + "; it stays put");
}

void ElevatorController::Update() {
    if (!ready_ || !lever) return;
    UpdateRaycastOrigins();
    const Vec3 v = CalculateElevatorMovement();
    // Four times the remaining distance a second, never past the stop even at the longest frames.
    const float step = std::min(world().time().deltaTime * 4, 1.0f);
    // With a frame of 0.02 s the factor is 0.08: 10 units below the stop v.y is limited to 3 and
    // the move is 0.24, while 1 unit below it is 0.08.
    MoveWithPassengers(v * step);
    // The chains run while it travels.
    if (!animator) animator = GetComponent<engine::Animator>();
    // Tests the offset before scaling, so the result depends on the distance left and not on the
    // frame time.
    if (animator) animator->SetBool("Moving", v.Length() > kSettled);
}

Vec3 ElevatorController::CalculateElevatorMovement() {
    // Read anew on each call, so a lever struck in mid-travel turns the platform round.
    const Vec3 target = lever->isRightState ? globalBottomPos : globalTopPos;
    Vec3 v = target - transform().position();
    // Only the vertical part is limited; a sideways offset between the stops stays in proportion
    // to the distance.
    v.y = std::clamp(v.y, -maxSpeed, maxSpeed);
    velocity = v;
    return v;
}

}  // namespace game
