/*
 * Adds four component types to the global type registry under their class names.
 */
#include "game/movement/Platforms.h"

#include "engine/core/Reflection.h"
#include "game/movement/ElevatorController.h"
#include "game/movement/ElevatorLever.h"
#include "game/movement/PlatformController.h"
#include "game/movement/leverlever.h"

namespace game {

void RegisterPlatforms() {
    auto& registry = engine::TypeRegistry::Global();
    // The first name stands for the whole group, so a repeated call registers nothing twice.
    if (registry.Find("PlatformController")) return;
    registry.Add<PlatformController>("PlatformController");
    registry.Add<ElevatorController>("ElevatorController");
    registry.Add<ElevatorLever>("ElevatorLever");
    registry.Add<leverlever>("leverlever");
}

}  // namespace game
