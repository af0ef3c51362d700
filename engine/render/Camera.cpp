#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t nextSequence = 0;
// Every camera of every world that has been woken and not yet freed, in creation order.
std::vector<Camera*>& Woken() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() : sequence_(nextSequence++) {}

Camera::~Camera() {
    if (listed_) std::erase(Woken(), this);
}

// Only objects of the world are woken (not those built only to check data), so the list holds what
// FindObjectsOfType could find.
void Camera::Awake() {
    if (listed_) return;
    auto& cameras = Woken();
    cameras.insert(std::upper_bound(cameras.begin(), cameras.end(), this,
                                    [](const Camera* a, const Camera* b) { return a->sequence_ < b->sequence_; }),
                   this);
    listed_ = true;
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::SetAspect(float aspect) {
    aspect_ = std::isfinite(aspect) ? std::clamp(aspect, kMinAspect, kMaxAspect) : kAspect;
}

Vec2 Camera::HalfExtentsFor(float orthographicSize, float aspect) {
    aspect = std::isfinite(aspect) ? std::clamp(aspect, kMinAspect, kMaxAspect) : kAspect;
    if (aspect >= kAspect) return {orthographicSize * aspect, orthographicSize};
    // Narrower than 16:9: the width of the 16:9 view, and more height.
    const float halfWidth = orthographicSize * kAspect;
    return {halfWidth, halfWidth / aspect};
}

float Camera::ClampAspect(int width, int height) {
    if (width <= 0 || height <= 0) return kAspect;
    return std::clamp(static_cast<float>(width) / static_cast<float>(height), kMinAspect, kMaxAspect);
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    if (world.InBatch()) {
        // Objects being built together are woken only once all exist: ask the world itself.
        for (Camera* c : world.FindObjectsOfType<Camera>()) {
            if (!c->enabled()) continue;
            if (c->gameObject()->CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
        return first;
    }
    // Outside a batch every component of an active object has been woken.
    for (Camera* c : Woken()) {
        const GameObject* o = c->gameObject();
        if (!o || &o->world() != &world || !c->enabled() || c->DestroyPending() || o->DestroyPending() ||
            !o->activeInHierarchy())
            continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
