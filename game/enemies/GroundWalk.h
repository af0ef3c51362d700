#pragma once
// The frame of a ground walker (crawler, shadow) in pieces: walk forward under gravity through the patrol
// controller, probe for a wall and for the floor from a point ahead of the body, and tell whether to turn.
//
// The wall probe always points to world +x, whatever the facing. Facing right it looks ahead; facing left it
// looks back from a detector that, ahead of the body, has entered the wall the walker ran into, and a ray that
// starts inside a collider of its mask reports that collider at distance 0.
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Component;
class GameObject;
}

namespace game {
class PatrolController2D;
}

namespace game::enemies {

inline constexpr float kFloorProbeLength = 0.5f;

// A walker needs its patrol controller and its detector point: logs an error naming the object for each one
// missing (the walker then stands still).
void ReportMissingWalkerParts(const engine::Component& walker, const char* kind, const PatrolController2D* controller,
                              const engine::GameObject* detector);

// Horizontal velocity = speed, vertical velocity += gravity × frame time (never reset on the ground: the
// controller holds the body there), then one move of velocity × frame time.
void WalkForward(PatrolController2D& controller, engine::Vec2& velocity, float speed, float gravity, float frameTime);

engine::RaycastHit2D WallProbe(engine::Vec2 detector, float length, engine::LayerMask mask);
engine::RaycastHit2D FloorProbe(engine::Vec2 detector, engine::LayerMask mask, float length = kFloorProbeLength);

// A walker keeps going while nothing is in the way and there is floor ahead; otherwise it turns.
inline bool KeepsWalking(const engine::RaycastHit2D& wall, const engine::RaycastHit2D& floor) {
    return !wall && floor;
}

}  // namespace game::enemies
