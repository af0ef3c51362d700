#pragma once
// Turns raw pointer input (the mouse, each touch finger) into UI events: enter and exit as the element under
// a pointer changes, down, up, click (press and release on the same click handler) and drags. Every pointer
// keeps its own state, so two fingers can drag two elements at once. A pointer whose press landed on the UI
// is captured by it until released.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UILayout.h"

namespace engine {

class UIPointerRouter {
public:
    float dragThreshold = 10;  // screen pixels a press must move before it drags

    // Each returns true when the UI takes the input (the press hit an element, or the pointer is captured).
    bool Down(int64_t pointerId, Vec2 screen, const std::vector<CanvasLayout>& layouts);
    bool Move(int64_t pointerId, Vec2 screen, const std::vector<CanvasLayout>& layouts);
    bool Up(int64_t pointerId, Vec2 screen, const std::vector<CanvasLayout>& layouts);
    // Forgets every pointer without sending anything (the scene is going).
    void Reset() { pointers_.clear(); }
    int PressedCount() const;

private:
    struct Pointer {
        bool down = false;
        bool captured = false;
        bool dragging = false;
        Vec2 pressScreen;
        Vec2 lastPosition;   // canvas units
        Vec2 pressPosition;  // canvas units
        Ref<Canvas> canvas;
        Ref<GameObject> hovered;
        Ref<GameObject> upObject, clickObject, dragObject;
    };
    PointerEvent MakeEvent(int64_t id, Pointer& p, Vec2 screen, GameObject* target) const;
    void Hover(Pointer& p, GameObject* now, const PointerEvent& e);

    std::map<int64_t, Pointer> pointers_;
};

}  // namespace engine
