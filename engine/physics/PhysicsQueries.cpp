// Ray casts and overlap queries, and the trees of fixtures a layer that they walk.
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryGrid.h"

namespace engine {

using namespace b2interop;

namespace {

// Ray hits farther than this are measured a second time over a short segment.
constexpr float kPreciseLength = 64;

bool AabbContains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

}  // namespace

// --- the trees the queries walk --------------------------------------------------------------------------------

void PhysicsWorld::AddQueryProxies(Collider2D& c) {
    if (c.builtTrigger_)
        for (b2Fixture* f : c.fixtures_) c.triggerProxies_.push_back(triggerTree_->CreateProxy(f->GetAABB(0), f));
    const int layer = c.gameObject()->layer;
    if (layer < 0 || layer >= Layers::kCount) return;
    b2DynamicTree& tree = queryTrees_[static_cast<size_t>(layer)];
    c.queryLayer_ = layer;
    for (b2Fixture* f : c.fixtures_) {
        c.queryProxies_.push_back(tree.CreateProxy(f->GetAABB(0), f));
        c.gridItems_.push_back(queryGrid_->Add(f, 1u << layer, f->GetAABB(0)));
    }
    queryProxyCount_[static_cast<size_t>(layer)] += static_cast<int>(c.fixtures_.size());
    if (queryProxyCount_[static_cast<size_t>(layer)] > 0) occupiedLayers_ |= 1u << layer;
}

void PhysicsWorld::RemoveQueryProxies(Collider2D& c) {
    for (int proxy : c.triggerProxies_) triggerTree_->DestroyProxy(proxy);
    c.triggerProxies_.clear();
    if (c.queryLayer_ < 0) return;
    const size_t layer = static_cast<size_t>(c.queryLayer_);
    for (int proxy : c.queryProxies_) queryTrees_[layer].DestroyProxy(proxy);
    for (int item : c.gridItems_) queryGrid_->Remove(item);
    c.gridItems_.clear();
    queryProxyCount_[layer] -= static_cast<int>(c.queryProxies_.size());
    if (queryProxyCount_[layer] <= 0) occupiedLayers_ &= ~(1u << layer);
    c.queryProxies_.clear();
    c.queryLayer_ = -1;
}

void PhysicsWorld::MoveQueryProxies(PhysicsBody& b) {
    for (Collider2D* c : b.colliders) {
        for (size_t i = 0; i < c->triggerProxies_.size(); ++i)
            triggerTree_->MoveProxy(c->triggerProxies_[i], c->fixtures_[i]->GetAABB(0), {0, 0});
        if (c->queryLayer_ < 0) continue;
        b2DynamicTree& tree = queryTrees_[static_cast<size_t>(c->queryLayer_)];
        for (size_t i = 0; i < c->fixtures_.size(); ++i) {
            tree.MoveProxy(c->queryProxies_[i], c->fixtures_[i]->GetAABB(0), {0, 0});
            queryGrid_->Move(c->gridItems_[i], c->fixtures_[i]->GetAABB(0));
        }
    }
}

void PhysicsWorld::GrowExtent(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            const b2AABB& box = f->GetAABB(i);
            if (!hasExtent_) {
                extentMin_ = V2(box.lowerBound);
                extentMax_ = V2(box.upperBound);
                hasExtent_ = true;
            }
            extentMin_ = {std::min(extentMin_.x, box.lowerBound.x), std::min(extentMin_.y, box.lowerBound.y)};
            extentMax_ = {std::max(extentMax_.x, box.upperBound.x), std::max(extentMax_.y, box.upperBound.y)};
            extentSpan_ = std::max(extentMax_.x - extentMin_.x, extentMax_.y - extentMin_.y);
        }
}

// --- queries -------------------------------------------------------------------------------------------------------

float PhysicsWorld::ExitDistance(Vec2 origin, Vec2 dir) const {
    float exit = std::numeric_limits<float>::infinity();
    auto axis = [&](float o, float d, float lo, float hi) {
        if (d > 1e-12f) exit = std::min(exit, (hi - o) / d);
        else if (d < -1e-12f) exit = std::min(exit, (lo - o) / d);
    };
    axis(origin.x, dir.x, extentMin_.x, extentMax_.x);
    axis(origin.y, dir.y, extentMin_.y, extentMax_.y);
    return std::max(0.0f, exit);
}

bool PhysicsWorld::PassesQueryFilter(const b2Fixture& f) const { return queriesHitTriggers || !f.IsSensor(); }

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseSetting ? queriesHitTriggers : triggers == QueryTriggers::Hit;
}

// What a ray cast found: the fixture, and either that the ray starts inside it or where along the ray it is hit.
struct PhysicsWorld::RayResult {
    b2Fixture* fixture = nullptr;
    bool inside = false;
    float fraction = 1;
    b2Vec2 normal{0, 0};
};

// The nearest hit among the fixtures in the cells the ray crosses. The answer is the trees' own whenever it
// does not depend on the order in which fixtures are met: when one fixture alone contains the origin, or one
// alone is hit nearest, farther than the origin. For anything else (two at the same distance, a hit right at
// the origin, a ray crossing many cells) it returns false and the trees answer.
bool PhysicsWorld::RaycastByGrid(const b2RayCastInput& input, bool hitTriggers, uint32_t layers, RayResult& result) {
    b2AABB box;
    box.lowerBound = b2Min(input.p1, input.p2);
    box.upperBound = b2Max(input.p1, input.p2);
    b2Fixture* inside = nullptr;
    int insideCount = 0, nearestCount = 0;
    RayResult nearest;
    nearest.fraction = 2;
    const bool searched = queryGrid_->ForEachOverlapping(box, layers, [&](b2Fixture* f) {
        if (!hitTriggers && f->IsSensor()) return;
        if (AabbContains(f->GetAABB(0), input.p1) && f->TestPoint(input.p1)) {
            inside = f;
            ++insideCount;
            return;
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, 0)) return;
        if (out.fraction < nearest.fraction) {
            nearest = {f, false, out.fraction, out.normal};
            nearestCount = 1;
        } else if (out.fraction == nearest.fraction) {
            ++nearestCount;
        }
    });
    if (!searched || insideCount > 1 || nearestCount > 1 || (nearest.fixture && nearest.fraction == 0)) return false;
    if (inside) result = {inside, true, 1, {0, 0}};
    else if (nearest.fixture) result = nearest;
    return true;
}

// One walk through each layer's tree does both: a shape around the origin ends the cast at distance 0, any other
// shape is cast against and shortens the ray. Shapes around the origin are always visited, since the origin lies
// on every shortened ray.
void PhysicsWorld::RaycastByTrees(const b2RayCastInput& segmentInput, bool segment, bool hitTriggers, uint32_t layers,
                                  RayResult& result) {
    struct Cast {
        const b2DynamicTree* tree;
        bool hitTriggers;
        b2Vec2 origin;
        RayResult& result;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if (!hitTriggers && f->IsSensor()) return -1;
            if (AabbContains(f->GetAABB(0), origin) && f->TestPoint(origin)) {
                result.fixture = f;
                result.inside = true;
                return 0;
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, 0)) return -1;
            result.fixture = f;
            result.fraction = out.fraction;
            result.normal = out.normal;
            return out.fraction;
        }
        bool QueryCallback(int32 proxyId) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
            if ((!hitTriggers && f->IsSensor()) || !f->TestPoint(origin)) return true;
            result.fixture = f;
            result.inside = true;
            return false;
        }
    };
    Cast cast{nullptr, hitTriggers, segmentInput.p1, result};
    b2RayCastInput input = segmentInput;
    b2AABB point;
    point.lowerBound = point.upperBound = segmentInput.p1;
    for (uint32_t bits = layers; bits && !result.inside; bits &= bits - 1) {
        cast.tree = &queryTrees_[static_cast<size_t>(std::countr_zero(bits))];
        if (segment) {
            input.maxFraction = result.fraction;  // what an earlier layer hit
            cast.tree->RayCast(&cast, input);
        } else {
            cast.tree->Query(&cast, point);
        }
    }
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
    RaycastHit2D hit;
    const float length = direction.Length();
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || std::isnan(distance)) return hit;
    PrepareQueries();
    const uint32_t layers = mask.bits & occupiedLayers_ & ~(1u << Layers::kIgnoreRaycast);
    if (!layers || !hasExtent_) return hit;
    const Vec2 dir = direction / length;

    // Rays are cut where they leave the box around every shape: Box2D measures along the segment in floats,
    // and a shorter segment meets fewer nodes of the tree.
    float castLength = std::max(0.0f, distance);
    if (castLength > extentSpan_) castLength = std::min(castLength, ExitDistance(origin, dir) + 1.0f);

    b2RayCastInput input;
    input.p1 = B2(origin);
    input.p2 = B2(origin + dir * castLength);
    input.maxFraction = 1;
    // Box2D needs a segment of some length in floats; far from the origin a very short ray has none.
    const bool segment = castLength > 0 && (input.p2 - input.p1).LengthSquared() > 0;
    const bool hitTriggers = HitsTriggers(triggers);
    RayResult cast;
    if (!segment || !RaycastByGrid(input, hitTriggers, layers, cast)) {
        cast = {};
        RaycastByTrees(input, segment, hitTriggers, layers, cast);
    }
    if (!cast.fixture) return hit;
    hit.collider = ColliderOf(cast.fixture);
    if (cast.inside) {
        hit.point = origin;
        hit.normal = -dir;
        hit.distance = 0;
    } else {
        hit.distance = cast.fraction * castLength;
        hit.normal = V2(cast.normal);
        if (castLength > kPreciseLength) {
            // Over a long segment the fraction loses digits: measure again over a short one around the hit.
            const float start = std::max(0.0f, hit.distance - 1), end = hit.distance + 1;
            b2RayCastInput near;
            near.p1 = B2(origin + dir * start);
            near.p2 = B2(origin + dir * end);
            near.maxFraction = 1;
            b2RayCastOutput out;
            if ((near.p2 - near.p1).LengthSquared() > 0 && cast.fixture->RayCast(&out, near, 0))
                hit.distance = start + out.fraction * (end - start);
        }
        hit.point = origin + dir * hit.distance;
    }
    hit.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0.0f;
    return hit;
}

void PhysicsWorld::SortBySerial(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
}

template <class Visit>
void PhysicsWorld::ForEachQueryFixture(const b2AABB& box, uint32_t layers, Visit&& visit) {
    if (queryGrid_->ForEachOverlapping(box, layers, visit)) return;
    struct Query {
        const b2DynamicTree* tree;
        Visit& visit;
        bool QueryCallback(int32 proxyId) {
            visit(static_cast<b2Fixture*>(tree->GetUserData(proxyId)));
            return true;
        }
    };
    Query q{nullptr, visit};
    for (uint32_t bits = layers; bits; bits &= bits - 1) {
        q.tree = &queryTrees_[static_cast<size_t>(std::countr_zero(bits))];
        q.tree->Query(&q, box);
    }
}

// Every collider (or only the one made first) with a fixture for which `overlaps` holds, among the fixtures
// whose boxes overlap the box. Which fixtures are looked at, and in what order, does not change the answer.
template <class Overlaps>
int PhysicsWorld::OverlapQuery(const b2AABB& box, LayerMask mask, Overlaps&& overlaps, std::vector<Collider2D*>* all,
                               Collider2D** first) {
    PrepareQueries();
    std::vector<Collider2D*>& found = all ? *all : overlapScratch_;
    found.clear();
    Collider2D* earliest = nullptr;
    ForEachQueryFixture(box, mask.bits & occupiedLayers_, [&](b2Fixture* f) {
        if (!PassesQueryFilter(*f)) return;
        Collider2D* c = ColliderOf(f);
        if (!all) {
            // Only the earliest made counts: a later one need not be tested.
            if ((!earliest || c->serial_ < earliest->serial_) && overlaps(*f)) earliest = c;
            return;
        }
        if (std::find(found.begin(), found.end(), c) == found.end() && overlaps(*f)) found.push_back(c);
    });
    if (!all) {
        if (first) *first = earliest;
        return earliest ? 1 : 0;
    }
    SortBySerial(found);
    if (first) *first = found.empty() ? nullptr : found.front();
    return static_cast<int>(found.size());
}

template <class Shape>
int PhysicsWorld::OverlapShape(const Shape& shape, LayerMask mask, std::vector<Collider2D*>* all, Collider2D** first) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    return OverlapQuery(box, mask, [&](b2Fixture& f) {
        return ShapesOverlap(&shape, 0, identity, f.GetShape(), 0, f.GetBody()->GetTransform());
    }, all, first);
}

int PhysicsWorld::OverlapPointQuery(Vec2 point, LayerMask mask, std::vector<Collider2D*>* all, Collider2D** first) {
    if (!Finite(point)) {
        if (first) *first = nullptr;
        return 0;
    }
    const b2Vec2 p = B2(point);
    b2AABB box;
    box.lowerBound = box.upperBound = p;
    return OverlapQuery(box, mask, [&](b2Fixture& f) { return f.TestPoint(p); }, all, first);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    Collider2D* first = nullptr;
    OverlapPointQuery(point, mask, nullptr, &first);
    return first;
}

int PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results) {
    results.clear();
    return OverlapPointQuery(point, mask, &results, nullptr);
}

int PhysicsWorld::OverlapBoxQuery(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                  std::vector<Collider2D*>* all, Collider2D** first) {
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (!Finite(center) || !Finite(half) || !std::isfinite(angleDegrees)) {
        if (first) *first = nullptr;
        return 0;
    }
    if (half.x < 1e-4f || half.y < 1e-4f) return OverlapPointQuery(center, mask, all, first);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, B2(center), angleDegrees * math::Deg2Rad);
    return OverlapShape(box, mask, all, first);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    Collider2D* first = nullptr;
    OverlapBoxQuery(center, size, angleDegrees, mask, nullptr, &first);
    return first;
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                std::vector<Collider2D*>& results) {
    results.clear();
    return OverlapBoxQuery(center, size, angleDegrees, mask, &results, nullptr);
}

int PhysicsWorld::OverlapCircleQuery(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>* all,
                                     Collider2D** first) {
    if (!Finite(center) || !std::isfinite(radius)) {
        if (first) *first = nullptr;
        return 0;
    }
    if (radius <= 0) return OverlapPointQuery(center, mask, all, first);
    b2CircleShape circle;
    circle.m_p = B2(center);
    circle.m_radius = radius;
    return OverlapShape(circle, mask, all, first);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    Collider2D* first = nullptr;
    OverlapCircleQuery(center, radius, mask, nullptr, &first);
    return first;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
    results.clear();
    return OverlapCircleQuery(center, radius, mask, &results, nullptr);
}

}  // namespace engine
