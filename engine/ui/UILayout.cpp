/*
 * Flattens each canvas hierarchy into a node list, working from the top down because each object's
 * rectangle and matrix depend on its parent's. Build applies the viewport to a root canvas and
 * then has BuildCanvas read that canvas's rectangle and screen matrix, which Visit carries through
 * the children. Place answers for a single object by climbing to its root canvas and repeating the
 * same rectangle and matrix steps back down. Visit leaves out inactive objects and disabled nested
 * canvases, while Place itself tests for neither.
 */
#include "engine/ui/UILayout.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The UI components of an object, found in one pass by exact type (the classes are final).
struct Parts {
    RectTransform* rectTransform = nullptr;
    Canvas* canvas = nullptr;
    bool group = false;
};
// The first live component of each type wins, and one waiting to be destroyed is passed over so
// that a replacement on the same object is found. The exact typeid match is what makes the
// static_casts valid.
Parts PartsOf(const GameObject& object) {
    Parts parts;
    for (const auto& c : object.components()) {
        if (c->DestroyPending()) continue;
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(RectTransform) && !parts.rectTransform) parts.rectTransform = static_cast<RectTransform*>(c.get());
        else if (type == typeid(Canvas) && !parts.canvas) parts.canvas = static_cast<Canvas*>(c.get());
        else if (type == typeid(CanvasGroup)) parts.group = true;
    }
    return parts;
}

Affine2 LocalOf(const UIRect& rect, const RectTransform* rt, const Transform& transform) {
    return UILayout::LocalMatrix(rect, rt ? rt->pivot : Vec2{0.5f, 0.5f}, transform);
}

void Visit(GameObject& object, const UIRect& parentRect, const Affine2& parentToCanvas, CanvasGroup::Effect group,
           const Affine2& canvasToScreen, bool isRoot, std::vector<UINode>& out) {
    // Children are reached only through this call, so returning here drops the whole subtree.
    if (!object.activeSelf() || object.DestroyPending()) return;
    const Parts parts = PartsOf(object);
    // A disabled nested canvas hides everything below it. The root is exempt, so picking which
    // roots to lay out is the caller's job.
    if (!isRoot && parts.canvas && !parts.canvas->enabled()) return;
    UINode node;
    node.object = &object;
    node.rectTransform = parts.rectTransform;
    if (isRoot) {
        // The canvas object is the canvas: its rectangle is the whole viewport, and the scaler sets its scale.
        node.rect = parentRect;
        node.toCanvas = parentToCanvas;
    } else {
        node.rect = parts.rectTransform ? parts.rectTransform->ComputeRect(parentRect) : parentRect;
        // The local matrix acts first and the parent's after it, so a parent's scale and rotation
        // reach all its descendants while the rectangles themselves stay unscaled.
        node.toCanvas = parentToCanvas * LocalOf(node.rect, parts.rectTransform, object.transform);
    }
    node.toScreen = canvasToScreen * node.toCanvas;
    node.group = parts.group ? CanvasGroup::Apply(group, object) : group;
    out.push_back(node);
    // Copies of what the children need: pushing to `out` may move the node.
    const UIRect rect = node.rect;
    const Affine2 toCanvas = node.toCanvas;
    const CanvasGroup::Effect effect = node.group;
    for (Transform* child : object.transform.children())
        Visit(*child->gameObject(), rect, toCanvas, effect, canvasToScreen, false, out);
}

}  // namespace

UIRect UILayout::RectIn(const GameObject& object, const UIRect& parentRect) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->ComputeRect(parentRect);
    return parentRect;
}

Vec2 UILayout::PivotOf(const GameObject& object) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->pivot;
    return {0.5f, 0.5f};
}

Affine2 UILayout::LocalMatrix(const UIRect& rect, Vec2 pivot, const Transform& transform) {
    const Vec3 scale = transform.localScale;
    const float angle = transform.localEulerAngles.z;
    if (scale.x == 1 && scale.y == 1 && angle == 0) return {};
    const Vec2 p = rect.At(pivot);
    // Read from right to left: the pivot moves to the origin, scale and rotation act there, and it
    // moves back, so the pivot stays fixed. With the pivot at (100, 50) and scale 2, the point
    // (110, 50) becomes (10, 0), (20, 0), then (120, 50).
    return Affine2::Translation(p) * Affine2::Rotation(angle) * Affine2::Scaling({scale.x, scale.y}) *
           Affine2::Translation(-p);
}

CanvasLayout UILayout::BuildCanvas(Canvas& canvas) {
    CanvasLayout layout;
    layout.canvas = &canvas;
    layout.canvasToScreen = canvas.canvasToScreen();
    Visit(*canvas.gameObject(), canvas.rect(), Affine2{}, CanvasGroup::Effect{}, layout.canvasToScreen, true,
          layout.nodes);
    return layout;
}

std::vector<CanvasLayout> UILayout::Build(const World& world, SDL_Rect viewport) {
    std::vector<CanvasLayout> layouts;
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        // Must come before BuildCanvas, which reads the rectangle and matrix from the canvas.
        canvas->Apply(viewport);
        layouts.push_back(BuildCanvas(*canvas));
    }
    return layouts;
}

std::optional<UIPlacement> UILayout::Place(const GameObject& object) {
    // The chain from the object up to its root canvas.
    std::vector<const GameObject*> chain;
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform; t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            root = c;
            break;
        }
    }
    if (!root) return std::nullopt;
    UIPlacement place;
    place.canvas = root;
    place.rect = root->rect();
    place.parentRect = place.rect;
    // The last entry is the root, whose rectangle is already set, so the walk starts one below it:
    // a chain of 3 visits 1, then 0. For the canvas object itself nothing runs, and parentRect
    // stays equal to rect.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const GameObject& o = *chain[i];
        // Both parent values are saved before the next two lines overwrite them.
        place.parentRect = place.rect;
        place.parentToCanvas = place.toCanvas;
        place.rect = RectIn(o, place.parentRect);
        place.toCanvas = place.parentToCanvas * LocalMatrix(place.rect, PivotOf(o), o.transform);
    }
    return place;
}

}  // namespace engine
