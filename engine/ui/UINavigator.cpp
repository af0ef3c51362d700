#include "engine/ui/UINavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {
UISelectable* SelectableAbove(GameObject* o) {
    GameObject* holder = UIRaycaster::HandlerObject<UISelectable>(o);
    return holder ? holder->GetComponent<UISelectable>() : nullptr;
}

const UINavigator::Candidate* FindCandidate(const std::vector<UINavigator::Candidate>& candidates, const UISelectable* s) {
    for (const auto& c : candidates)
        if (c.selectable == s) return &c;
    return nullptr;
}

Vec2 DirectionVector(UIMoveDirection d) {
    switch (d) {
        case UIMoveDirection::Left: return {-1, 0};
        case UIMoveDirection::Right: return {1, 0};
        case UIMoveDirection::Up: return {0, -1};
        default: return {0, 1};
    }
}
}  // namespace

std::vector<UINavigator::Candidate> UINavigator::Candidates(const std::vector<CanvasLayout>& layouts) {
    std::vector<Candidate> out;
    for (const CanvasLayout& layout : layouts) {
        if (!layout.canvas->navigation) continue;
        for (const UINode& node : layout.nodes) {
            if (!node.group.interactable) continue;
            for (UISelectable* s : node.object->GetComponents<UISelectable>()) {
                if (!s->navigable || !s->IsInteractable()) continue;
                const Vec2 centre = node.toScreen.Apply(node.rect.center());
                const auto hit = UIRaycaster::Raycast(layouts, centre);
                if (!hit || SelectableAbove(hit->object) != s) continue;  // covered, or too small to reach
                out.push_back({s, layout.canvas, centre});
            }
        }
    }
    return out;
}

UISelectable* UINavigator::Nearest(const std::vector<Candidate>& candidates, Vec2 from, UIMoveDirection direction,
                                   const UISelectable* exclude) {
    const Vec2 dir = DirectionVector(direction);
    UISelectable* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : candidates) {
        if (c.selectable == exclude) continue;
        const Vec2 offset = c.centre - from;
        const float along = Vec2::Dot(dir, offset);
        if (along <= 0) continue;
        // Favours what is close and straight ahead: the projection over the squared distance.
        const float score = along / std::max(offset.SqrLength(), 1e-3f);
        if (score > bestScore) {
            bestScore = score;
            best = c.selectable;
        }
    }
    return best;
}

UISelectable* UINavigator::Start(const std::vector<Candidate>& candidates, const std::vector<CanvasLayout>& layouts) const {
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        std::vector<const Candidate*> own;
        for (const Candidate& c : candidates)
            if (c.canvas == layout->canvas) own.push_back(&c);
        if (own.empty()) continue;
        if (GameObject* first = layout->canvas->firstSelected.get())
            for (const Candidate* c : own)
                if (c->selectable->gameObject() == first) return c->selectable;
        const auto topLeft = std::min_element(own.begin(), own.end(), [](const Candidate* a, const Candidate* b) {
            const float ay = std::round(a->centre.y), by = std::round(b->centre.y);
            return ay != by ? ay < by : a->centre.x < b->centre.x;
        });
        return (*topLeft)->selectable;
    }
    return nullptr;
}

bool UINavigator::Move(UIMoveDirection direction, const std::vector<CanvasLayout>& layouts) {
    const auto candidates = Candidates(layouts);
    const Candidate* current = FindCandidate(candidates, focused_.get());
    if (!current) {
        // Nothing focused yet: the move starts from the menu's first element, so no press is lost.
        UISelectable* start = Start(candidates, layouts);
        if (!start) return false;
        focused_ = start;
        current = FindCandidate(candidates, start);
    }
    if (current->selectable->OnMove(direction)) return true;
    if (UISelectable* next = Nearest(candidates, current->centre, direction, current->selectable)) focused_ = next;
    return true;
}

bool UINavigator::FocusUnder(Vec2 screen, const std::vector<CanvasLayout>& layouts) {
    const auto hit = UIRaycaster::Raycast(layouts, screen);
    UISelectable* under = hit ? SelectableAbove(hit->object) : nullptr;
    if (!under) return false;
    const auto candidates = Candidates(layouts);
    if (!FindCandidate(candidates, under)) return false;  // not one the keys could reach
    focused_ = under;
    return true;
}

bool UINavigator::Submit(const std::vector<CanvasLayout>& layouts) {
    const auto candidates = Candidates(layouts);
    const Candidate* current = FindCandidate(candidates, focused_.get());
    if (!current) {
        // Nothing focused yet: on a menu that names its first element (the title's Play) the confirm lights
        // that element up, so "Enter choose" answers from the first key; the next confirm chooses it. It never
        // chooses blind: a jump on Space as the results appear must not press their Next, nor flip a switch.
        UISelectable* start = Start(candidates, layouts);
        const Candidate* first = start ? FindCandidate(candidates, start) : nullptr;
        if (!first || first->canvas->firstSelected.get() != start->gameObject()) return false;
        focused_ = start;
        return true;
    }
    current->selectable->OnSubmit();
    return true;
}

}  // namespace engine
