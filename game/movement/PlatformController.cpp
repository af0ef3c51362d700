/*
 * Moves a solid platform from waypoint to waypoint and takes along the bodies it carries or
 * pushes. Start turns the waypoints into world positions and decides through ready_ whether Update
 * does anything. Each Update refreshes the ray corners, works out the frame's displacement, lists
 * the passengers met by rays, and plays that list in two halves around the platform's own step.
 * The list depends on where the platform stood before the step, so the corners must be fresh when
 * it is built. A last pass deals with bodies the platform still ended up inside.
 */
#include "game/movement/PlatformController.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// WaypointProblem reads only fields listed here, nothing that Start alone fills in, so it can
// judge a platform that has not started.
void PlatformController::Describe(engine::TypeBuilder<PlatformController>& t) {
    t.Base<RaycastController>()
        .Field("passengerMask", &PlatformController::passengerMask)
        .Field("localWaypoints", &PlatformController::localWaypoints)
        .Field("waypoints", &PlatformController::waypoints)
        .Field("speed", &PlatformController::speed)
        .Field("cyclic", &PlatformController::cyclic)
        .Field("waitTime", &PlatformController::waitTime)
        .Field("easeAmount", &PlatformController::easeAmount)
        .Check(&PlatformController::WaypointProblem);
}

std::vector<Vec3> PlatformController::PointsOf(const engine::GameObject* line, Vec3 origin) const {
    std::vector<Vec3> points;
    if (!line) return points;
    for (const engine::Transform* child : line->transform.children()) points.push_back(child->position() - origin);
    return points;
}

// Returns the first problem found, or an empty string when there is none.
// CalculatePlatformMovement relies on the count tested here: it takes indexes modulo the number of
// waypoints, which must not be zero.
std::string PlatformController::WaypointProblem() const {
    if (speed < 0) return "'speed' must not be negative";
    if (waitTime < 0) return "'waitTime' must not be negative";
    if (easeAmount < 0) return "'easeAmount' must not be negative";
    // A `waypoints` object takes precedence; `localWaypoints` counts only without one.
    const size_t count = waypoints ? waypoints->transform.children().size() : localWaypoints.size();
    if (count < 2)
        return waypoints ? "the waypoint line '" + waypoints->name + "' has " + std::to_string(count) +
                               " point(s); a platform needs at least two"
                         : "no waypoints: set 'waypoints' to a line of at least two points";
    return "";
}

void PlatformController::Start() {
    CalculateRaySpacing();
    if (waypoints) {
        // A line drawn in the level: its points are where the platform goes, starting on the first.
        const std::vector<Vec3> points = PointsOf(waypoints.get(), {});
        if (!points.empty()) {
            transform().SetPosition(points.front());
            if (coll) coll->SyncTransform();
        }
        // Measured again from the new position, because the origin is added back below. With
        // points at x = 2 and 6 the platform starts at 2, the local points become 0 and 4, and the
        // world points are 2 and 6 again.
        localWaypoints = PointsOf(waypoints.get(), transform().position());
    }
    const Vec3 origin = transform().position();
    globalWaypoints.clear();
    for (const Vec3& local : localWaypoints) globalWaypoints.push_back(local + origin);
    const std::string problem = WaypointProblem();
    // ready() requires the box collider, which Translate uses without a test. Awake already warns
    // when it is absent, so only waypoint problems are logged here.
    ready_ = problem.empty() && ready();
    if (!problem.empty()) engine::Log::Error("PlatformController on '" + gameObject()->name + "': " + problem + "; it stays put");
}

void PlatformController::Update() {
    if (!ready_) return;
    UpdateRaycastOrigins();
    MoveWithPassengers(CalculatePlatformMovement());
}

// `velocity` is this frame's displacement, not a rate. Pushed bodies go first so that the platform
// does not run into them; riders go last because a sinking platform would still be under their
// feet.
void PlatformController::MoveWithPassengers(Vec3 velocity) {
    CalculatePassengerMovement(velocity);
    MovePassengers(true);
    Translate(velocity.xy());
    MovePassengers(false);
    FreeTrappedPassengers(velocity);
}

// Expects x within 0..1 and returns 0 and 1 at the ends. With easeAmount 0 the result is x itself;
// with 1 the exponent is 2, so x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, a slower start.
float PlatformController::Ease(float x) const {
    const float a = easeAmount + 1;
    return std::pow(x, a) / (std::pow(x, a) + std::pow(1 - x, a));
}

Vec3 PlatformController::CalculatePlatformMovement() {
    const double now = world().time().time;
    if (now < nextMoveTime) return {};

    const int n = static_cast<int>(globalWaypoints.size());
    // On a cyclic route the index may have grown to n. With three waypoints, index 2 leads to 0,
    // and the following 3 wraps to 0 here.
    fromWaypointIndex %= n;
    const int toWaypointIndex = (fromWaypointIndex + 1) % n;
    const Vec3 from = globalWaypoints[fromWaypointIndex], to = globalWaypoints[toWaypointIndex];
    // Progress is kept as a fraction of the leg, so speed means the same on long and short legs: 4
    // units at speed 2 add 0.01 in a frame of 0.02 seconds.
    const float distance = Vec3::Distance(from, to);
    // Two waypoints on the same spot are reached at once.
    percentBetweenWaypoints = distance > 0 ? percentBetweenWaypoints + world().time().deltaTime * speed / distance : 1;
    // An overshoot ends exactly on the waypoint; the surplus is not carried into the next leg.
    percentBetweenWaypoints = math::Clamp01(percentBetweenWaypoints);
    const float eased = math::Clamp01(Ease(percentBetweenWaypoints));
    const Vec3 newPos = from + (to - from) * eased;

    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        ++fromWaypointIndex;
        // Turning back is done by reversing the list, so the code above only ever travels forward.
        // With three waypoints the index reaches 2 after the second leg, and the old last point
        // becomes the new first. GlobalWaypoints() shows the reversed order too.
        if (!cyclic && fromWaypointIndex >= n - 1) {
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = now + waitTime;
    }
    // Taken from the actual position, so small rounding errors are corrected by the next step
    // instead of adding up. On arrival newPos is still the end of the finished leg.
    return newPos - transform().position();
}

// Fills passengerMovement from up to three rows of rays. The order of the rows matters: a body
// belongs to the first row that meets it, so one that is lifted is not shoved sideways as well.
void PlatformController::CalculatePassengerMovement(Vec3 velocity) {
    passengerMovement.clear();
    std::unordered_set<const engine::GameObject*> movedPassengers;
    const float directionX = math::Sign(velocity.x);
    const float directionY = math::Sign(velocity.y);

    // The body a ray met, once a frame: the object carrying the controller, or the hit object's root.
    auto take = [&](const engine::RaycastHit2D& hit) -> engine::GameObject* {
        if (!hit || hit.distance == 0) return nullptr;
        // Resolved to the body before the duplicate test, so several colliders of one body count
        // once.
        engine::GameObject* body = PassengerOf(hit.collider->gameObject()).body.get();
        if (!body || !movedPassengers.insert(body).second) return nullptr;
        return body;
    };

    // Each row of rays is cast only when a body is near it at all (most platforms travel alone).
    const float width = verticalRaySpacing * static_cast<float>(verticalRayCount - 1);
    const float height = horizontalRaySpacing * static_cast<float>(horizontalRayCount - 1);

    // Moving vertically: lifting the bodies on top, or pushing down the bodies below.
    const Vec2 verticalFrom = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    if (velocity.y != 0 && verticalRayCount > 0 &&
        MayHit(verticalFrom, verticalFrom + Vec2{width, (std::fabs(velocity.y) + skinWidth) * directionY}, passengerMask)) {
        // Rays start a skin width inside the box, so that much is added to reach the full step
        // beyond its surface.
        const float rayLength = std::fabs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vec2 rayOrigin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
            rayOrigin += Vec2::Right() * (verticalRaySpacing * static_cast<float>(i));
            const engine::RaycastHit2D hit = Cast(rayOrigin, Vec2::Up() * directionY, rayLength, passengerMask);
            if (engine::GameObject* body = take(hit)) {
                const float pushX = directionY == 1 ? velocity.x : 0;
                // Only the part of the step left after closing the gap is passed on. Rising by 0.1
                // with a hit at 0.055, the gap is 0.055 - 0.015 = 0.04 and the body is lifted by
                // 0.06.
                const float pushY = velocity.y - (hit.distance - skinWidth) * directionY;
                passengerMovement.emplace_back(body, Vec3{pushX, pushY, 0}, directionY == 1, true);
            }
        }
    }

    // Moving sideways: shoving the bodies ahead; the small downward part keeps a shoved body grounded.
    const Vec2 sideFrom = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    if (velocity.x != 0 && horizontalRayCount > 0 &&
        MayHit(sideFrom, sideFrom + Vec2{(std::fabs(velocity.x) + skinWidth) * directionX, height}, passengerMask)) {
        const float rayLength = std::fabs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            Vec2 rayOrigin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
            rayOrigin += Vec2::Up() * (horizontalRaySpacing * static_cast<float>(i));
            const engine::RaycastHit2D hit = Cast(rayOrigin, Vec2::Right() * directionX, rayLength, passengerMask);
            if (engine::GameObject* body = take(hit)) {
                const float pushX = velocity.x - (hit.distance - skinWidth) * directionX;
                passengerMovement.emplace_back(body, Vec3{pushX, -skinWidth, 0}, false, true);
            }
        }
    }

    // Riding on top of a platform that moves sideways only, or down: moved after it, by as much.
    if ((directionY == -1 || (velocity.y == 0 && velocity.x != 0)) && verticalRayCount > 0 &&
        MayHit(raycastOrigins.topLeft, raycastOrigins.topLeft + Vec2{width, skinWidth * 2}, passengerMask)) {
        // One skin width leads from the ray's start to the box's surface, the second reaches a
        // body resting just above it.
        const float rayLength = skinWidth * 2;
        for (int i = 0; i < verticalRayCount; ++i) {
            const Vec2 rayOrigin = raycastOrigins.topLeft + Vec2::Right() * (verticalRaySpacing * static_cast<float>(i));
            const engine::RaycastHit2D hit = Cast(rayOrigin, Vec2::Up(), rayLength, passengerMask);
            if (engine::GameObject* body = take(hit))
                passengerMovement.emplace_back(body, Vec3{velocity.x, velocity.y, 0}, true, false);
        }
    }
}

// Finds out once per touched object how its body is moved, and reuses the answer while that body
// exists. The returned reference survives later insertions, since unordered_map does not relocate
// its elements.
PlatformController::Passenger& PlatformController::PassengerOf(engine::GameObject* touched) {
    auto found = passengerDictionary.find(touched);
    if (found != passengerDictionary.end() && found->second.body) return found->second;
    // The body is the nearest object up the parents that carries a controller; without one, the topmost.
    Passenger passenger;
    engine::GameObject* root = touched;
    for (engine::GameObject* o = touched; o; o = o->transform.parent() ? o->transform.parent()->gameObject() : nullptr) {
        root = o;
        if (auto* c = o->GetComponent<Controller2D>()) {
            passenger.player = c;
            break;
        }
        if (auto* c = o->GetComponent<PatrolController2D>()) {
            passenger.walker = c;
            break;
        }
    }
    passenger.body = root;
    return passengerDictionary[touched] = passenger;
}

// A body without either controller is shifted by the full displacement, with no collision test.
void PlatformController::MovePassenger(Passenger& passenger, Vec2 displacement, bool standingOnPlatform) {
    if (passenger.player) passenger.player->Move(displacement, standingOnPlatform);
    else if (passenger.walker) passenger.walker->Carry(displacement);
    else if (passenger.body) passenger.body->transform.TranslateWorld({displacement.x, displacement.y, 0});
}

// Called twice on the same list; the flag picks the entries for each half.
void PlatformController::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& passenger : passengerMovement) {
        engine::GameObject* body = passenger.transform.get();
        if (!body || passenger.moveBeforePlatform != beforeMovePlatform) continue;
        MovePassenger(PassengerOf(body), passenger.velocity.xy(), passenger.standingOnPlatform);
    }
}

namespace {
// How far `body` reaches into `solid`, along each axis; both positive when they overlap.
Vec2 Overlap(const engine::Bounds2D& body, const engine::Bounds2D& solid) {
    // Half sizes added, less the distance of the centres: 0.5 + 1 - 1.2 gives 0.3. Touching boxes
    // give 0, separate ones a negative value.
    return {body.extents.x + solid.extents.x - std::fabs(body.center.x - solid.center.x),
            body.extents.y + solid.extents.y - std::fabs(body.center.y - solid.center.y)};
}
}  // namespace

// Must run after both halves of the passenger moves, since it compares final positions. Riders
// moved after the platform and bodies without a controller are left out.
void PlatformController::FreeTrappedPassengers(Vec3 velocity) {
    // A body the platform was driven into (held by a wall or a ceiling while being pushed) is pushed out of
    // it once more, and crushed like in a pit when it cannot go.
    const float tolerance = skinWidth;
    for (const PassengerMovement& entry : passengerMovement) {
        if (!entry.moveBeforePlatform || !entry.transform) continue;
        Passenger& passenger = PassengerOf(entry.transform.get());
        const engine::BoxCollider2D* box = passenger.player ? passenger.player->coll.get()
                                           : passenger.walker ? passenger.walker->coll.get()
                                                              : nullptr;
        if (!box || !coll) continue;
        auto trapped = [&] {
            const Vec2 depth = Overlap(box->bounds(), coll->bounds());
            // Both axes must exceed the skin width: a body standing on the platform overlaps it
            // widely in x but hardly in y, and is not trapped.
            return depth.x > tolerance && depth.y > tolerance;
        };
        if (!trapped()) continue;
        const engine::Bounds2D body = box->bounds(), solid = coll->bounds();
        Vec2 out{};
        if (velocity.y > 0) out = {0, solid.max().y - body.min().y};
        else if (velocity.y < 0) out = {0, solid.min().y - body.max().y};
        // The larger part of the platform's step chooses the way out, vertical on a tie: a step of
        // (0.3, 0.1) pushes the body out sideways.
        if (velocity.x != 0 && (out.y == 0 || std::fabs(velocity.x) > std::fabs(velocity.y)))
            out = {velocity.x > 0 ? solid.max().x - body.min().x : solid.min().x - body.max().x, 0};
        MovePassenger(passenger, out, velocity.y > 0);
        // The bounds are read afresh, because the body's own controller may have cut the push
        // short.
        if (trapped()) entry.transform->SendMessage("EnterDeadZone");
    }
}

}  // namespace game
