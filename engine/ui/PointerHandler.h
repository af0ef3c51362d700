#pragma once
// Pointer events of the UI, from the mouse and from each touch finger on its own.
//
// A component takes part by deriving from the handler of each event it wants; the UI system finds the
// topmost element under the pointer that catches pointers (a graphic with raycastTarget) and hands each
// event to the nearest object, from that element up through its parents, with a handler for it:
//
//   class DragObject : public engine::Behaviour, public engine::DragHandler {
//       void OnDrag(const engine::PointerEvent& e) override { GetComponent<engine::RectTransform>()->SetCanvasPosition(e.position); }
//   };
//
// PointerHandler bundles every hook for components that want them all. A drag begins once a pressed pointer
// has moved the drag threshold (at once for a handler that asks for it, like a slider); a click needs the
// press and the release on the same click handler.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

struct PointerEvent {
    static constexpr int64_t kMouse = -1;

    int64_t pointerId = kMouse;   // kMouse, or the touch finger's id
    Vec2 screenPosition;          // window pixels, y down
    Vec2 position;                // units of the event's canvas, y up from its lower-left corner
    Vec2 delta;                   // canvas units since this pointer's previous event
    Vec2 pressPosition;           // canvas units where the pointer went down
    Canvas* canvas = nullptr;     // the canvas of the element pressed (or under the pointer)
    GameObject* target = nullptr; // the element under the pointer (null when over nothing)
    bool dragging = false;

    bool isMouse() const { return pointerId == kMouse; }
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
    // True to start dragging on the press itself, without waiting for the threshold.
    virtual bool DragsAtOnce() const { return false; }
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

// Every hook, each doing nothing until overridden.
class PointerHandler : public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler {
public:
    void OnPointerEnter(const PointerEvent&) override {}
    void OnPointerExit(const PointerEvent&) override {}
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}
    void OnPointerClick(const PointerEvent&) override {}
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override {}
};

}  // namespace engine
