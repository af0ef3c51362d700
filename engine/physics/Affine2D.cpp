#include "engine/physics/Affine2D.h"

#include "engine/core/Transform.h"

namespace engine {

Affine2D WorldAffineOf(const Transform& t) {
    // Most colliders sit on unrotated root objects: no trigonometry needed.
    if (!t.parent() && t.localEulerAngles == Vec3{}) {
        return {{t.localScale.x, 0, 0, t.localScale.y}, t.localPosition.xy()};
    }
    // The origin and the two axis points, carried up the chain together as Transform::TransformPoint carries
    // one: the same arithmetic, with each level's rotation worked out once instead of three times.
    Vec3 origin{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0};
    for (const Transform* level = &t; level; level = level->parent()) {
        const Mat3 r = Mat3::FromEuler(level->localEulerAngles);
        origin = r * Vec3::Scale(level->localScale, origin) + level->localPosition;
        x = r * Vec3::Scale(level->localScale, x) + level->localPosition;
        y = r * Vec3::Scale(level->localScale, y) + level->localPosition;
    }
    const Vec3 ex = x - origin;
    const Vec3 ey = y - origin;
    return {{ex.x, ey.x, ex.y, ey.y}, origin.xy()};
}

}  // namespace engine
