/*
 * Moves the object's rectangle to the pointer's canvas position on each drag event, with a flag
 * that holds until the drag ends.
 */
#include "game/ui/DragObject.h"

#include "engine/ui/RectTransform.h"

namespace game {

void DragObject::OnBeginDrag(const engine::PointerEvent&) { dragging_ = true; }

void DragObject::OnDrag(const engine::PointerEvent& e) {
    dragging_ = true;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetCanvasPosition(e.position);
}

void DragObject::OnEndDrag(const engine::PointerEvent&) { dragging_ = false; }

}  // namespace game
