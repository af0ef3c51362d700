/*
 * Writes the frame-rate cap into the world's time on waking.
 */
#include "game/ui/FPSLimiter.h"

#include "engine/core/World.h"

namespace game {

void FPSLimiter::Awake() { world().time().targetFrameRate = kTargetFrameRate; }

}  // namespace game
