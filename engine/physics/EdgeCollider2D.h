#pragma once
// An open chain of edges (slopes, thin ground lines). Edges are two-sided and have no inside: a ray that
// starts on either side of an edge hits it when it crosses it.
#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // local plane, before offset; at least two

    void LocalOutline(std::vector<Vec2>& out) const override;
    bool OutlineIs(const std::vector<Vec2>& outline) const override;
    bool closed() const override { return false; }

    static void Describe(TypeBuilder<EdgeCollider2D>& t);
};

}  // namespace engine
