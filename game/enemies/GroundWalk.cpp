/*
 * Holds the shared steps of a walking enemy's frame as free functions that keep no state of their
 * own: the caller passes in its controller, its velocity and the points to probe from, and acts on
 * the ray hits it gets back.
 */
#include "game/enemies/GroundWalk.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/movement/PatrolController2D.h"

namespace game::enemies {

void ReportMissingWalkerParts(const engine::Component& walker, const char* kind, const PatrolController2D* controller,
                              const engine::GameObject* detector) {
    const std::string who = std::string(kind) + " '" + walker.gameObject()->name + "'";
    if (!controller) engine::Log::Error(who + ": no PatrolController2D on its object; it stands still");
    if (!detector) engine::Log::Error(who + ": no detector point set; it stands still");
}

void WalkForward(PatrolController2D& controller, engine::Vec2& velocity, float speed, float gravity, float frameTime) {
    velocity.x = speed;
    // Gravity is added before the move, so this frame's fall already counts: from rest, gravity
    // -20 and a frame of 0.02 give a speed of -0.4.
    velocity.y += gravity * frameTime;
    controller.Move(velocity * frameTime);
}

engine::RaycastHit2D WallProbe(engine::Vec2 detector, float length, engine::LayerMask mask) {
    return engine::Physics2D::Raycast(detector, engine::Vec2{1, 0}, length, mask);
}

engine::RaycastHit2D FloorProbe(engine::Vec2 detector, engine::LayerMask mask, float length) {
    return engine::Physics2D::Raycast(detector, engine::Vec2{0, -1}, length, mask);
}

}  // namespace game::enemies
