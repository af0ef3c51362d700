/*
 * Gathers the registration of platforms, level mechanisms and traps behind a single call.
 */
#include "game/core/MovingWorld.h"

#include "game/enemies/Traps.h"
#include "game/level/LevelMechanisms.h"
#include "game/movement/Platforms.h"

namespace game {

void RegisterMovingWorld() {
    RegisterPlatforms();
    RegisterLevelMechanisms();
    RegisterTraps();
}

}  // namespace game
