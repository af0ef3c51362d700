#pragma once
// A solid platform that travels along its waypoints, resting at each, and carries or pushes the bodies it
// touches: bodies it lifts or shoves are moved before it, bodies riding on a platform that moves sideways or
// down are moved after it, each body at most once a frame.
//
// Waypoints come from `localWaypoints` (relative to the platform's start) or from `waypoints`, an object whose
// children are the points (a line drawn in the level editor); the platform then starts on the first point.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/movement/RaycastController.h"

namespace game {

class Controller2D;
class PatrolController2D;

class PlatformController : public RaycastController {
public:
    engine::LayerMask passengerMask;            // the bodies it carries or pushes
    std::vector<engine::Vec3> localWaypoints;   // relative to the platform's position at start
    engine::Ref<engine::GameObject> waypoints;  // or: an object whose children are the waypoints
    float speed = 0;                            // units per second between two waypoints
    bool cyclic = false;                        // after the last waypoint go on to the first, else travel back
    float waitTime = 0;                         // seconds of rest at each waypoint
    float easeAmount = 0;                       // 0: constant speed; more starts and stops more softly

    static void Describe(engine::TypeBuilder<PlatformController>& t);

    void Start() override;
    void Update() override;
    // Refuses a platform without two waypoints to travel between, or with impossible tuning.
    std::string WaypointProblem() const;

    const std::vector<engine::Vec3>& GlobalWaypoints() const { return globalWaypoints; }

protected:
    struct PassengerMovement {
        engine::Ref<engine::GameObject> transform;
        engine::Vec3 velocity;
        bool standingOnPlatform;
        bool moveBeforePlatform;
        PassengerMovement(engine::GameObject* t, engine::Vec3 v, bool standing, bool before)
            : transform(t), velocity(v), standingOnPlatform(standing), moveBeforePlatform(before) {}
    };

    std::vector<engine::Vec3> globalWaypoints;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    double nextMoveTime = 0;
    bool ready_ = false;  // the platform has somewhere to go

    float Ease(float x) const;
    engine::Vec3 CalculatePlatformMovement();
    void CalculatePassengerMovement(engine::Vec3 velocity);
    void MovePassengers(bool beforeMovePlatform);
    // One frame's step: the passengers moved before, the platform, the passengers moved after, and bodies the
    // platform has been driven into pushed out of it or crushed.
    void MoveWithPassengers(engine::Vec3 velocity);
    // The points of `waypoints` relative to `origin`; empty when there is no such object.
    std::vector<engine::Vec3> PointsOf(const engine::GameObject* line, engine::Vec3 origin) const;

private:
    // How a passenger is moved: by its ray-cast controller, or by its position when it has none.
    struct Passenger {
        engine::Ref<engine::GameObject> body;
        engine::Ref<Controller2D> player;
        engine::Ref<PatrolController2D> walker;
    };
    Passenger& PassengerOf(engine::GameObject* body);
    void MovePassenger(Passenger& passenger, engine::Vec2 displacement, bool standingOnPlatform);
    void FreeTrappedPassengers(engine::Vec3 velocity);

    std::vector<PassengerMovement> passengerMovement;
    std::unordered_map<const engine::GameObject*, Passenger> passengerDictionary;
};

}  // namespace game
