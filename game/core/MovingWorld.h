#pragma once

namespace game {

// Registers what moves in a level beyond its characters: the moving platforms and the elevator, breaking
// platforms, boxes, chests and routes, and the traps.
void RegisterMovingWorld();

}  // namespace game
