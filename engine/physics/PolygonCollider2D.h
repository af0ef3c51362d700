#pragma once
// A closed outline of any simple shape (convex or not, either winding), cut into convex pieces for Box2D.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // local plane, before offset

    void LocalOutline(std::vector<Vec2>& out) const override;
    bool OutlineIs(const std::vector<Vec2>& outline) const override;

    static void Describe(TypeBuilder<PolygonCollider2D>& t);
};

}  // namespace engine
