#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::LocalOutline(std::vector<Vec2>& out) const {
    for (Vec2 p : points) out.push_back(p + offset);
}

}  // namespace engine
