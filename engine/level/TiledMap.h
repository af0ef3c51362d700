#pragma once
// A Tiled map (.tmj, JSON) as read from disk: tilesets (embedded or external .tsj), tile layers, object
// layers (group layers are flattened into their children, with offsets, opacity and visibility folded in)
// and custom properties. Nothing here knows what the level makes of it.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/level/TileLayer.h"

namespace engine::tiled {

// A custom property: name, Tiled type ("string", "int", "float", "bool", "color", "file", "object",
// "class") and value as written in the file.
struct Property {
    std::string name;
    std::string type;
    nlohmann::json value;
};
using Properties = std::vector<Property>;
const Property* Find(const Properties& properties, const std::string& name);

struct TileInfo {
    std::string className;  // the tile's class (or type, as older Tiled versions call it)
    Properties properties;
};

struct TilesetData {
    Tileset sheet;                  // what the renderer needs (image below the assets folder)
    std::string file;               // the .tsj it came from, or the map for an embedded one
    std::map<int, TileInfo> tiles;  // by local tile id; only tiles with a class or properties
};

struct Object {
    int id = 0;
    std::string name;
    std::string className;
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;  // pixels; rotation in degrees clockwise
    bool visible = true;
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text } shape = Shape::Rectangle;
    std::vector<Vec2> points;  // polygon or polyline, in pixels relative to (x, y)
    uint32_t gid = 0;
    Properties properties;

    // "object 'Door' (id 4)" for messages.
    std::string Label() const;
};

struct Layer {
    enum class Kind { Tiles, Objects, Image } kind = Kind::Tiles;
    std::string name;  // with its groups: "Background/Hills"
    int id = 0;
    bool visible = true;
    float opacity = 1;
    Vec2 offset{};     // pixels, groups included
    Properties properties;
    // Tile layers: a dense block of cells starting at cell (startX, startY) of the map.
    int startX = 0, startY = 0, width = 0, height = 0;
    std::vector<uint32_t> gids;  // row-major, flip bits kept
    // Object layers.
    std::vector<Object> objects;

    std::string Label() const { return "layer '" + name + "'"; }
};

// The most objects a map may hold, over all its object layers: a level has a few hundred; a file with more is
// refused rather than left loading for minutes.
inline constexpr int kMaxObjects = 20000;
// The most tile cells over all tile layers (a level of 4096 x 4096 cells, one layer deep).
inline constexpr size_t kMaxTotalCells = size_t{1} << 24;

struct Map {
    std::string file;
    int objectCount = 0;
    size_t cellCount = 0;
    int width = 0, height = 0;          // cells (for infinite maps: the bounds of the chunks)
    int tileWidth = 64, tileHeight = 64;  // pixels of one cell, i.e. of one world unit
    bool infinite = false;
    int bottomRow = 0;                  // one past the lowest row of cells: where world y = 0 lies
    std::vector<TilesetData> tilesets;  // by ascending first gid
    std::vector<Layer> layers;          // in drawing order, back to front
    Properties properties;

    // The tileset and local id of a gid (flip bits ignored), or null for an empty cell or unknown gid.
    const TilesetData* TilesetOf(uint32_t gid, int& localId) const;
    // Pixel position in the map to world units (x right, y up).
    Vec2 ToWorld(double px, double py) const;
};

// Reads a map and its external tilesets. Throws LoadError naming the file and the layer, object or tile.
// The map read last is kept, and given again while the bytes of the map and of its tilesets, the assets folder
// and the vector pictures found beside the tilesets' pictures are as they were when it was read.
std::shared_ptr<const Map> ReadMap(const std::string& path);

}  // namespace engine::tiled
