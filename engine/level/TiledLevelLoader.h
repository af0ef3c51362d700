#pragma once
// Levels drawn in Tiled (.tmj maps): tile layers become TileLayer components to draw and a few merged
// colliders on the geometry layers; object layers place templates (class = template name, custom
// properties = field overrides, name = object name), geometry shapes and the player's start; every level
// also gets the objects of the shared template "LevelCommon", with the map's custom properties as its
// overrides. docs/levels.md describes the format.
#include <string>

namespace engine {

class World;
class SceneManager;

// A SceneFileLoader for ".tmj" files: throws LoadError naming the file and the layer, object or tile.
void LoadTiledLevel(World& world, const std::string& path, bool check);
void RegisterTiledLoader(SceneManager& scenes);

}  // namespace engine
