// The level's one arrow, shot by the real bow through the engine loop against real colliders: it sticks in
// walls, is parked at the world origin after striking an enemy or a hazard, sounds by the force and distance
// of its impact, turns along its flight, and is the only one of its level. And the simple projectile
// ArrowScript.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatWorld.h"
#include "game/player/ArrowScript.h"

namespace {

using player_test::CombatWorld;
using player_test::kFrame;
using player_test::StrikeSpy;

// The player on a short floor far from the world origin, facing right over a pit, with the bow and the arrow.
struct Range : CombatWorld {
    static constexpr float kX = 50;
    Range() {
        Own({"bow"});
        arrow = MakeArrow();
        Block({kX - 2, -1}, {kX + 2, 0});
        Spawn({kX, 0});
        Frame(3);
    }
    // A tall level wall whose near face is `distance` in front of the player.
    engine::GameObject* Wall(float distance) {
        engine::GameObject* wall = Block({kX + distance, -30}, {kX + distance + 1, 30});
        wall->tag = "Foreground";
        return wall;
    }
    // Draws for the frames (force 20 / 60 a frame), releases, and lets the arrow fly until it rests.
    int ShootAndWait(int drawFrames, int limit = 240) {
        Hold("Shot", drawFrames);
        return FramesUntil([] { return game::Arrow::hit; }, limit);
    }
    engine::Vec2 arrowAt() const { return arrow->transform().position().xy(); }
    game::Arrow* arrow = nullptr;
};

TEST(CombatArrow, StaysStuckInAWallAndShowsItsHitState) {
    Range w;
    w.Wall(5);
    ASSERT_GT(w.ShootAndWait(30), 0);
    const engine::Vec2 stuck = w.arrowAt();
    EXPECT_GT(stuck.x, Range::kX + 4) << "it reached the wall";
    EXPECT_LT(stuck.x, Range::kX + 5) << "and stopped at its face";
    EXPECT_EQ(w.arrow->rb->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(w.arrow->animator->GetBool("Hit"));
    w.Frame(30);
    EXPECT_EQ(w.arrow->animator->currentStateName(), "struck");
    EXPECT_FALSE(w.arrow->damager->activeSelf()) << "a resting arrow hurts nobody";
    EXPECT_NEAR(w.arrowAt().x, stuck.x, 1e-4) << "it stays in the wall";
    EXPECT_NEAR(w.arrowAt().y, stuck.y, 1e-4);
}

// Heavy impacts (release force above 15) within 20 units of the player sound heavy and shake the camera; light
// ones make the small sound; farther away there is nothing to hear.
TEST(CombatArrow, ImpactSoundsByForceAndDistance) {
    struct Case {
        int drawFrames;
        float wallDistance;
        bool heavySound, smallSound, shakes;
    } cases[] = {
        {48, 5, true, false, true},     // impulse 16, 5 units away
        {48, 25, false, false, false},  // the same, 25 units away
        {30, 5, false, true, false},    // impulse 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawFrames) + " frames, wall " + std::to_string(c.wallDistance));
        Range w;
        w.Wall(c.wallDistance);
        CombatWorld::StopSounds();
        game::CameraShake::ShakeElapsedTime = 0;
        game::CameraShake::ShakeAmplitude = 0;
        ASSERT_GT(w.ShootAndWait(c.drawFrames), 0);
        EXPECT_GT(w.arrowAt().x, Range::kX + c.wallDistance - 1) << "it reached the wall";
        EXPECT_EQ(CombatWorld::Sound(&game::AudioManager::arrowHitSound)->IsPlaying(), c.heavySound);
        EXPECT_EQ(CombatWorld::Sound(&game::AudioManager::smallHitSound)->IsPlaying(), c.smallSound);
        EXPECT_EQ(game::CameraShake::ShakeAmplitude == 3 && game::CameraShake::ShakeFrequency == 2, c.shakes);
    }
}

TEST(CombatArrow, ParkedAtTheOriginAfterStrikingAnEnemyOrAHazard) {
    struct Case {
        const char* what;
        const char* tag;
        bool trigger;
        int drawFrames;
    } cases[] = {
        {"an enemy body", "Enemy", true, 40},
        {"an enemy body, at full force", "Enemy", true, 70},
        {"an enemy body, at the smallest force", "Enemy", true, 8},
        {"a hazard", "Damager", true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Range w;
        w.Wall(12);
        StrikeSpy& enemy = w.Enemy({Range::kX + (c.drawFrames < 15 ? 2.5f : 6), 0.7f}, "", c.trigger, c.tag);
        ASSERT_GT(w.ShootAndWait(c.drawFrames), 0);
        EXPECT_NEAR(w.arrowAt().x, 0, 1e-5) << "out of play";
        EXPECT_NEAR(w.arrowAt().y, 0, 1e-5);
        EXPECT_NEAR(w.arrow->transform().position().z, 0, 1e-5);
        EXPECT_EQ(enemy.TouchesBy("Arrow"), 1) << "the hurting shape struck it once";
        w.Frame(10);
        EXPECT_TRUE(game::Arrow::hit);
        EXPECT_NEAR(w.arrowAt().x, 0, 1e-4) << "it stays there";
        EXPECT_FALSE(w.arrow->damager->activeSelf());
        EXPECT_EQ(enemy.TouchesBy("Arrow"), 1);
    }
}

TEST(CombatArrow, ShootingAgainTakesItBackFromWhereItLay) {
    Range w;
    w.Enemy({Range::kX + 6, 0.7f}, "", true);
    ASSERT_GT(w.ShootAndWait(40), 0);
    ASSERT_NEAR(w.arrowAt().x, 0, 1e-5);
    w.Made("DustEffect");
    w.Hold("Shot", 30);
    EXPECT_FALSE(game::Arrow::hit);
    EXPECT_EQ(w.Made("DustEffect"), 1);
    bool atOrigin = false;
    for (engine::GameObject* o : w.world.AllObjects())
        if (o->name == "DustEffect" && o->transform.position().xy().Length() < 1e-4f) atOrigin = true;
    EXPECT_TRUE(atOrigin) << "the puff is left where the arrow lay";
    EXPECT_GT(w.arrowAt().x, Range::kX) << "back at the bow";
    EXPECT_TRUE(w.arrow->damager->activeSelf());
    EXPECT_FALSE(w.arrow->animator->GetBool("Hit"));
}

TEST(CombatArrow, FliesThroughOtherTriggersAndTurnsAlongItsFlight) {
    Range w;
    StrikeSpy& lever = w.Enemy({Range::kX + 4, 0.7f}, "", true, "Untagged");
    w.Zone({Range::kX + 6, 0.7f}, {1, 3}, "Checkpoint");
    w.Hold("Shot", 30);
    w.Frame(40);
    EXPECT_FALSE(game::Arrow::hit) << "still flying over the pit";
    EXPECT_GT(w.arrowAt().x, Range::kX + 7) << "past both zones";
    EXPECT_EQ(lever.TouchesBy("Arrow"), 1) << "switches see the arrow pass";
    const engine::Vec2 v = w.arrow->rb->velocity;
    ASSERT_LT(v.y, 0) << "falling by now";
    EXPECT_NEAR(w.arrow->transform().eulerAngles().z, std::atan2(v.y, v.x) * engine::math::Rad2Deg, 0.5f);
}

TEST(CombatArrow, ALevelHasOneArrow) {
    CombatWorld w;
    game::Arrow* first = w.MakeArrow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game::Arrow::Current(), first);
    EXPECT_TRUE(game::Arrow::hit) << "at rest until shot";
    engine::GameObject* second = w.world.Instantiate({"Arrow"}, {3, 3, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->DestroyPending()) << "a second arrow removes itself";
    w.Frame();
    EXPECT_EQ(game::Arrow::Current(), first);
    EXPECT_TRUE(first->rb->IsSleeping());
    EXPECT_FALSE(first->damager->activeSelf());
}

// A projectile flying along +x whose tip probe (along its up direction) meets what lies just above its tip.
struct Projectile : CombatWorld {
    Projectile() {
        engine::GameObject* o = world.CreateObject("Projectile");
        o->layer = engine::Layers::NameToLayer("Projectile");
        o->transform.localPosition = {0, 5, 0};
        body = o->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.5f, 0.1f};
        box->isTrigger = true;  // it hurts by contact; only its probe stops it
        animator = o->AddComponent<engine::Animator>();
        tip = world.CreateObject("Tip", o);
        tip->transform.localPosition = {0.25f, 0, 0};
        script = o->AddComponent<game::ArrowScript>();
        script->rb = body;
        script->whatIsSolid = engine::Layers::GetMask({"Ground"});
        script->solidPart = tip;
        object = o;
    }
    // A ledge on "Ground" from x0 onwards whose underside is just above the projectile's tip.
    engine::GameObject* Ledge(float x0, const std::string& tag) {
        engine::GameObject* ledge = Block({x0, 5.05f}, {x0 + 5, 6});
        ledge->tag = tag;
        return ledge;
    }
    engine::GameObject* object;
    engine::GameObject* tip;
    engine::Rigidbody2D* body;
    engine::Animator* animator;
    game::ArrowScript* script;
};

TEST(CombatArrowScript, FliesAlongItsRightAndStopsWhereItsTipMeetsForeground) {
    Projectile w;
    engine::Ref<engine::GameObject> object = w.object;
    w.Ledge(3, "Foreground");
    w.Frame();
    EXPECT_NEAR(w.body->velocity.x, 20, 1e-4);
    int frames = 0;
    while (!w.body->IsSleeping() && frames < 60) {
        w.Frame();
        ++frames;
    }
    ASSERT_LT(frames, 60);
    EXPECT_NEAR(w.tip->transform.position().x, 3, 20 * kFrame + 0.05f) << "stopped as its tip reached the ledge";
    EXPECT_TRUE(w.animator->IsTriggerSet("hit"));
    const float x = object->transform.position().x;
    w.Frame(10);
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->transform.position().x, x, 1e-4) << "it stays where it struck";
    w.Frame(10);
    EXPECT_FALSE(object) << "gone 0.3 s after striking";
}

TEST(CombatArrowScript, IgnoresOtherShapesAndGoesAfterTwoSeconds) {
    for (const char* tag : {"Untagged", "Player"}) {
        SCOPED_TRACE(tag);
        Projectile w;
        engine::Ref<engine::GameObject> object = w.object;
        w.Ledge(3, tag);
        w.Frame(30);
        ASSERT_TRUE(object);
        EXPECT_FALSE(w.body->IsSleeping());
        EXPECT_GT(object->transform.position().x, 8) << "it flew on";
        EXPECT_FALSE(w.animator->IsTriggerSet("hit"));
        w.FramesUntil([&] { return !object; }, 120);
        EXPECT_FALSE(object);
        EXPECT_NEAR(w.world.time().time, 2, 2 * kFrame) << "after two seconds";
    }
}

}  // namespace
