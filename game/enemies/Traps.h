#pragma once

namespace game {

// Registers the traps by name: Tomp, RollingStone, StoneActivator.
void RegisterTraps();

}  // namespace game
