#pragma once

namespace game {

// Registers the moving platforms by name: PlatformController, ElevatorController, ElevatorLever, leverlever.
void RegisterPlatforms();

}  // namespace game
