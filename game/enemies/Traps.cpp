/*
 * Adds the trap types to the global registry once: if the first name is already there, a repeated
 * call returns before adding anything.
 */
#include "game/enemies/Traps.h"

#include "engine/core/Reflection.h"
#include "game/enemies/RollingStone.h"
#include "game/enemies/StoneActivator.h"
#include "game/enemies/Tomp.h"

namespace game {

void RegisterTraps() {
    auto& registry = engine::TypeRegistry::Global();
    if (registry.Find("Tomp")) return;
    registry.Add<Tomp>("Tomp");
    registry.Add<RollingStone>("RollingStone");
    registry.Add<StoneActivator>("StoneActivator");
}

}  // namespace game
