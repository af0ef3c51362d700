/*
 * Reduces a grid of cells to few shapes in three passes that add to one list of results:
 * rectangles of full cells, polygons of sloped or partial cells, strips of one-way cells. The
 * first two passes mark the cells they take in a shared table, so no cell is covered twice. The
 * third needs no marks, because the helper that offers cells to the other two turns one-way cells
 * away. Shapes come out in world units with y up, although rows count downward.
 */
#include "engine/level/TileGeometry.h"

#include <cmath>

namespace engine::level {

namespace {

constexpr float kTolerance = 1e-4f;

bool Near(float a, float b) { return std::fabs(a - b) < kTolerance; }

// Whether the slope line of b continues the one of a, its left neighbour.
bool Continues(const CellShape& a, const CellShape& b) {
    // The edge heights must meet and the rise must be equal, or the merged outline would cut a
    // corner: 0 to 0.5 continues into 0.5 to 1, but not into 0.5 to 0.5.
    return a.surface == b.surface && a.solidAbove == b.solidAbove && Near(a.heightRight, b.heightLeft) &&
           Near(a.heightRight - a.heightLeft, b.heightRight - b.heightLeft);
}

void AddPoint(std::vector<Vec2>& polygon, Vec2 p) {
    // Compares with the previous point only; a last point that falls on the first one is removed
    // by MergeCells.
    if (polygon.empty() || Vec2::Distance(polygon.back(), p) > kTolerance) polygon.push_back(p);
}

}  // namespace

const char* SurfaceName(Surface s) {
    switch (s) {
        case Surface::Solid: return "Solid";
        case Surface::OneWay: return "OneWay";
        case Surface::WallSlide: return "WallSlide";
        case Surface::DeadZone: return "DeadZone";
        case Surface::Damager: return "Damager";
        case Surface::None: break;
    }
    return "None";
}

bool ParseSurface(std::string_view name, Surface& out) {
    // None is left out, so the name "None" gives false and leaves out untouched, as an unknown
    // name does.
    for (Surface s : {Surface::Solid, Surface::OneWay, Surface::WallSlide, Surface::DeadZone, Surface::Damager})
        if (name == SurfaceName(s)) {
            out = s;
            return true;
        }
    return false;
}

std::vector<SurfaceGeometry> MergeCells(const std::vector<CellShape>& cells, int width, int height, Vec2 topLeft) {
    auto at = [&](int x, int y) -> const CellShape& { return cells[static_cast<size_t>(y * width + x)]; };
    std::vector<SurfaceGeometry> out;
    auto geometryOf = [&](Surface s) -> SurfaceGeometry& {
        for (SurfaceGeometry& g : out)
            if (g.surface == s) return g;
        out.push_back({s, {}, {}});
        return out.back();
    };
    auto left = [&](int x) { return topLeft.x + static_cast<float>(x); };
    auto bottom = [&](int y) { return topLeft.y - static_cast<float>(y + 1); };
    std::vector<bool> used(cells.size(), false);
    auto free = [&](int x, int y, Surface s, bool wantFull) {
        const CellShape& c = at(x, y);
        return !used[static_cast<size_t>(y * width + x)] && c.surface == s && c.surface != Surface::OneWay &&
               c.full() == wantFull;
    };

    // Full cells: the widest run first, then as many rows down as repeat it exactly.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Surface s = at(x, y).surface;
            if (s == Surface::None || !free(x, y, s, true)) continue;
            int w = 1;
            while (x + w < width && free(x + w, y, s, true)) ++w;
            int h = 1;
            // Adding more to h counts a row only if all w of its cells matched, so the first row
            // that differs ends the box uncounted.
            for (bool more = true; more && y + h < height; h += more) {
                for (int i = 0; i < w && more; ++i) more = free(x + i, y + h, s, true);
            }
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) used[static_cast<size_t>((y + j) * width + x + i)] = true;
            // With topLeft (0, 10), a box at x 2, y 1 of 3 by 2 cells gets x0 2 and y0 7, hence
            // the centre (3.5, 8).
            const float x0 = left(x), y0 = bottom(y + h - 1);
            geometryOf(s).boxes.push_back({{x0 + w * 0.5f, y0 + h * 0.5f}, {static_cast<float>(w), static_cast<float>(h)}});
        }

    // Sloped and partial cells: along the row while the slope line continues.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const CellShape& first = at(x, y);
            if (first.surface == Surface::None || !free(x, y, first.surface, false)) continue;
            int w = 1;
            while (x + w < width && free(x + w, y, first.surface, false) && Continues(at(x + w - 1, y), at(x + w, y))) ++w;
            for (int i = 0; i < w; ++i) used[static_cast<size_t>(y * width + x + i)] = true;
            const CellShape& last = at(x + w - 1, y);
            const float x0 = left(x), x1 = left(x + w), yb = bottom(y), yt = yb + 1;
            std::vector<Vec2> polygon;
            if (!first.solidAbove) {
                AddPoint(polygon, {x0, yb});
                AddPoint(polygon, {x1, yb});
                AddPoint(polygon, {x1, yb + last.heightRight});
                AddPoint(polygon, {x0, yb + first.heightLeft});
            } else {
                AddPoint(polygon, {x0, yb + first.heightLeft});
                AddPoint(polygon, {x1, yb + last.heightRight});
                AddPoint(polygon, {x1, yt});
                AddPoint(polygon, {x0, yt});
            }
            // A slope from 0 to 1 puts its fourth point back on its first; dropping it leaves the
            // triangle.
            if (polygon.size() > 1 && Vec2::Distance(polygon.front(), polygon.back()) <= kTolerance) polygon.pop_back();
            if (polygon.size() >= 3) geometryOf(first.surface).polygons.push_back(std::move(polygon));
        }

    // One-way cells: a strip at the top of each run of a row.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (at(x, y).surface != Surface::OneWay) {
                ++x;
                continue;
            }
            int w = 1;
            while (x + w < width && at(x + w, y).surface == Surface::OneWay) ++w;
            // The heights are not looked at here: the strip hangs from the cell's top edge, with
            // its centre 0.125 below.
            const float top = bottom(y) + 1;
            geometryOf(Surface::OneWay).boxes.push_back(
                {{left(x) + w * 0.5f, top - kOneWayThickness * 0.5f}, {static_cast<float>(w), kOneWayThickness}});
            x += w;
        }
    return out;
}

}  // namespace engine::level
