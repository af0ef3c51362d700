// The placeable level objects' templates: each builds whole from the shipped assets, and their state machines
// show what the behaviours tell them.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/level/Door.h"
#include "game/level/Lever.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace {

// Places the shipped templates in a world that has only physics and animation set up, then steps
// frames and checks colliders, logged errors and animator states. Both systems are added in SetUp,
// before any template is placed. The later tests drive a behaviour, a field or an animator
// parameter and expect the matching state a few frames on.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = testing_support::BeginShippedGameTest();
        engine::PhysicsWorld::Of(world);
        world.AddSystem<engine::AnimatorSystem>(world);
    }
    void TearDown() override {
        // Scene objects are unloaded before the asset root they were loaded from is switched back.
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot);
    }
    engine::GameObject* Place(const std::string& name) { return world.Instantiate({name}, {0, 0, 0}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    engine::World world;
    std::string previousRoot;
};

TEST_F(Templates, EveryPlaceableObjectBuildsWithATriggerOrABlockingCollider) {
    struct Case {
        const char* name;
        bool trigger;  // its own trigger collider (doors block through a child instead)
    } cases[] = {{"Orb", true},           {"Key", true},           {"Heart", true},
                 {"Spirit", true},        {"AbilitySetter", true}, {"Checkpoint", true},
                 {"WinZone", true},       {"KeyZone", true},       {"Lever", true},
                 {"LeverContoller", true}, {"ShotSwitch", true},   {"LittleSwitch", true},
                 {"Door", false},         {"KeylockedDoor", false}, {"SwitchPlatform", false},
                 {"DoorIndicator", false}};
    for (const Case& c : cases) {
        engine::GameObject* o = Place(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        // Nothing resets the error count between cases, so after a failure the first name reported
        // is the template at fault.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << c.name;
        auto* box = o->GetComponent<engine::BoxCollider2D>();
        // False stands for two situations: no BoxCollider2D on the object itself, or one that is
        // not a trigger.
        EXPECT_EQ(box != nullptr && box->isTrigger, c.trigger) << c.name;
    }
    // Building alone does not run the behaviours' frame code, so errors logged only once the
    // objects are stepped together are caught here.
    Frames(2);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(Templates, TheDoorPlaysItsOpeningAndStaysOpen) {
    engine::GameObject* o = Place("Door");
    Frames(1);
    auto* anim = o->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->IsInState("closed"));
    o->GetComponent<game::Door>()->Open();
    Frames(1);
    EXPECT_TRUE(anim->IsInState("opening"));
    // 40 frames are two thirds of a second, enough for the opening to finish and pass into "open"
    // by itself.
    Frames(40);
    EXPECT_TRUE(anim->IsInState("open"));
    // The blocking collider is switched off but stays on the door.
    EXPECT_FALSE(o->GetComponentInChildren<engine::BoxCollider2D>()->enabled());
}

TEST_F(Templates, TheCheckpointLightsUpAndTheLeverShowsItsState) {
    engine::GameObject* checkpoint = Place("Checkpoint");
    engine::GameObject* lever = Place("Lever");
    // Set before the first frame, so the lever must show this state from its start.
    lever->GetComponent<game::Lever>()->isOn = false;
    Frames(1);
    // Sets the parameter directly, without a player touching the checkpoint, so only the state
    // machine is tested.
    checkpoint->GetComponent<engine::Animator>()->SetBool("Fire", true);
    Frames(30);
    EXPECT_TRUE(checkpoint->GetComponent<engine::Animator>()->IsInState("lit"));
    EXPECT_TRUE(lever->GetComponent<engine::Animator>()->IsInState("left")) << "a lever set off shows it";
}

}  // namespace
