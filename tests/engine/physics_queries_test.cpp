// Ray casts and overlap queries of the physics facade.
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Box2DInterop.h"
#include "tests/support/PhysicsScene.h"

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

namespace {

// Casts rays and asks for overlaps in small scenes of boxes, polygons and edges, and checks which
// collider comes back, how far off and with what normal. The base fixture supplies the world and
// the helpers that put shapes in it. Hand-made scenes use coordinates worked out beforehand and
// mainly ask through the static Physics2D calls, which serve the world that runs now. Moving an
// existing collider by code does not reach the queries until a sync or a step, so tests that move
// things do that before they ask. The crowd test at the end takes its expected answers from Box2D
// itself.
class PhysicsQueries : public testsupport::PhysicsScene {};

// The farther box is made first, so an answer in order of creation would be wrong. The near box is
// 1 wide around x = 3, so its left face is at 2.5 and the fraction is 2.5 / 10 = 0.25. The
// direction has length 2 on purpose: distance is in world units, not in multiples of the
// direction.
TEST_F(PhysicsQueries, RayReportsTheNearestHit) {
    Box("far", {6, 0}, {1, 1});
    auto* nearBox = Box("near", {3, 0}, {1, 2});
    const RaycastHit2D hit = Physics2D::Raycast({0, 0.25f}, {2, 0}, 10, Physics2D::DefaultRaycastLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-6);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5);
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-5);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    EXPECT_NEAR(hit.normal.y, 0, 1e-5);
    EXPECT_EQ(hit.transform(), &nearBox->transform());

    // The face is 2.5 away, so a length of 2.4 stops just short of it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0.25f}, {1, 0}, 2.4f)) << "the ray ends before the box";
    EXPECT_FALSE(Physics2D::Raycast({0, 0.25f}, {-1, 0}, 100)) << "nothing behind the origin";
}

TEST_F(PhysicsQueries, RayStartingInsideAShapeHitsItAtDistanceZero) {
    auto* box = Box("box", {0, 0}, {2, 2});
    Box("beyond", {5, 0}, {1, 1});
    // A concave outline: an upright arm from x = 10 to 11 and a foot up to y = 1, with the corner
    // between them left open.
    auto* concave = Polygon("L", {{10, 0}, {14, 0}, {14, 1}, {11, 1}, {11, 4}, {10, 4}});
    struct Case {
        Vec2 origin, direction;
        float distance;
        engine::Collider2D* expected;
    };
    // Lengths are often too short to reach any outline, as 0.01 from (0.5, -0.9) inside a box that
    // spans -1 to 1, so only a test of the origin itself can give the hit.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 10, box},          // the box around the origin wins over the one further on
        {{0.5f, -0.9f}, {0, 1}, 0.01f, box},
        {{-1, 0.3f}, {-1, 0}, 5, box},      // on the edge, pointing out
        {{10.5f, 3}, {0, -1}, 1, concave},  // inside the upright arm of an L
        {{13, 0.5f}, {1, 1}, 1, concave},   // inside its foot
        {{0, 0}, {0, 1}, 0, box},           // a ray of no length still tests its origin
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.fraction, 0.0f);
        EXPECT_EQ(hit.point, c.origin);
        // With no surface crossed there is no face to take a normal from, so the hit reports the
        // reverse of the unit direction: a ray along (1, 1) gives about (-0.707, -0.707). This
        // holds for the ray of length 0 too, so the direction must be kept apart from the length.
        const Vec2 dir = c.direction.Normalized();
        EXPECT_NEAR(hit.normal.x, -dir.x, 1e-6);
        EXPECT_NEAR(hit.normal.y, -dir.y, 1e-6);
    }
    // The concave notch is outside the L: the ray there goes on to the arm.
    const RaycastHit2D notch = Physics2D::Raycast({13, 3}, {-1, 0}, 5);
    // The arm's right face is at x = 11, which is 2 from the start at x = 13. A collider treated
    // as its convex hull would report distance 0 here.
    ASSERT_TRUE(notch);
    EXPECT_NEAR(notch.distance, 2, 1e-5);
}

TEST_F(PhysicsQueries, LayerMaskSelectsWhatRaysSee) {
    // Along the x axis the order is: the ignored boxes at 0 and 1, the enemy from 1.5, the ground
    // from 3.5. Each mask below therefore picks a different first hit only if the excluded boxes
    // are passed through.
    auto* ground = Box("ground", {4, 0}, {1, 1}, "Ground");
    auto* enemy = Box("enemy", {2, 0}, {1, 1}, "Enemy");
    Box("ignored", {1, 0}, {0.5f, 4}, "Ignore Raycast");
    Box("ignored around origin", {0, 0}, {1, 1}, "Ignore Raycast");

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Mask({"Ground"})).collider, ground);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Mask({"Ground", "Enemy"})).collider, enemy);
    // Layer 2 is never hit, not even by a ray that names it or starts inside it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, engine::LayerMask::Everything()).collider, enemy);
    // A default-made mask holds no layers, so it matches nothing rather than everything.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, engine::LayerMask{}));
    // The inside test honours the mask too.
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10, Mask({"Ground"})).collider, ground);
    // The origin is the enemy's centre, so the same ray that passes out of it under the Ground
    // mask stops at once when the mask names its layer.
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10, Mask({"Enemy"})).distance, 0.0f);
}

// One switch governs rays, the test of a ray's origin and overlap queries alike, so both its
// states are tried on all three. The zone is the trigger and stands in front of the solid wall.
TEST_F(PhysicsQueries, WhetherRaysHitTriggersIsOneSetting) {
    auto* zone = Box("zone", {2, 0}, {1, 1}, "Default", true);
    auto* wall = Box("wall", {5, 0}, {1, 1}, "Default");
    EXPECT_TRUE(Physics2D::QueriesHitTriggers()) << "triggers are hit by default";
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider, zone);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10).distance, 0.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), zone);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider, wall);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10).collider, wall) << "starting inside a trigger counts for nothing";
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // The query box spans x from 1.5 to 5.5 and so touches both the zone and the wall. Getting the
    // wall shows that the trigger is skipped and the search goes on.
    EXPECT_EQ(Physics2D::OverlapBox({3.5f, 0}, {4, 0.5f}, 0), wall);
}

TEST_F(PhysicsQueries, EdgesAreHitFromBothSidesAndHaveNoInside) {
    // The chain rises from (0, 0) to (2, 2) and then runs level to (4, 2). The ray down at x = 1
    // meets the slope at y = 1, the ray up at x = 3 meets the level part at y = 2, and each normal
    // points back towards its ray.
    auto* edge = Edge("slope", {{0, 0}, {2, 2}, {4, 2}});
    const RaycastHit2D fromAbove = Physics2D::Raycast({1, 5}, {0, -1}, 10);
    ASSERT_TRUE(fromAbove);
    EXPECT_EQ(fromAbove.collider, edge);
    EXPECT_NEAR(fromAbove.point.y, 1, 1e-5);
    EXPECT_GT(fromAbove.normal.y, 0);
    const RaycastHit2D fromBelow = Physics2D::Raycast({3, 0}, {0, 1}, 10);
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(fromBelow.distance, 2, 1e-5);
    EXPECT_LT(fromBelow.normal.y, 0);
    // (1, 1) lies exactly on the slope, yet an edge has no area for a point to be in.
    EXPECT_FALSE(Physics2D::OverlapPoint({1, 1}));
}

TEST_F(PhysicsQueries, RaysOfUnlimitedLengthKeepTheirPrecision) {
    Box("far wall", {1000.5f, 0}, {1, 100});
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    // The wall is 1 wide around 1000.5, so its face is at 1000. Cutting an unlimited ray down to
    // some huge finite length and multiplying a float fraction by it would lose this tolerance.
    EXPECT_NEAR(hit.distance, 1000, 1e-4);
    // A finite distance is no share of an endless ray, so the fraction is 0 although the hit is
    // far from the origin.
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    // Far-flung shapes make the world large; rays across it stay exact.
    Box("far below", {0, -100000}, {1, 1});
    const RaycastHit2D deep = Physics2D::Raycast({0.2f, 10.5f}, {0, -1});
    ASSERT_TRUE(deep);
    // The box's top is at -99999.5, which is 100010 below the start at 10.5. Floats of that size
    // are 1/128, about 0.008, apart, hence the wide tolerance.
    EXPECT_NEAR(deep.distance, 100010, 0.01) << "as near as floats that large go";
    Box("floor", {0, 0.5f}, {1, 1});
    const RaycastHit2D near = Physics2D::Raycast({0.2f, 10.5f}, {0, -1});
    ASSERT_TRUE(near);
    // The floor's top is at y = 1, so the distance is 10.5 - 1 = 9.5. The tolerance is tight
    // again: the far box must not cost a near hit its precision.
    EXPECT_NEAR(near.distance, 9.5f, 1e-5);
}

TEST_F(PhysicsQueries, BadRaysReportNothing) {
    // The box covers the origin, so the ray without a direction starts inside a shape and must
    // still miss. That sets it apart from a ray with a direction and length 0, which does hit
    // there.
    Box("box", {0, 0}, {1, 1});
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 10));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}, 10));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, nan));
    // The start at x = -5 is outside the box. The length must not be taken as its absolute value
    // or turn the ray round.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, -3)) << "a negative length only tests the origin";
}

TEST_F(PhysicsQueries, CollidersFollowPositionRotationScaleAndMirroring) {
    // A box offset to the right of its object.
    auto* box = Box("box", {0, 0}, {1, 1});
    // The offset makes turns and mirroring visible: a centred box would cover the same place after
    // a half turn or a negative scale.
    box->offset = {2, 0};
    engine::Transform& t = box->transform();
    struct Case {
        const char* what;
        engine::Vec3 position, rotation, scale;
        Vec2 insidePoint, outsidePoint;
    };
    // The box covers x from 1.5 to 2.5 when plain. A quarter turn carries the offset (2, 0) to (0,
    // 2), so (0, 2.4) is inside. Scaling by 2 doubles offset and size alike, giving x from 3 to 5
    // and y from -1 to 1. Both ways of mirroring give x from -2.5 to -1.5.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2.4f, 0.4f}, {-2, 0}},
        {"moved", {5, 1, 0}, {0, 0, 0}, {1, 1, 1}, {7, 1}, {2, 0}},
        {"turned a quarter about z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 2.4f}, {2, 0}},
        {"scaled twice", {0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {4.9f, 0.9f}, {2.4f, 0}},
        {"mirrored by scale", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {-2, 0}, {2, 0}},
        {"mirrored by a half turn", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-2.4f, 0.4f}, {2, 0}},
    };
    for (const Case& c : cases) {
        t.localPosition = c.position;
        t.localEulerAngles = c.rotation;
        t.localScale = c.scale;
        // No step runs in this loop, so without the sync the queries would still answer for the
        // previous case.
        box->SyncTransform();
        EXPECT_EQ(Physics2D::OverlapPoint(c.insidePoint), box) << c.what;
        EXPECT_EQ(Physics2D::OverlapPoint(c.outsidePoint), nullptr) << c.what;
        // The collider's own point test and its bounds must agree with what the world's query
        // says.
        EXPECT_TRUE(box->OverlapPoint(c.insidePoint)) << c.what;
        EXPECT_TRUE(box->bounds().Contains(c.insidePoint)) << c.what;
        EXPECT_FALSE(box->bounds().Contains(c.outsidePoint)) << c.what;
    }
    // Turned 45°: a ray meets the corner and the face normal is turned too.
    t.localPosition = {0, 0, 0};
    t.localScale = {1, 1, 1};
    box->offset = {0, 0};
    t.localEulerAngles = {0, 0, 45};
    box->SyncTransform();
    const RaycastHit2D hit = Physics2D::Raycast({-3, 0.2f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    // The ray at y = 0.2 meets a slanted face, whose unit normal has two parts of √0.5, about
    // 0.707. The unit box's half diagonal is the same number, so the bounds reach that far as
    // well.
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(std::fabs(hit.normal.y), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(box->bounds().extents.x, std::sqrt(0.5f), 1e-5);
}

TEST_F(PhysicsQueries, MovesByCodeAreSeenFromTheNextFrameOrWhenSynced) {
    auto* box = Box("box", {0, 0}, {1, 1});
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    box->transform().localPosition = {10, 0, 0};
    // The query still answers for the old place: setting a transform alone tells the physics world
    // nothing. The three ways to push it follow, namely one collider, all of them, and a frame.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0})) << "within the frame, until pushed";
    box->SyncTransform();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}));

    box->transform().localPosition = {20, 0, 0};
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Physics2D::OverlapPoint({20, 0}));

    box->transform().localPosition = {30, 0, 0};
    world->Step(1.0f / 60);  // a frame, with or without a fixed step
    EXPECT_TRUE(Physics2D::OverlapPoint({30, 0}));

    // From here a query brings the colliders up to date itself, so neither a sync nor a step comes
    // between the move and the question.
    physics->autoSyncTransforms = true;
    box->transform().localPosition = {40, 0, 0};
    EXPECT_TRUE(Physics2D::OverlapPoint({40, 0}));
}

// The physics world pushes a collider again only when something it is made from changed: every level of its
// transform chain and every field of its shape must be noticed, on the next fixed step.
TEST_F(PhysicsQueries, EveryChangeToWhatAColliderIsMadeFromIsSeenOnTheNextStep) {
    engine::GameObject* grandparent = Object("grandparent", {0, 0});
    engine::GameObject* parent = world->CreateObject("parent", grandparent);
    // It has no parent, so a child moved under it leaves the grandparent's position and scale
    // behind.
    engine::GameObject* other = world->CreateObject("other parent");
    other->transform.localPosition = {0, -20, 0};
    engine::GameObject* child = world->CreateObject("child", parent);
    child->layer = Layer("Ground");
    auto* box = child->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* shapes = world->CreateObject("shapes", parent);
    shapes->layer = Layer("Ground");
    auto* polygon = shapes->AddComponent<engine::PolygonCollider2D>();
    polygon->points = {{10, 0}, {11, 0}, {11, 1}, {10, 1}};
    auto* edge = shapes->AddComponent<engine::EdgeCollider2D>();
    edge->points = {{20, -1}, {20, 1}};
    // This first step takes all the shapes in as they are, so each case below changes a collider
    // that is already known.
    Step();

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 nowAt, noLongerAt;
    };
    // Every case builds on the ones before it, so their order matters. After the grandparent is
    // scaled, the box's centre is at (3, 0) + 2 · ((0, 2) + (0, 1)) = (3, 6), where (0, 1) is its
    // offset after the parent's turn. It then covers 2 to 4 by 5 to 7. Shrunk to 0.5 · 2 = 1 wide
    // it covers 2.5 to 3.5 by 5.5 to 6.5, and (3.8, 6.8) falls out.
    const Case cases[] = {
        {"the grandparent moved", [&] { grandparent->transform.localPosition = {3, 0, 0}; }, {3, 0}, {0, 0}},
        {"the parent moved", [&] { parent->transform.localPosition = {0, 2, 0}; }, {3, 2}, {3, 0}},
        {"the box's offset", [&] { box->offset = {1, 0}; }, {4, 2}, {3, 2}},
        {"the parent turned", [&] { parent->transform.localEulerAngles = {0, 0, 90}; }, {3, 3}, {4, 2}},
        {"the grandparent scaled", [&] { grandparent->transform.localScale = {2, 2, 1}; }, {3, 6}, {3, 3}},
        {"the box shrank", [&] { box->size = {0.5f, 0.5f}; }, {3, 6}, {3.8f, 6.8f}},
        {"the child moved", [&] { child->transform.localPosition = {0, 1, 0}; }, {1, 6}, {3, 6}},
        {"the parent's turn undone", [&] { parent->transform.localEulerAngles = {}; }, {5, 6}, {1, 6}},
        {"the child reparented", [&] { child->transform.SetParent(&other->transform, false); }, {1, -19}, {5, 6}},
        {"the child mirrored", [&] { child->transform.localScale = {-1, 1, 1}; }, {-1, -19}, {1, -19}},
        // The polygon's square covers (23, 4) to (25, 6); a corner pulled out to the right.
        {"a polygon point moved", [&] { polygon->points[1] = {14, 0}; }, {29, 4.4f}, {33, 4.4f}},
    };
    for (const Case& c : cases) {
        c.change();
        Step();
        EXPECT_NE(Physics2D::OverlapPoint(c.nowAt), nullptr) << c.what;
        // For the box this is a place it covered just before, so a stale copy left in the world
        // would be found here.
        EXPECT_EQ(Physics2D::OverlapPoint(c.noLongerAt), nullptr) << c.what;
    }
    // The edge runs from (43, 2) to (43, 6); moved up by its offset, from (43, 12) to (43, 16).
    EXPECT_EQ(Physics2D::Raycast({40, 4}, {1, 0}, 20).collider, edge);
    // The grandparent's scale of 2 applies to the offset too, so 5 lifts the edge by 10.
    edge->offset = {0, 5};
    Step();
    EXPECT_FALSE(Physics2D::Raycast({40, 4}, {1, 0}, 20)) << "the edge's offset";
    EXPECT_EQ(Physics2D::Raycast({40, 14}, {1, 0}, 20).collider, edge) << "the edge's offset";
}

// Physics2D asks the world that runs now, also when worlds come and go one over another (a new one may take the
// place in memory of one gone before).
TEST_F(PhysicsQueries, StaticQueriesGoToTheWorldThatRunsNow) {
    auto* box = Box("box", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    // Several rounds give a new world the chance to land at an earlier one's address. Anything
    // remembered by address alone would then answer for a world that is gone.
    for (int i = 0; i < 3; ++i) {
        // Making a world is enough for the static calls to turn to it, with no step and nothing in
        // it.
        auto inner = std::make_unique<engine::World>();
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "a new world has nothing in it";
        engine::GameObject* o = inner->CreateObject("inner box");
        o->transform.localPosition = {5, 0, 0};
        auto* innerBox = o->AddComponent<engine::BoxCollider2D>();
        EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), innerBox);
        // Destroying the inner world must hand the static calls back to the outer one, whose box
        // has stood untouched throughout.
        inner.reset();
        EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr) << "the outer world again";
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    }
}

TEST_F(PhysicsQueries, OverlapQueries) {
    // Box a covers x from -1 to 1 and b from 3 to 5, which leaves a gap of 2 centred on x = 2.
    auto* a = Box("a", {0, 0}, {2, 2}, "Ground");
    auto* b = Box("b", {4, 0}, {2, 2}, "Enemy");
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({2, 0}).size(), 0u);

    // A width of 2.2 around x = 2 spans 0.9 to 3.1 and enters both boxes, while 1.8 spans 1.1 to
    // 2.9 and fits into the gap.
    EXPECT_EQ(Physics2D::OverlapBoxAll({2, 0}, {2.2f, 0.5f}, 0).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({2, 0}, {1.8f, 0.5f}, 0).size(), 0u);
    // Turned 90°, the thin box reaches neither.
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {2.2f, 0.5f}, 90), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {2.2f, 0.5f}, 0, Mask({"Enemy"})), b);

    // Near a corner: the circle reaches it only when the radius exceeds the distance to it.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 2}, 1.43f), a);  // corner (1, 1) is √2 away
    // √2 is about 1.414, so 1.40 falls short of the corners. A test against the circle's bounding
    // square would wrongly find both.
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 2}, 1.40f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 2}, 1.43f).size(), 2u);
    // Overlap queries honour the mask as given, layer 2 included.
    auto* hidden = Box("hidden", {10, 0}, {1, 1}, "Ignore Raycast");
    // The default mask leaves out this layer. Only the mask decides for an overlap, so the next
    // query finds the box by asking for every layer.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, engine::LayerMask::Everything()), hidden);
}

TEST_F(PhysicsQueries, UnusableShapesAreReportedAndLeftOut) {
    // The complaints are expected here. They can still be looked up with the echo off, and it is
    // turned on again at the end for the tests that follow.
    engine::Log::SetEcho(false);
    Polygon("line", {{0, 0}, {1, 1}, {2, 2}});
    // The side from (0, 5) to (3, 8) crosses the one from (3, 5) to (0, 6) at (0.75, 5.75). The
    // point (2.5, 6.8) asked for below lies in the larger of the two loops, so a shape built in
    // spite of the crossing would show.
    Polygon("bow tie", {{0, 5}, {3, 8}, {3, 5}, {0, 6}});
    Box("flat", {0, 10}, {0, 1});
    Edge("dot", {{5, 5}, {5, 5}});
    EXPECT_FALSE(Physics2D::OverlapPoint({1, 1}));
    EXPECT_FALSE(Physics2D::OverlapPoint({2.5f, 6.8f}));
    EXPECT_TRUE(engine::Log::Contains("on 'line': fewer than 3 distinct points"));
    EXPECT_TRUE(engine::Log::Contains("'bow tie': the outline crosses itself"));
    EXPECT_TRUE(engine::Log::Contains("'flat'"));
    EXPECT_TRUE(engine::Log::Contains("'dot'"));
    engine::Log::SetEcho(true);
}

// Box2D's own nearest hit along a segment, among the fixtures on the mask's layers.
struct RawNearest : b2RayCastCallback {
    engine::LayerMask mask;
    bool hitTriggers = true;
    // A null fixture after the cast means that nothing on the mask was met, and the fraction then
    // keeps its 1, the segment's end.
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    // Box2D reports fixtures in no set order. Returning -1 skips one and leaves the ray as it is;
    // returning the fraction cuts the ray there, so later reports can only be nearer and the last
    // one kept is the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float value) override {
        // The fixture's user data holds the address of the engine collider it was made for. The
        // checks below read it back in the same way.
        const auto* c = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
        if (!mask.Contains(c->gameObject()->layer) || (f->IsSensor() && !hitTriggers)) return -1;
        fixture = f;
        fraction = value;
        return value;
    }
};

// Rays and boxes, short and long, every way, through a crowd of shapes of several layers that move, change layer
// and come and go: each hit is the one Box2D itself finds nearest, at the same fraction of the ray, and each box
// finds every shape that overlaps it, whichever way the facade looks the shapes up.
TEST_F(PhysicsQueries, RaysAndBoxesFindWhatBox2DHolds) {
    // A fixed seed gives the same crowd and the same rays on each run, so the round and ray number
    // in a failure message lead back to the same case.
    engine::Random::Seed(11);
    const char* layers[] = {"Ground", "OneWay", "Enemy", "Default"};
    std::vector<engine::Collider2D*> colliders;
    for (int i = 0; i < 300; ++i) {
        // Values in braces are worked out from left to right, so x is drawn before y. Plain
        // function arguments have no such order, and adding or moving a draw changes all that
        // follow.
        const Vec2 at{engine::Random::Range(-25.0f, 25.0f), engine::Random::Range(-8.0f, 8.0f)};
        const char* layer = layers[i % 4];
        if (i % 5 == 0) {
            colliders.push_back(Polygon("polygon", {at, at + Vec2{1.3f, 0.1f}, at + Vec2{0.4f, 0.9f}}, layer));
        } else if (i % 7 == 0) {
            colliders.push_back(Edge("edge", {at, at + Vec2{engine::Random::Range(-3.0f, 3.0f), 1.7f}}, layer));
        } else {
            // An index divisible by 11 allows widths of up to 30 instead of 3, which mixes a few
            // shapes that span much of the field with many small ones.
            const Vec2 size{engine::Random::Range(0.2f, i % 11 == 0 ? 30.0f : 3.0f), engine::Random::Range(0.2f, 2.0f)};
            auto* box = Box("box", at, size, layer, i % 9 == 0);
            box->transform().localEulerAngles = {0, 0, i % 3 == 0 ? engine::Random::Range(0.0f, 90.0f) : 0.0f};
            // Light gravity moves these boxes only a little between rounds, so they stay in the
            // crowd while their places keep changing.
            if (i % 6 == 0) box->gameObject()->AddComponent<engine::Rigidbody2D>()->gravityScale = 0.3f;
            colliders.push_back(box);
        }
    }
    const engine::LayerMask masks[] = {Mask({"Ground"}), Mask({"Ground", "OneWay"}), Mask({"Enemy", "Default"}),
                                       engine::Physics2D::DefaultRaycastLayers};
    int hits = 0, rays = 0;
    for (int round = 0; round < 4; ++round) {
        // The step also takes in the turns set above and the layer and enabled changes made at the
        // end of the round before.
        Step(5);  // the bodies fall a little
        for (int i = 0; i < 600; ++i) {
            const Vec2 origin{engine::Random::Range(-27.0f, 27.0f), engine::Random::Range(-10.0f, 10.0f)};
            // From inside a shape the facade reports a hit at distance 0 and Box2D reports none,
            // so such origins cannot be compared. All layers are asked so that no shape around the
            // origin is missed.
            if (physics->OverlapPoint(origin, engine::LayerMask::Everything())) continue;  // no inside for Box2D
            // Every third ray runs along an axis, at 0, 90, 180 or 270 degrees: i = 3 gives 3 · 90
            // = 270. The others take any angle.
            const float angle = i % 3 == 0 ? static_cast<float>(i % 4) * 90.0f : engine::Random::Range(0.0f, 360.0f);
            const Vec2 direction{std::cos(angle * engine::math::Deg2Rad), std::sin(angle * engine::math::Deg2Rad)};
            // One ray in eight is long and the rest are at most 1.5, so that both short and long
            // look-ups are tried.
            const float length = i % 8 == 0 ? engine::Random::Range(5.0f, 40.0f) : engine::Random::Range(0.02f, 1.5f);
            RawNearest raw;
            raw.mask = masks[i % 4];
            // The trigger choice and the mask hang on the same index: even rays hit triggers and
            // use the first or third mask, odd rays ignore them and use the second or fourth.
            raw.hitTriggers = i % 2 == 0;
            const b2Vec2 p1{origin.x, origin.y};
            // The end must be computed in the same order of operations as the facade's, since the
            // distances are compared exactly below and another rounding would make them differ.
            const Vec2 end = origin + direction / direction.Length() * length;  // as the facade makes it
            physics->box2d().RayCast(&raw, p1, {end.x, end.y});
            // The trigger choice is passed with the call, so the setting that the static queries
            // share stays as it is.
            const RaycastHit2D hit = physics->Raycast(origin, direction, length, raw.mask,
                                                      raw.hitTriggers ? engine::QueryTriggers::Hit : engine::QueryTriggers::Ignore);
            ++rays;
            // A wrong collider ends the test at once, as the checks that follow would compare
            // unrelated hits.
            ASSERT_EQ(hit.collider, raw.fixture ? reinterpret_cast<engine::Collider2D*>(raw.fixture->GetUserData().pointer) : nullptr)
                << "round " << round << ", ray " << i;
            if (!hit) continue;
            ++hits;
            EXPECT_EQ(hit.distance, raw.fraction * length) << "round " << round << ", ray " << i;
        }
        // Overlap queries, small and large, against every fixture Box2D holds.
        for (int i = 0; i < 200; ++i) {
            const Vec2 center{engine::Random::Range(-27.0f, 27.0f), engine::Random::Range(-10.0f, 10.0f)};
            const Vec2 size = i % 10 == 0 ? Vec2{12, 7} : Vec2{engine::Random::Range(0.05f, 1.5f), engine::Random::Range(0.05f, 1.5f)};
            const float angle = i % 3 == 0 ? engine::Random::Range(0.0f, 90.0f) : 0.0f;
            const engine::LayerMask mask = masks[i % 4];
            b2PolygonShape query;
            // Box2D takes half sizes and radians. The centre and angle go into the polygon itself,
            // so it is already in world coordinates and needs only the identity transform.
            query.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, angle * engine::math::Deg2Rad);
            b2Transform identity;
            identity.SetIdentity();
            // A set, because one collider may own several fixtures and must still count once.
            std::set<engine::Collider2D*> expected;
            for (b2Body* body = physics->box2d().GetBodyList(); body; body = body->GetNext())
                for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                    auto* c = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
                    if (mask.Contains(c->gameObject()->layer) &&
                        engine::b2interop::ShapesOverlap(&query, 0, identity, f->GetShape(), 0, body->GetTransform()))
                        expected.insert(c);
                }
            const std::vector<engine::Collider2D*> all = Physics2D::OverlapBoxAll(center, size, angle, mask);
            EXPECT_EQ(std::set<engine::Collider2D*>(all.begin(), all.end()), expected) << "round " << round << ", box " << i;
            // Turning the answer into a set hides repeats, so its length is compared as well.
            EXPECT_EQ(all.size(), expected.size()) << "each collider once";
            // The query for one collider must give the first of the full list, or null when that
            // is empty.
            EXPECT_EQ(Physics2D::OverlapBox(center, size, angle, mask), all.empty() ? nullptr : all.front())
                << "round " << round << ", box " << i;
        }
        // Some shapes change layer, some leave and some come back.
        for (size_t i = static_cast<size_t>(round); i < colliders.size(); i += 7) {
            // Each round starts one index further on and goes by sevens, so the four rounds touch
            // different shapes. Even ones take the layer that lies round places further in the
            // list: in round 2, i = 2 goes from Enemy to Ground. Odd ones have their enabled state
            // flipped.
            engine::GameObject* o = colliders[i]->gameObject();
            if (i % 2 == 0) o->layer = Layer(layers[(i + static_cast<size_t>(round)) % 4]);
            else colliders[i]->SetEnabled(!colliders[i]->enabled());
        }
    }
    // Without this the comparisons could pass on rays that nearly all miss, with null matching
    // null.
    EXPECT_GT(hits, rays / 8) << "the rays meet something often enough to show anything";
}

}  // namespace
