/*
 * Writes an enemy's facing into its transform, as a rotation or as a mirrored scale.
 */
#include "game/enemies/EnemyFacing.h"

#include "engine/core/Transform.h"

namespace game::enemies {

void FaceByRotation(engine::Transform& body, bool facingRight) {
    body.localEulerAngles = facingRight ? kFacingRightRotation : kFacingLeftRotation;
}

void TurnAround(engine::Transform& body, bool& isFacingRight) {
    isFacingRight = !isFacingRight;
    FaceByRotation(body, isFacingRight);
}

void FaceByMirroring(engine::Transform& body, int direction) {
    // Overwrites the scale instead of negating it: an x scale of 2 becomes 1 or -1.
    body.localScale.x = direction == 1 ? 1.0f : -1.0f;
}

}  // namespace game::enemies
