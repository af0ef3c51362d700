#include "engine/physics/Affine2D.h"

#include "engine/core/Transform.h"

namespace engine {

Affine2D WorldAffineOf(const Transform& t) {
    // Most colliders sit on unrotated root objects: no trigonometry needed.
    if (!t.parent() && t.localEulerAngles == Vec3{}) {
        return {{t.localScale.x, 0, 0, t.localScale.y}, t.localPosition.xy()};
    }
    const Vec3 origin = t.TransformPoint({0, 0, 0});
    const Vec3 ex = t.TransformPoint({1, 0, 0}) - origin;
    const Vec3 ey = t.TransformPoint({0, 1, 0}) - origin;
    return {{ex.x, ey.x, ex.y, ey.y}, origin.xy()};
}

}  // namespace engine
