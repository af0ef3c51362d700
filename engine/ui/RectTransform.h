#pragma once
// The rectangle of a UI object, anchored in its parent's rectangle (the canvas for top-level objects).
//
// anchorMin / anchorMax are points of the parent's rectangle in normalised coordinates (0,0 lower-left,
// 1,1 upper-right); equal anchors pin the object to one point, different ones stretch it with the parent.
// The rectangle's size is the anchors' span plus sizeDelta; its pivot (normalised inside the rectangle) sits at
// anchoredPosition from the anchor point (the anchors' span taken at the pivot). Canvas units: y up.
// The object's Transform localScale (x, y) and z rotation apply about the pivot, to the object and its
// children: scale tweens pop panels in this way. Transform positions are not used by UI objects.
#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    static void Describe(TypeBuilder<RectTransform>& t);

    // The rectangle inside a parent rectangle (both in the parent's space, which the object shares until its
    // own scale and rotation apply).
    UIRect ComputeRect(const UIRect& parentRect) const;
    // Sets both anchors to one point / stretches between two; keeps the other fields.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }

    // --- where the object is now, through its parents up to its canvas (at the canvas's latest viewport) ---
    Canvas* canvas() const;
    UIRect rect() const;                      // in the object's own space
    Vec2 size() const { return rect().size(); }
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;  // the pivot for an object scaled to zero
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // The pivot in canvas units; setting it moves anchoredPosition (a dragged button follows the pointer).
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 canvasPoint);
    // Bounding boxes of the (scaled, rotated) rectangle in canvas units and in screen pixels.
    UIRect CanvasBounds() const;
    SDL_FRect ScreenBounds() const;
};

}  // namespace engine
