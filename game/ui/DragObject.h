#pragma once
// A button of the layout editor that follows the finger or the mouse while it is dragged. Where it is put is
// stored only when the player saves the layout.
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class DragObject : public engine::Behaviour,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    static void Describe(engine::TypeBuilder<DragObject>&) {}

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
};

}  // namespace game
