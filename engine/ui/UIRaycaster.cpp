/*
 * Takes the screen point into canvas space and then into each node's own space through inverse
 * transforms, so rotated and scaled elements are tested against plain rectangles. Both lists must
 * be in drawing order, as the first match from the back ends the search.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/ui/UIGraphic.h"

namespace engine {

std::optional<UIHit> UIRaycaster::Raycast(const std::vector<CanvasLayout>& layouts, Vec2 screen) {
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        const SDL_Rect v = layout->canvas->viewport();
        if (screen.x < v.x || screen.y < v.y || screen.x > v.x + v.w || screen.y > v.y + v.h) continue;
        const Vec2 canvasPoint = layout->canvasToScreen.Inverse().Apply(screen);
        for (auto node = layout->nodes.rbegin(); node != layout->nodes.rend(); ++node) {
            // Tested before Inverse is called below, which needs an invertible matrix.
            if (!node->group.blocksRaycasts || !node->toCanvas.Invertible()) continue;
            const Vec2 local = node->toCanvas.Inverse().Apply(canvasPoint);
            if (!node->rect.Contains(local)) continue;
            for (const auto& c : node->object->components()) {
                auto* graphic = dynamic_cast<UIGraphic*>(c.get());
                // The rectangle only narrows the search; HitsLocal has the last word on the
                // graphic's shape.
                if (graphic && graphic->raycastTarget && graphic->enabled() && !graphic->DestroyPending() &&
                    graphic->HitsLocal(local, node->rect))
                    return UIHit{node->object, layout->canvas, canvasPoint};
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine
