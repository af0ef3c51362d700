/*
 * Stands a hero over boxes of ground, steps the physics scene and checks where the hero's shadow
 * lands, how large it is and whether it is drawn. The shadow looks down from its origin for solid
 * ground on its layer mask, sits 0.2 inside the surface it meets and shrinks as 1 - (distance / 3)
 * squared. Most tests share a hero and shadow built in code; the later ones build theirs from
 * JSON, inside a batch so that fields are set before anything wakes.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/level/DropShadow.h"
#include "tests/support/PhysicsScene.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class DropShadowTest : public testsupport::PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        hero = Object("Hero", {0, 0}, "Player");
        // Built as a scene builds it: fields set before the object wakes.
        world->BeginBatch();
        shadowObject = world->CreateObject("Shadow");
        // Unequal axes show that each one shrinks from its own size: at a factor of 0.75, x goes
        // from 2 to 1.5 and y from 1 to 0.75.
        shadowObject->transform.localScale = {2, 1, 1};
        sprite = shadowObject->AddComponent<engine::SpriteRenderer>();
        shadow = shadowObject->AddComponent<game::DropShadow>();
        shadow->origin = hero;
        shadow->levelLayermask = Mask({"Ground"});
        world->EndBatch();
    }
    // The step is part of the move: the shadow follows only when a frame runs.
    void PutHero(Vec2 at) {
        hero->transform.localPosition = at;
        Step();
    }
    // The x scale starts at 2, so halving it gives the fraction of the full size. The y scale
    // starts at 1 and can be read directly.
    float Scale() const { return shadowObject->transform.localScale.x / 2; }
    Vec3 Where() const { return shadowObject->transform.position(); }

    engine::GameObject* hero = nullptr;
    engine::GameObject* shadowObject = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    game::DropShadow* shadow = nullptr;
};

TEST_F(DropShadowTest, SitsOnTheGroundBelowItsOriginJustInsideIt) {
    Box("Floor", {0, -0.5f}, {20, 1});  // top at y = 0
    PutHero({1.5f, 0});
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(Where().x, 1.5f, 1e-4f);
    EXPECT_NEAR(Where().y, -0.2f, 1e-4f) << "offset -0.2 along the ground's normal";
    EXPECT_EQ(Where().z, 0);
}

// The height is measured from the shadow, which lies 0.2 below the ground's surface, and not from
// the ground itself.
struct HeightCase {
    float originAboveShadow;
    float expectedScale;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.originAboveShadow << " units up"; }

// DropShadowTest already brings in the test base class, so only the parameter interface is added.
class DropShadowHeights : public DropShadowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DropShadowHeights, ShrinksWithTheSquareOfTheDistance) {
    Box("Floor", {0, -0.5f}, {20, 1});
    // The shadow sits at y = -0.2, so the origin stands that much higher than the distance given.
    PutHero({0, GetParam().originAboveShadow - 0.2f});
    // For 1.5 units the hero stands at y = 1.3 and the shadow at -0.2, so the size is 1 - (1.5 /
    // 3)² = 0.75.
    EXPECT_NEAR(Scale(), GetParam().expectedScale, 1e-3f);
    EXPECT_NEAR(shadowObject->transform.localScale.y, GetParam().expectedScale, 1e-3f) << "every axis of the size";
    EXPECT_TRUE(sprite->enabled()) << "shown, even at size 0";
}

// The last row needs the lower bound: unbounded, 1 - 25/9 would be about -1.78 and turn the sprite
// over.
INSTANTIATE_TEST_SUITE_P(Table, DropShadowHeights,
                         ::testing::Values(HeightCase{0.2f, 0.9956f},  // standing on flat ground
                                           HeightCase{1.5f, 0.75f},    // three quarters, not a half: quadratic
                                           HeightCase{2.5f, 1 - 6.25f / 9},
                                           HeightCase{3.0f, 0.0f},
                                           HeightCase{5.0f, 0.0f}));

TEST_F(DropShadowTest, HidesOverAPitAndComesBackOverGround) {
    Box("Left", {-5, -0.5f}, {6, 1});   // x -8..-2
    Box("Right", {5, -0.5f}, {6, 1});   // x 2..8
    PutHero({-4, 0});
    EXPECT_TRUE(sprite->enabled());
    // The gap runs from x = -2 to 2, so a ray straight down from 0 meets neither box.
    PutHero({0, 0});
    EXPECT_FALSE(sprite->enabled()) << "nothing below";
    PutHero({4, 0});
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(Where().x, 4, 1e-4f);
}

TEST_F(DropShadowTest, UsesTheNearestGroundBelowAboveALowerFloor) {
    Box("Floor", {0, -0.5f}, {20, 1});        // top at 0
    Box("Ledge", {0, 2.5f}, {2, 1});          // top at 3
    // The shadow lies at 2.8, 0.7 below the hero, hence 0.49/9 off the full size. On the lower
    // floor it would be 3.7 away and have shrunk to nothing.
    PutHero({0, 3.5f});
    EXPECT_NEAR(Where().y, 2.8f, 1e-4f) << "on the ledge";
    EXPECT_NEAR(Scale(), 1 - 0.49f / 9, 1e-3f);
}

TEST_F(DropShadowTest, PassesThroughTriggersAndOtherLayers) {
    Box("Floor", {0, -0.5f}, {20, 1});
    Box("Zone", {0, 1}, {4, 1}, "Ground", true);  // a trigger on the ground layer
    Box("Enemy", {0, 2}, {1, 1}, "Enemy");        // a solid on a layer that is not ground
    // Both decoys lie between the hero and the floor. Landing on the zone would put the shadow at
    // 1.3, and on the enemy at 2.3.
    PutHero({0, 3});
    EXPECT_NEAR(Where().y, -0.2f, 1e-4f);
    EXPECT_TRUE(physics->queriesHitTriggers) << "the world's own setting is left as it was";
}

TEST_F(DropShadowTest, StartsItsRayAboveTheOrigin) {
    // A step whose top is 0.3 above the origin's feet still counts as the ground below.
    Box("Step", {0, 0.15f}, {4, 0.3f});  // top at 0.3
    // The hero's y of 0 is the bottom of the step, so a ray starting there could not come down
    // onto its top. The expected 0.1 is the top at 0.3 less the 0.2 offset.
    PutHero({0, 0});
    EXPECT_NEAR(Where().y, 0.1f, 1e-4f);
}

TEST_F(DropShadowTest, ReadsItsFieldsFromData) {
    engine::SceneBuilder builder(*world, world->scenes().templates(), "scenes/shadow.json", true);
    world->BeginBatch();
    engine::GameObject* o = builder.BuildObject(
        engine::json::parse(R"({"name": "Shadow 2", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "shadow"}},
            {"type": "DropShadow", "fields": {"originOffset": 1, "offset": 0, "maxHeight": 2, "levelLayermask": ["Ground"]}}]})"),
        nullptr);
    // Finished before the batch ends, so that the object wakes with its data in place.
    builder.Finish();
    world->EndBatch();
    auto* s = o->GetComponent<game::DropShadow>();
    // The default is 3, as the height table shows, so a 2 can only have come from the JSON.
    EXPECT_EQ(s->maxHeight, 2);
    EXPECT_EQ(s->levelLayermask.bits, Mask({"Ground"}).bits);
}

}  // namespace

namespace {

// Has no hero or shadow of its own, so the template's shadow is the only one in the scene.
class DropShadowTemplate : public testsupport::PhysicsScene {};

TEST_F(DropShadowTemplate, FollowsTheOriginTheSceneGivesIt) {
    Box("Floor", {0, -0.5f}, {20, 1});
    engine::SceneBuilder builder(*world, world->scenes().templates(), "scenes/shadowed.json", true);
    world->BeginBatch();
    // Stands 1.3 above the floor, which is 1.5 above the shadow at -0.2, and so expects a size of
    // 0.75. The shadow's `origin` refers to this object by its id of 1.
    builder.BuildObject(engine::json::parse(R"({"id": 1, "name": "Crate", "position": [2, 1.3]})"), nullptr);
    engine::GameObject* shadow = builder.BuildObject(
        engine::json::parse(R"({"id": 2, "template": "DropShadow", "fields": {"origin": {"ref": 1}}})"), nullptr);
    builder.Finish();
    world->EndBatch();
    Step();
    EXPECT_NEAR(shadow->transform.position().x, 2, 1e-4f);
    EXPECT_NEAR(shadow->transform.position().y, -0.2f, 1e-4f);
    EXPECT_NEAR(shadow->transform.localScale.x, 0.75f, 1e-3f);
}

}  // namespace
