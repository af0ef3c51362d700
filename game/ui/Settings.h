#pragma once
// The pause menu, the settings and their screens, registered by name; and the settings put in force in a world.
namespace engine {
class World;
}

namespace game {

void RegisterSettings();
// Applies every setting at each scene load of this world, from the first one on.
void InstallSettings(engine::World& world);

}  // namespace game
