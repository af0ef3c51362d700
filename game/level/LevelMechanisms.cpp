/*
 * Adds a group of behaviour types to the global registry, and does nothing when called again.
 */
#include "game/level/LevelMechanisms.h"

#include "engine/core/Reflection.h"
#include "game/level/BezierFollow.h"
#include "game/level/Box.h"
#include "game/level/BreakingPlatform.h"
#include "game/level/Chest.h"
#include "game/level/Route.h"

namespace game {

void RegisterLevelMechanisms() {
    auto& registry = engine::TypeRegistry::Global();
    // This one name stands for the whole group, so it must remain among the types added below.
    if (registry.Find("BreakingPlatform")) return;
    registry.Add<BreakingPlatform>("BreakingPlatform");
    registry.Add<Box>("Box");
    registry.Add<Chest>("Chest");
    registry.Add<BezierFollow>("BezierFollow");
    registry.Add<Route>("Route");
}

}  // namespace game
