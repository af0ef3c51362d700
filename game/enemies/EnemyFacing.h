#pragma once
// The two ways an enemy faces. By rotation (crawler, shadow, striker): a half turn about the vertical axis, so
// the patrol controller's moves along the body's own axes go toward -x while the enemy keeps a positive speed.
// By mirroring (ninja, brawler, jumper, spawner): the sign of the x scale, with a signed speed.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game::enemies {

inline constexpr engine::Vec3 kFacingRightRotation{0, 0, 0};
inline constexpr engine::Vec3 kFacingLeftRotation{0, -180, 0};

// Sets the rotation for the facing.
void FaceByRotation(engine::Transform& body, bool facingRight);
// Turns a body that faces by rotation the other way and flips the flag that remembers its facing.
void TurnAround(engine::Transform& body, bool& isFacingRight);
// Sets the x scale to 1 when `direction` is 1, otherwise to -1; y and z stay.
void FaceByMirroring(engine::Transform& body, int direction);

}  // namespace game::enemies
