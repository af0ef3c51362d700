/*
 * Raycasts each pointer input, wraps it in a PointerEvent and delivers it to handler components,
 * keeping what must last between calls in pointers_. Down picks the objects that will get the
 * release, the click and the drag; Move and Up then deliver to those stored objects wherever the
 * pointer has gone. Hover is called from all three, so enter and exit follow the same raycast
 * target as the other events. Stored objects are held through Ref and read again at each step,
 * because a handler may destroy them in between.
 */
#include "engine/ui/UIPointerRouter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {

// Calls `f` on every active, enabled component of the object that handles H.
template <class H, class F>
void Execute(GameObject* object, F&& f) {
    if (!object || object->DestroyPending()) return;
    // Handlers are gathered as Refs first, since one of them may add or remove components and
    // upset a loop over components(). The second loop tests each again, so a component destroyed
    // or disabled by an earlier handler is passed over.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& c : targets)
        if (c && !c->DestroyPending() && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c.get()));
}

// Lists the object first, then its parents up to the topmost; null gives an empty chain.
std::vector<GameObject*> ChainOf(GameObject* o) {
    std::vector<GameObject*> chain;
    for (; o; o = o->transform.parent() ? o->transform.parent()->gameObject() : nullptr) chain.push_back(o);
    return chain;
}

}  // namespace

int UIPointerRouter::PressedCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.second.down; }));
}

PointerEvent UIPointerRouter::MakeEvent(int64_t id, Pointer& p, Vec2 screen, GameObject* target) const {
    PointerEvent e;
    e.pointerId = id;
    e.screenPosition = screen;
    e.canvas = p.canvas.get();
    e.position = e.canvas ? e.canvas->ScreenToCanvas(screen) : screen;
    e.delta = e.position - p.lastPosition;
    // Before the press is recorded, pressPosition may still hold the previous press, so the
    // current position is given instead.
    e.pressPosition = p.down ? p.pressPosition : e.position;
    e.target = target;
    e.dragging = p.dragging;
    return e;
}

// Exit goes to the objects the pointer left and enter to those it reached, below the ancestor they share, so
// moving from a button onto its own label keeps the button entered.
void UIPointerRouter::Hover(Pointer& p, GameObject* now, const PointerEvent& e) {
    GameObject* before = p.hovered.get();
    if (before == now) return;
    // Moving from A to its sibling B under a panel gives the chains [A, panel] and [B, panel]: A
    // gets the exit, B the enter, and the panel nothing.
    const std::vector<GameObject*> left = ChainOf(before), reached = ChainOf(now);
    auto shared = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    p.hovered = now;
    for (GameObject* o : left)
        if (!shared(reached, o)) Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    // Walked backwards, so parents are entered before their children, while exits above run from
    // child to parent.
    for (auto it = reached.rbegin(); it != reached.rend(); ++it)
        if (!shared(left, *it)) Execute<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

bool UIPointerRouter::Down(int64_t id, Vec2 screen, const std::vector<CanvasLayout>& layouts) {
    Pointer& p = pointers_[id];
    if (p.down) return p.captured;  // a second press of a pointer already down
    const auto hit = UIRaycaster::Raycast(layouts, screen);
    GameObject* target = hit ? hit->object : nullptr;
    if (hit) p.canvas = hit->canvas;
    // Set before MakeEvent so that a press carries a delta of zero, even when the pointer last
    // moved over another canvas.
    p.lastPosition = p.canvas ? p.canvas->ScreenToCanvas(screen) : screen;
    PointerEvent e = MakeEvent(id, p, screen, target);
    Hover(p, target, e);
    p.down = true;
    p.dragging = false;
    p.captured = hit.has_value();
    p.pressScreen = screen;
    p.pressPosition = e.position;
    e.pressPosition = e.position;
    p.upObject = p.clickObject = p.dragObject = nullptr;
    if (!target) return false;

    GameObject* pressObject = UIRaycaster::HandlerObject<PointerDownHandler>(target);
    Execute<PointerDownHandler>(pressObject, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // These are looked up after the down handlers have run, so what those enabled, disabled or
    // destroyed counts. Each kind is searched for separately, so a child can own the click while
    // its parent owns the drag.
    p.upObject = UIRaycaster::HandlerObject<PointerUpHandler>(target);
    p.clickObject = UIRaycaster::HandlerObject<PointerClickHandler>(target);
    p.dragObject = UIRaycaster::HandlerObject<DragHandler>(target);
    bool atOnce = false;
    // One handler asking for it is enough to begin the drag with the press, without waiting for
    // dragThreshold.
    Execute<DragHandler>(p.dragObject.get(), [&](DragHandler& h) { atOnce = atOnce || h.DragsAtOnce(); });
    if (atOnce) {
        p.dragging = true;
        e.dragging = true;
        Execute<BeginDragHandler>(p.dragObject.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    return true;
}

bool UIPointerRouter::Move(int64_t id, Vec2 screen, const std::vector<CanvasLayout>& layouts) {
    const bool mouse = id == PointerEvent::kMouse;
    auto found = pointers_.find(id);
    if (found == pointers_.end() && !mouse) return false;  // a finger we never saw go down
    Pointer& p = found != pointers_.end() ? found->second : pointers_[id];
    const auto hit = UIRaycaster::Raycast(layouts, screen);
    GameObject* target = hit ? hit->object : nullptr;
    // The canvas stays fixed while the pointer is down, so positions and deltas keep the same
    // units when a drag crosses another canvas.
    if (!p.down && hit) p.canvas = hit->canvas;
    PointerEvent e = MakeEvent(id, p, screen, target);
    if (mouse || p.down) Hover(p, target, e);
    if (p.down && p.dragObject) {
        if (!p.dragging) {
            const Vec2 moved = screen - p.pressScreen;
            // Measured from the press, not from the last move, so slow movement adds up. With a
            // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
            if (moved.Length() >= dragThreshold) {
                p.dragging = true;
                e.dragging = true;
                Execute<BeginDragHandler>(p.dragObject.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
                // Dragging something other than what was pressed cancels the press and its click.
                if (p.upObject && p.upObject.get() != p.dragObject.get()) {
                    Execute<PointerUpHandler>(p.upObject.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
                    p.upObject = nullptr;
                }
                if (p.clickObject.get() != p.dragObject.get()) p.clickObject = nullptr;
            }
        }
        // The move that begins a drag also sends its first OnDrag.
        if (p.dragging) Execute<DragHandler>(p.dragObject.get(), [&](DragHandler& h) { h.OnDrag(e); });
    }
    p.lastPosition = e.position;
    return p.down && p.captured;
}

bool UIPointerRouter::Up(int64_t id, Vec2 screen, const std::vector<CanvasLayout>& layouts) {
    auto found = pointers_.find(id);
    if (found == pointers_.end() || !found->second.down) return false;
    Pointer& p = found->second;
    const auto hit = UIRaycaster::Raycast(layouts, screen);
    GameObject* target = hit ? hit->object : nullptr;
    PointerEvent e = MakeEvent(id, p, screen, target);
    // Copied now because the flags are reset below and a finger's entry is erased before the
    // return.
    const bool captured = p.captured;
    Execute<PointerUpHandler>(p.upObject.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // The release must lead to the same click handler as the press. Pressing a button's label and
    // releasing on its background still clicks, since both lead up to the button.
    if (p.clickObject && target && UIRaycaster::HandlerObject<PointerClickHandler>(target) == p.clickObject.get())
        Execute<PointerClickHandler>(p.clickObject.get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (p.dragging) Execute<EndDragHandler>(p.dragObject.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    p.down = p.dragging = p.captured = false;
    p.upObject = p.clickObject = p.dragObject = nullptr;
    if (id == PointerEvent::kMouse) {
        p.lastPosition = e.position;
        Hover(p, target, e);
    } else {
        Hover(p, nullptr, e);  // a lifted finger is nowhere
        pointers_.erase(id);
    }
    return captured;
}

}  // namespace engine
