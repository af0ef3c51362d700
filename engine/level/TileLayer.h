#pragma once
// One tile layer of a level as the map drew it: which tile of which tileset sits in each cell.
// The level importer fills it; the renderer draws it. Cell (0, 0) is the map's top-left; world y runs up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Tileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string image;      // path below the assets folder (an SVG or PNG sheet of equal cells)
    int columns = 1;
    int tileCount = 0;
    int tileWidth = 64;     // pixels of one cell in the image
    int tileHeight = 64;
};

class TileLayer : public Component {
public:
    std::string layerName;
    int width = 0;   // cells
    int height = 0;
    Vec2 origin{};   // world position of the top-left corner of cell (0, 0)
    float tileSize = 1;  // world units per cell
    float opacity = 1;
    int sortingOrder = 0;
    std::vector<uint32_t> gids;  // row-major from the top row; 0 = empty; Tiled's flip bits kept
    std::vector<Tileset> tilesets;

    static constexpr uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr uint32_t kFlipVertical = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr uint32_t kGidMask = 0x1FFFFFFFu;

    uint32_t GidAt(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? gids[static_cast<size_t>(y * width + x)] : 0;
    }
    // World-space bottom-left corner of a cell.
    Vec2 CellBottomLeft(int x, int y) const { return {origin.x + x * tileSize, origin.y - (y + 1) * tileSize}; }
};

}  // namespace engine
