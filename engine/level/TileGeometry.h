#pragma once
// Turns the cells of a tile layer into few collider shapes: full cells of one surface merge into
// rectangles, sloped or partial cells into polygons along their row where their slope lines continue,
// and one-way cells into thin strips at the top of their row.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::level {

enum class Surface { None, Solid, OneWay, WallSlide, DeadZone, Damager };
const char* SurfaceName(Surface surface);
// "Solid", "OneWay", "WallSlide", "DeadZone", "Damager"; false for anything else.
bool ParseSurface(std::string_view name, Surface& out);

// How one cell collides: the cell is solid below the line from heightLeft (at its left edge) to
// heightRight (at its right edge), heights in cells from its bottom, or above the line when solidAbove.
struct CellShape {
    Surface surface = Surface::None;
    float heightLeft = 1, heightRight = 1;
    bool solidAbove = false;

    bool full() const {
        return solidAbove ? heightLeft <= 0 && heightRight <= 0 : heightLeft >= 1 && heightRight >= 1;
    }
    // Mirrored left to right (Tiled's horizontal flip) or top to bottom (vertical flip).
    CellShape FlippedHorizontally() const { return {surface, heightRight, heightLeft, solidAbove}; }
    CellShape FlippedVertically() const { return {surface, 1 - heightLeft, 1 - heightRight, !solidAbove}; }
};

struct Rect {
    Vec2 center, size;
};

struct SurfaceGeometry {
    Surface surface = Surface::None;
    std::vector<Rect> boxes;
    std::vector<std::vector<Vec2>> polygons;  // convex, counter-clockwise
};

inline constexpr float kOneWayThickness = 0.25f;

// Cells are row-major from the top row; cell (0, 0) has its top-left corner at topLeft, and a cell is one
// world unit wide and high. The result holds one entry per surface present, in the order of Surface.
std::vector<SurfaceGeometry> MergeCells(const std::vector<CellShape>& cells, int width, int height, Vec2 topLeft);

}  // namespace engine::level
