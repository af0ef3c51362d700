/*
 * Gives an edge chain its outline by adding the offset to each point, and checks a built outline
 * against the current points exactly, without building a new list.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::LocalOutline(std::vector<Vec2>& out) const {
    for (Vec2 p : points) out.push_back(p + offset);
}

bool EdgeCollider2D::OutlineIs(const std::vector<Vec2>& outline) const {
    if (outline.size() != points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (outline[i] != points[i] + offset) return false;
    return true;
}

}  // namespace engine
