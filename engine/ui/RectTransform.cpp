/*
 * Computes a UI object's anchored rectangle and converts between its own space, the canvas and the
 * screen. ComputeRect is plain arithmetic on the fields; the other queries ask UILayout::Place for
 * the object's current rectangle and maps, and use a fallback when it yields none.
 * SetCanvasPosition goes the opposite way and solves for anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

UIRect RectTransform::ComputeRect(const UIRect& parentRect) const {
    const Vec2 low = parentRect.At(anchorMin);
    const Vec2 high = parentRect.At(anchorMax);
    const Vec2 span = high - low;
    // With stretched anchors sizeDelta acts as a margin: in a 400x200 parent at the origin,
    // anchors (0,0) and (1,1), a centred pivot and sizeDelta (-20,-20) give a 380x180 rectangle at
    // (10,10).
    const Vec2 size = span + sizeDelta;
    const Vec2 anchorPoint = low + Vec2{span.x * pivot.x, span.y * pivot.y};
    const Vec2 pivotPoint = anchorPoint + anchoredPosition;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    auto place = UILayout::Place(*gameObject());
    return place ? place->canvas : nullptr;
}

UIRect RectTransform::rect() const {
    if (auto place = UILayout::Place(*gameObject())) return place->rect;
    return ComputeRect({});
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    auto place = UILayout::Place(*gameObject());
    return place ? place->toCanvas.Apply(local) : local;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    auto place = UILayout::Place(*gameObject());
    if (!place) return canvasPoint;
    // A map scaled to zero has no inverse, as the whole object falls on its pivot.
    if (!place->toCanvas.Invertible()) return place->rect.At(pivot);
    return place->toCanvas.Inverse().Apply(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    auto place = UILayout::Place(*gameObject());
    if (!place || !place->toCanvas.Invertible()) return false;
    return place->rect.Contains(place->toCanvas.Inverse().Apply(canvasPoint));
}

Vec2 RectTransform::CanvasPosition() const {
    auto place = UILayout::Place(*gameObject());
    if (!place) return anchoredPosition;
    return place->toCanvas.Apply(place->rect.At(pivot));
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    auto place = UILayout::Place(*gameObject());
    // Without an inverse no anchoredPosition could be solved for, so the field keeps its value.
    if (!place || !place->parentToCanvas.Invertible()) return;
    // The pivot does not move under the object's own scale and rotation, so it is placed in the parent's space.
    const Vec2 inParent = place->parentToCanvas.Inverse().Apply(canvasPoint);
    const Vec2 low = place->parentRect.At(anchorMin);
    const Vec2 high = place->parentRect.At(anchorMax);
    const Vec2 anchorPoint = low + Vec2{(high.x - low.x) * pivot.x, (high.y - low.y) * pivot.y};
    // Reverses the sum in ComputeRect, so both must derive the anchor point alike: for an anchor
    // point of (200,100) and a wanted pivot at (250,120) this stores (50,20).
    anchoredPosition = inParent - anchorPoint;
}

namespace {
UIRect BoundsOf(const Affine2& map, const UIRect& r) {
    // All four corners are needed, because under rotation or a flipped axis a different one may be
    // the extreme: a 100x100 square turned by 45 degrees has bounds about 141 wide.
    const Vec2 corners[4] = {map.Apply(r.min()), map.Apply({r.x + r.width, r.y}), map.Apply(r.max()),
                             map.Apply({r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

UIRect RectTransform::CanvasBounds() const {
    auto place = UILayout::Place(*gameObject());
    return place ? BoundsOf(place->toCanvas, place->rect) : rect();
}

SDL_FRect RectTransform::ScreenBounds() const {
    auto place = UILayout::Place(*gameObject());
    if (!place) return {0, 0, 0, 0};
    // The right-hand map applies first, from the object to the canvas and then to the screen.
    // Taking the bounds once, after both, also copes with the y flip: b.y is the top edge in
    // pixels.
    const UIRect b = BoundsOf(place->canvas->canvasToScreen() * place->toCanvas, place->rect);
    return {b.x, b.y, b.width, b.height};
}

}  // namespace engine
