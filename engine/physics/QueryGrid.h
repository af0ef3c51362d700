#pragma once
// The fixtures the queries see, filed by the cells of a uniform grid that their boxes cover, so that a short
// ray (a character's feelers) looks only at what lies in the one or two cells it crosses instead of walking
// a tree of the whole level. Each fixture keeps the box it was last filed with; the physics world files it
// again wherever it moves the fixture in its query trees.
#include <box2d/b2_collision.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class b2Fixture;

namespace engine {

class QueryGrid {
public:
    static constexpr float kCellSize = 2;
    // A query whose box covers more cells than this walks the trees instead; one along a single row or column
    // of cells (a ray along an axis) may cover up to kMaxCellsInLine.
    static constexpr int kMaxCellsAQuery = 4;
    static constexpr int kMaxCellsInLine = 16;

    // Files the fixture, of the query layer with this bit, by its box; returns its number in the grid.
    int Add(b2Fixture* fixture, uint32_t layerBit, const b2AABB& box);
    void Move(int id, const b2AABB& box);
    void Remove(int id);

    // Calls visit(fixture) once for every fixture of the layers whose box overlaps the box. False, without a
    // call, when the box covers too many cells.
    template <class Visit>
    bool ForEachOverlapping(const b2AABB& box, uint32_t layers, Visit&& visit);

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells covered, inclusive; none when x1 < x0
        bool wide = false;                    // too many cells, or too far out: kept on the list of wide ones
        bool operator==(const Span&) const = default;
    };
    struct Item {
        b2Fixture* fixture = nullptr;
        b2AABB box{};
        uint32_t layerBit = 0;
        uint32_t seen = 0;  // the number of the latest query that looked at it
        Span span;
    };

    static Span SpanOf(const b2AABB& box);
    // floor() for numbers within reach, without a call into the maths library.
    static int Floor(float v) {
        const int i = static_cast<int>(v);
        return v < static_cast<float>(i) ? i - 1 : i;
    }
    static uint64_t Key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void File(int id);
    void Unfile(int id);
    bool Consider(Item& item, const b2AABB& box, uint32_t layers) {
        if (!(item.layerBit & layers) || item.seen == query_) return false;
        item.seen = query_;
        return b2TestOverlap(item.box, box);
    }

    std::vector<Item> items_;
    std::vector<int> free_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<int> wide_;
    uint32_t query_ = 0;
};

// A fixture covering more cells than this (a long run of ground) is looked at by every query instead.
inline constexpr int kMaxCellsAFixture = 4096;
// Beyond this many cells from the origin a box is not filed by cells (and int cell numbers stay exact).
inline constexpr float kGridReach = 1 << 20;

inline QueryGrid::Span QueryGrid::SpanOf(const b2AABB& box) {
    constexpr float perCell = 1 / kCellSize;
    Span s;
    const float x0 = box.lowerBound.x * perCell, y0 = box.lowerBound.y * perCell;
    const float x1 = box.upperBound.x * perCell, y1 = box.upperBound.y * perCell;
    // Also true for boxes that are not numbers.
    if (!(x0 > -kGridReach && y0 > -kGridReach && x1 < kGridReach && y1 < kGridReach && x0 <= x1 && y0 <= y1)) {
        s.wide = true;
        return s;
    }
    s.x0 = Floor(x0), s.y0 = Floor(y0), s.x1 = Floor(x1), s.y1 = Floor(y1);
    s.wide = static_cast<int64_t>(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMaxCellsAFixture;
    return s;
}

template <class Visit>
bool QueryGrid::ForEachOverlapping(const b2AABB& box, uint32_t layers, Visit&& visit) {
    const Span span = SpanOf(box);
    if (span.wide) return false;
    const int cells = (span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1);
    const bool inLine = span.x0 == span.x1 || span.y0 == span.y1;
    if (cells > (inLine ? kMaxCellsInLine : kMaxCellsAQuery)) return false;
    if (++query_ == 0) {  // the numbers wrapped: forget what older queries saw
        for (Item& item : items_) item.seen = 0;
        query_ = 1;
    }
    for (int id : wide_)
        if (Consider(items_[static_cast<size_t>(id)], box, layers)) visit(items_[static_cast<size_t>(id)].fixture);
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y) {
            const auto cell = cells_.find(Key(x, y));
            if (cell == cells_.end()) continue;
            for (int id : cell->second)
                if (Consider(items_[static_cast<size_t>(id)], box, layers)) visit(items_[static_cast<size_t>(id)].fixture);
        }
    return true;
}

}  // namespace engine
