/*
 * Stores fixtures in slots whose index is their id, reusing freed slots, and files each id in
 * every cell its span covers or on the wide list. The stored span is the record of where an id is
 * filed, so Unfile has to run before Move or Remove overwrites it.
 */
#include "engine/physics/QueryGrid.h"

#include <algorithm>

namespace engine {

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
    // No query is numbered 0, so a reused slot starts out unseen.
    item = Item{fixture, box, layerBit, 0, SpanOf(box)};
    File(id);
    return id;
}

void QueryGrid::Move(int id, const b2AABB& box) {
    Item& item = items_[static_cast<size_t>(id)];
    item.box = box;
    const Span span = SpanOf(box);
    // The new box is stored even so, as queries test it exactly: with cells of 2, moving from
    // 0.5..1.5 to 0.2..1.2 stays in cell 0.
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
        // List order carries no meaning, so the last id fills the gap.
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
