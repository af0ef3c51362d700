// Timed sequences and delayed calls under time scales 0 and 1, and their end with their object.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "engine/core/Log.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Steps a World in frames of 1/60 second and checks that coroutines and delayed calls follow game
// time and end with their object. Sequencer's coroutines append to marks as they go, so the list
// shows how far each has got, while Recorder provides the operations that are called by name.
// StartCoroutine runs a sequence up to its first wait, and Step resumes it from there. A time
// scale of 0 lets frames pass without any game time.
constexpr float kFrame = 1.0f / 60.0f;

class Sequencer : public engine::Behaviour {
public:
    std::vector<std::string> marks;
    engine::Task WaitThenMark(float seconds) {
        marks.push_back("begin");
        co_await engine::WaitForSeconds{seconds};
        marks.push_back("after " + std::to_string(seconds));
    }
    engine::Task Inner() {
        co_await engine::NextFrame{};
        marks.push_back("inner");
    }
    engine::Task Outer() {
        co_await Inner();
        marks.push_back("outer");
    }
    // Never returns, so only the scheduler can end it. The mark comes before the wait: starting it
    // gives one mark and each frame adds another, which makes 3 after two frames.
    engine::Task Forever() {
        for (;;) {
            marks.push_back("tick");
            co_await engine::NextFrame{};
        }
    }
};

class Scheduling : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterTestTypes();
        Journal().clear();
        engine::Log::ClearCapture();
        object = world.CreateObject("s");
        seq = object->AddComponent<Sequencer>();
        rec = object->AddComponent<Recorder>();
        rec->label = "r";
        // Adding the recorder to an active object can journal its wake-up before the label is set,
        // so those entries are dropped.
        Journal().clear();
    }
    int Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
        return frames;
    }
    engine::World world;
    engine::GameObject* object = nullptr;
    Sequencer* seq = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Scheduling, WaitsCountGameTimeAndTimeScaleZeroHoldsThem) {
    seq->StartCoroutine(seq->WaitThenMark(0.5f));
    EXPECT_EQ(seq->marks, std::vector<std::string>{"begin"}) << "a sequence runs at once up to its first wait";
    world.time().timeScale = 0;
    Steps(120);
    EXPECT_EQ(seq->marks.size(), 1u);
    world.time().timeScale = 1;
    Steps(29);
    EXPECT_EQ(seq->marks.size(), 1u);
    // Half a second is 30 frames. After 29 the wait is still short of its end, and rounding may
    // push the 30th either way, so the check comes after the 31st.
    Steps(2);
    EXPECT_EQ(seq->marks.size(), 2u);
}

TEST_F(Scheduling, NestedSequencesRunToTheirEndFirst) {
    seq->StartCoroutine(seq->Outer());
    EXPECT_TRUE(seq->marks.empty());
    Steps(1);
    // Inner's end resumes Outer within the same Step, so nesting costs no extra frame.
    EXPECT_EQ(seq->marks, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Scheduling, SequencesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    seq->StartCoroutine(seq->Forever());
    Steps(2);
    EXPECT_EQ(seq->marks.size(), 3u);
    object->SetActive(false);
    Steps(3);
    object->SetActive(true);
    Steps(3);
    EXPECT_EQ(seq->marks.size(), 3u) << "deactivation ends the sequence for good";

    seq->StartCoroutine(seq->Forever());
    world.Destroy(object);
    Steps(3);
    // The marks went with the destroyed object, so the scheduler's own count is checked instead.
    EXPECT_EQ(world.scheduler().RunningCoroutines(), 0u);
}

TEST_F(Scheduling, DelayedAndRepeatingCallsFollowGameTime) {
    rec->Invoke("Ping", 0.1f);
    rec->InvokeRepeating("Hit", 0.0f, 0.25f);
    world.time().timeScale = 0;
    Steps(60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Ping"), 0);
    // Even a first delay of 0 does not fire while time is held.
    EXPECT_EQ(rec->hits, 0);
    world.time().timeScale = 1;
    Steps(60);  // one second
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Ping"), 1);
    EXPECT_EQ(rec->hits, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
    EXPECT_TRUE(rec->IsInvoking("Hit"));
    rec->CancelInvoke("Hit");
    Steps(60);
    EXPECT_EQ(rec->hits, 5);
}

TEST_F(Scheduling, CallsAreCancelledWithTheirObjectAndUnknownOperationsRefused) {
    rec->InvokeRepeating("Ping", 0.1f, 0.1f);
    world.Destroy(object);
    // Thirty frames are half a second, long enough for several calls at 0.1 second intervals had
    // they not been cancelled.
    Steps(30);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Ping"), 0);

    engine::GameObject* other = world.CreateObject("o");
    auto* r2 = other->AddComponent<Recorder>();
    r2->Invoke("NoSuchOperation", 0);
    // No Step has run since Invoke, so the unknown name is reported at the request and not when
    // the call would fall due.
    EXPECT_TRUE(engine::Log::Contains("NoSuchOperation"));
    EXPECT_FALSE(r2->IsInvoking("NoSuchOperation"));
}

TEST(Time, FrameTimeIsCappedAndFixedStepsFollowGameTime) {
    engine::World world;
    world.Step(2.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
    const double fixedBefore = world.time().fixedTime;
    world.time().timeScale = 0;
    world.Step(0.1f);
    EXPECT_EQ(world.time().fixedTime, fixedBefore) << "no fixed steps while time is held";
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
    world.time().timeScale = 1;
    const double t0 = world.time().fixedTime;
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    // Fixed time moves in whole steps and can miss the full second by part of one, which the
    // tolerance allows for.
    EXPECT_NEAR(world.time().fixedTime - t0, 1.0, 0.021);
}

}  // namespace
