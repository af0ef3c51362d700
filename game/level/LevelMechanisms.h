#pragma once

namespace game {

// Registers the small level mechanisms by name: BreakingPlatform, Box, Chest, BezierFollow, Route.
void RegisterLevelMechanisms();

}  // namespace game
