// Hook order, activation, end-of-frame destruction and scene-surviving singletons.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "engine/core/Log.h"

using testing_support::Journal;
using testing_support::Keeper;
using testing_support::Recorder;

namespace {

// Steps a World by hand and checks what its objects do, often by comparing the exact order of
// hooks that recorders write to a shared journal. SetUp empties the journal and the log capture,
// since both outlive the World of a single test. Add builds its object inactive, sets the label
// and only then activates it, so the wake-up entries already carry that label. Tests about
// destruction hold Ref handles, which turn false once their target is gone.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterTestTypes();
        Journal().clear();
        engine::Log::ClearCapture();
    }
    Recorder* Add(const std::string& label, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(label, parent);
        o->SetActive(false);  // fields first, then wake
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        o->SetActive(true);
        return r;
    }
    engine::World world;
};

TEST_F(Lifecycle, BatchWakesEveryObjectBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    world.BeginBatch();
    for (const char* label : {"a", "b"}) {
        engine::GameObject* o = world.CreateObject(label);
        // The label may be set after AddComponent here only because the batch holds Awake back
        // until EndBatch.
        o->AddComponent<Recorder>()->label = label;
    }
    EXPECT_TRUE(Journal().empty()) << "nothing wakes inside a batch";
    world.EndBatch();
    world.time().fixedDeltaTime = 1.0f / 60;  // one fixed step in this frame
    world.Step(1.0f / 60);
    // Awake and OnEnable come as a pair, object by object, while from Start on each hook runs for
    // both objects before the next hook begins.
    const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                               "a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndDisableOnDeactivation) {
    world.time().fixedDeltaTime = 10;  // no fixed steps in this test
    engine::GameObject* o = world.CreateObject("late");
    o->SetActive(false);
    o->AddComponent<Recorder>()->label = "late";
    world.Step(0.01f);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    world.Step(0.01f);
    // No Step follows, so OnDisable has to be journaled inside SetActive itself.
    o->SetActive(false);
    const std::vector<std::string> expected = {"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate", "late.OnDisable"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
    Recorder* parent = Add("p");
    Recorder* child = Add("c", parent->gameObject());
    // The raw pointers dangle once the object is destroyed, so the checks after the second Step go
    // through these handles.
    engine::Ref<engine::GameObject> parentRef = parent->gameObject();
    engine::Ref<Recorder> childRef = child;
    world.Step(0.01f);
    // Drops the entries of the wake-up and the first frame, leaving only those of the destruction
    // to compare.
    Journal().clear();

    world.Destroy(parent->gameObject());
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(world.Find("p"), nullptr) << "but no longer found";
    world.Step(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // A doomed object no longer updates; it is disabled and destroyed, children first.
    const std::vector<std::string> expected = {"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
    Recorder* r = Add("d");
    engine::Ref<Recorder> ref = r;
    world.Destroy(r->gameObject(), 0.5f);
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Step(0.1f);
    EXPECT_TRUE(ref) << "time scale 0 holds delayed destruction";
    world.time().timeScale = 1;
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    EXPECT_TRUE(ref);
    // Four steps gave 0.4 of the 0.5 seconds. The fifth lands at about 0.5, where rounding could
    // decide either way, so the check waits for the sixth, at 0.6.
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SurvivorsKeepAcrossLoadsAndDuplicatesRemoveThemselves) {
    auto makeKeeper = [&](int value) {
        engine::GameObject* o = world.CreateObject("keeper");
        o->SetActive(false);
        o->AddComponent<Keeper>()->value = value;
        o->SetActive(true);
        return o;
    };
    makeKeeper(1);
    Add("scene object");
    world.UnloadSceneObjects();
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->value, 1);
    // Two objects existed before the unload, so a count of 1 means the recorder's object went and
    // the keeper stayed.
    EXPECT_EQ(world.ObjectCount(), 1u);

    engine::GameObject* duplicate = makeKeeper(2);
    // The mark is set during activation, before any frame runs, and the pointer stays usable until
    // the Step below carries the destruction out.
    EXPECT_TRUE(duplicate->DestroyPending());
    world.Step(0.01f);
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::instance->value, 1);

    // A destroyed instance counts as absent.
    world.Destroy(Keeper::instance->gameObject());
    world.Step(0.01f);
    EXPECT_FALSE(Keeper::instance);
}

TEST_F(Lifecycle, LookupsByTypeTagNameAndLayer) {
    // Must come before NameToLayer, which needs the layer names to be defined.
    engine::Layers::SetDefaults();
    Recorder* r = Add("finder");
    r->gameObject()->tag = "Player";
    r->gameObject()->layer = engine::Layers::NameToLayer("Water");
    Add("other");
    EXPECT_EQ(world.Find("finder"), r->gameObject());
    EXPECT_EQ(world.FindWithTag("Player"), r->gameObject());
    EXPECT_EQ(world.FindObjectsInLayer("Water"), std::vector<engine::GameObject*>{r->gameObject()});
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    r->gameObject()->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr) << "inactive objects are not found";
}

TEST_F(Lifecycle, MessagesReachEveryComponentThatHasTheOperation) {
    engine::GameObject* o = world.CreateObject("target");
    auto* a = o->AddComponent<Recorder>();
    auto* b = o->AddComponent<Recorder>();
    o->AddComponent<testing_support::Idle>();
    // The result counts the components that took the message: both recorders have Hit and Idle
    // does not, so 2 of 3.
    EXPECT_EQ(o->SendMessage("Hit", 1), 2);
    EXPECT_EQ(a->lastHit, 1);
    EXPECT_EQ(b->lastHit, 1);
    EXPECT_EQ(o->SendMessage("Nothing", 0), 0);
    EXPECT_TRUE(engine::CallByName(*a, "Pitch", engine::Arg{0.6f}));
    EXPECT_FLOAT_EQ(a->lastPitch, 0.6f);
    EXPECT_FALSE(engine::CallByName(*a, "Missing"));
}

}  // namespace
