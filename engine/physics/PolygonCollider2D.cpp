/*
 * Registers points as a field and appends them, each shifted by offset, to the caller's outline
 * list.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::LocalOutline(std::vector<Vec2>& out) const {
    for (Vec2 p : points) out.push_back(p + offset);
}

}  // namespace engine
