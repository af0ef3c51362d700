#pragma once
// Which UI element is under a screen point: the topmost canvas first, and in it the last-drawn object whose
// enabled graphic catches pointers and contains the point. Canvas groups that do not block raycasts hide
// their subtree from pointers; objects scaled to zero are never hit.
#include <optional>
#include <vector>

#include "engine/ui/UILayout.h"

namespace engine {

struct UIHit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPosition;
};

class UIRaycaster {
public:
    static std::optional<UIHit> Raycast(const std::vector<CanvasLayout>& layouts, Vec2 screen);
    // The nearest object from `from` up to its canvas that has an active, enabled component of type H.
    template <class H>
    static GameObject* HandlerObject(GameObject* from);
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

template <class H>
GameObject* UIRaycaster::HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->transform.parent() ? o->transform.parent()->gameObject() : nullptr) {
        for (const auto& c : o->components())
            if (!c->DestroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

}  // namespace engine
