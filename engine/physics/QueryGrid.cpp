#include "engine/physics/QueryGrid.h"

#include <algorithm>

namespace engine {

namespace {

// A fixture covering more cells than this (a long run of ground) is looked at by every query instead.
constexpr int kMaxCellsAFixture = 4096;
// Beyond this many cells from the origin a box is not filed by cells (and int cell numbers stay exact).
constexpr float kReach = 1 << 20;
constexpr float kPerCell = 1 / QueryGrid::kCellSize;

// floor() for numbers within reach, without a call into the maths library.
int Floor(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

}  // namespace

QueryGrid::Span QueryGrid::SpanOf(const b2AABB& box) {
    Span s;
    const float x0 = box.lowerBound.x * kPerCell, y0 = box.lowerBound.y * kPerCell;
    const float x1 = box.upperBound.x * kPerCell, y1 = box.upperBound.y * kPerCell;
    // Also true for boxes that are not numbers.
    if (!(x0 > -kReach && y0 > -kReach && x1 < kReach && y1 < kReach && x0 <= x1 && y0 <= y1)) {
        s.wide = true;
        return s;
    }
    s.x0 = Floor(x0), s.y0 = Floor(y0), s.x1 = Floor(x1), s.y1 = Floor(y1);
    s.wide = static_cast<int64_t>(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMaxCellsAFixture;
    return s;
}

int QueryGrid::Add(b2Fixture* fixture, uint32_t layerBit, const b2AABB& box) {
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(items_.size());
        items_.emplace_back();
    }
    Item& item = items_[static_cast<size_t>(id)];
    item = Item{fixture, box, layerBit, 0, SpanOf(box)};
    File(id);
    return id;
}

void QueryGrid::Move(int id, const b2AABB& box) {
    Item& item = items_[static_cast<size_t>(id)];
    item.box = box;
    const Span span = SpanOf(box);
    if (span == item.span) return;
    Unfile(id);
    items_[static_cast<size_t>(id)].span = span;
    File(id);
}

void QueryGrid::Remove(int id) {
    Unfile(id);
    items_[static_cast<size_t>(id)] = Item{};
    free_.push_back(id);
}

void QueryGrid::File(int id) {
    const Span& s = items_[static_cast<size_t>(id)].span;
    if (s.wide) {
        wide_.push_back(id);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int y = s.y0; y <= s.y1; ++y) cells_[Key(x, y)].push_back(id);
}

void QueryGrid::Unfile(int id) {
    const Span& s = items_[static_cast<size_t>(id)].span;
    auto drop = [id](std::vector<int>& list) {
        const auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (s.wide) {
        drop(wide_);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int y = s.y0; y <= s.y1; ++y) {
            const auto cell = cells_.find(Key(x, y));
            if (cell == cells_.end()) continue;
            drop(cell->second);
            if (cell->second.empty()) cells_.erase(cell);
        }
}

}  // namespace engine
