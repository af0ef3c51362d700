#pragma once
// The menus: the title screen, the level select with its chapters, the gem shop and the fortune wheel.
namespace game {

// Registers the menus' behaviours with the type registry (once).
void RegisterMenus();

}  // namespace game
