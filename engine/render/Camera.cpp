#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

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
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
