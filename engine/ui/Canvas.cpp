/*
 * Scales a UI canvas to its viewport and lists the root canvases of a world. Apply stores the
 * viewport; the scale, the size and the conversions between canvas units and screen pixels are
 * worked out from it on each call, so a changed field takes effect without a refresh. OnEnable and
 * OnDisable maintain a process-wide list of weak references, which RootCanvases prunes, filters
 * and sorts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Every enabled canvas of the process; worlds filter their own. Weak, so a world that goes without hooks
// leaves only dead entries behind.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("expand", &Canvas::expand)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("navigation", &Canvas::navigation)
        .Field("firstSelected", &Canvas::firstSelected)
        .Op("SetEnabled", &Component::SetEnabled);
}

float Canvas::ScaleFor(SDL_Rect viewport, Vec2 reference, float match) {
    // A scale of 1 for empty sizes keeps the logarithms finite and gives size() a divisor other
    // than zero.
    if (viewport.w <= 0 || viewport.h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float logWidth = std::log2(static_cast<float>(viewport.w) / reference.x);
    const float logHeight = std::log2(static_cast<float>(viewport.h) / reference.y);
    const float t = math::Clamp01(match);
    // A 3840x1080 viewport over a 1920x1080 reference has the logarithms 1 and 0; at match 0.5 the
    // scale is 2^0.5, about 1.41, where a linear blend would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandScaleFor(SDL_Rect viewport, Vec2 reference) {
    if (viewport.w <= 0 || viewport.h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // The smaller ratio makes both directions fit: 960x1080 over 1920x1080 gives min(0.5, 1) =
    // 0.5, and so a canvas of 1920x2160 units.
    return std::min(static_cast<float>(viewport.w) / reference.x, static_cast<float>(viewport.h) / reference.y);
}

void Canvas::Apply(SDL_Rect viewport) {
    viewport_ = viewport;
    // An empty viewport sends viewport() back to the reference resolution.
    applied_ = viewport.w > 0 && viewport.h > 0;
}

SDL_Rect Canvas::viewport() const {
    if (applied_) return viewport_;
    // Until the canvas is first drawn or pointed at, it sits at its reference resolution.
    return {0, 0, static_cast<int>(std::lround(referenceResolution.x)), static_cast<int>(std::lround(referenceResolution.y))};
}

float Canvas::scaleFactor() const {
    return expand ? ExpandScaleFor(viewport(), referenceResolution) : ScaleFor(viewport(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const SDL_Rect v = viewport();
    const float s = scaleFactor();
    return {static_cast<float>(v.w) / s, static_cast<float>(v.h) / s};
}

// Canvas units are y-up from the viewport's lower-left corner; screen pixels are y-down.
Affine2 Canvas::canvasToScreen() const {
    const SDL_Rect v = viewport();
    const float s = scaleFactor();
    // The negative scale flips y, and v.y + v.h is the bottom edge: at scale 1 in a 1080 pixel
    // high viewport at the origin, (100, 200) lands on pixel (100, 880).
    return {s, 0, 0, -s, static_cast<float>(v.x), static_cast<float>(v.y + v.h)};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return canvasToScreen().Inverse().Apply(screen); }
Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return canvasToScreen().Apply(canvasPoint); }

bool Canvas::isRootCanvas() const {
    // A canvas above counts even when it is disabled, so turning it off does not promote the
    // nested ones to roots.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    auto& registry = Registry();
    // Dead references have to go first, as the loop dereferences each entry without a test.
    std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : registry) {
        Canvas* c = ref.get();
        if (&c->world() != &world || !c->isActiveAndEnabled() || c->DestroyPending() ||
            c->gameObject()->DestroyPending() || !c->isRootCanvas())
            continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // The id breaks ties, so equal sort orders do not depend on which canvas was enabled
        // first.
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject()->id() < b->gameObject()->id();
    });
    return out;
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    if (std::none_of(registry.begin(), registry.end(), [this](const Ref<Canvas>& c) { return c.get() == this; }))
        registry.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

}  // namespace engine
