/*
 * Drives an Animator through small controllers written as JSON text and checks the states, sprite
 * frames, tracked properties and event calls that result. The fixtures build a hero with a sprite,
 * an event probe and an animator; a test gives it a controller, sets parameters or calls Play,
 * then steps the world. Within a step the current state advances first and transitions are tested
 * after, so a state entered by a transition stays at time 0 until the next step. The last tests
 * feed in faulty controllers and check the refusals.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// It is also one frame of the test sheet's clips, which run at 8 frames a second, so each step
// moves a clip on by exactly one frame.
constexpr float kStep = 0.125f;  // exact in binary, so clip times add up exactly

// A sheet of 8 frames, registered in code: frames 0-1 idle, 2-4 run, 5-6 hit (once).
void RegisterTestSheet() {
    SpriteSheet sheet;
    sheet.name = "anim_test_sheet";
    sheet.file = "anim_test_sheet.json";
    sheet.frameWidth = sheet.frameHeight = 16;
    sheet.columns = 8;
    sheet.rows = 1;
    // A clip is its frames, its rate and whether it loops: idle lasts 2 / 8 = 0.25 s, run 3 / 8 =
    // 0.375 s and hit 0.25 s. Many expected times below rest on these lengths.
    sheet.clips["idle"] = {{0, 1}, 8, true};
    sheet.clips["run"] = {{2, 3, 4}, 8, true};
    sheet.clips["hit"] = {{5, 6}, 8, false};
    SpriteLibrary::Global().Add(sheet);
}

// Receives clip events.
class EventProbe : public Behaviour {
public:
    int pings = 0;
    std::vector<std::string> calls;
    void Ping() { ++pings; calls.push_back("Ping"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    // std::to_string writes a float with six decimals, so 0.5 is recorded as "float 0.500000".
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeString(std::string v) { calls.push_back("string " + v); }
    void SwitchOff() { gameObject()->SetActive(false); }
    void GoQuiet() { GetComponent<Animator>()->Play("quiet"); }
    // Clip events name their call by these strings, so a method has to be listed here before an
    // event can reach it.
    static void Describe(TypeBuilder<EventProbe>& t) {
        t.Op("Ping", &EventProbe::Ping).Op("TakeInt", &EventProbe::TakeInt).Op("TakeFloat", &EventProbe::TakeFloat)
            .Op("TakeString", &EventProbe::TakeString).Op("SwitchOff", &EventProbe::SwitchOff)
            .Op("GoQuiet", &EventProbe::GoQuiet);
    }
};

// Stands for any collider: the animation switches components by their registered type name.
class FakeCollider : public Component {};

// SetUp calls this for each test, but the registries live as long as the process, so the flag lets
// only the first call through. The sheet has to be there before a controller is parsed, because
// clip names are checked against it at load.
void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTestSheet();
    RegisterAnimationComponents();
    TypeRegistry::Global().Add<EventProbe>("AnimEventProbe");
    TypeRegistry::Global().Add<FakeCollider>("AnimFakeCollider");
}

// Throws LoadError on bad input. The last argument is the file name that the controller's messages
// and warnings carry, though no such file is read.
std::shared_ptr<const AnimatorController> Controller(const std::string& text) {
    return AnimatorController::Parse(json::parse(text), "test", "anim/test.json");
}

// The world owns the hero and its components; the pointers are only borrowed and are good until
// the object or component is destroyed.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        Log::ClearCapture();
        world.AddSystem<AnimatorSystem>(world);
        hero = world.CreateObject("Hero");
        sprite = hero->AddComponent<SpriteRenderer>();
        probe = hero->AddComponent<EventProbe>();
        animator = hero->AddComponent<Animator>();
    }
    void Use(const std::string& text) { animator->SetController(Controller(text)); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }

    World world;
    GameObject* hero = nullptr;
    SpriteRenderer* sprite = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

// jump, hurt and dead share the 0.25 s hit clip and differ in how they are left: the first two go
// back to idle after one full length of it (exitTime 1), while dead has no transition of its own.
const char* kLocomotion = R"({
  "sheet": "anim_test_sheet",
  "parameters": {"Speed": "float", "Grounded": {"type": "bool", "default": true}, "Combo": "int", "Jump": "trigger",
                 "Hurt": "trigger", "Dead": "bool"},
  "states": {"idle": "idle", "run": "run", "hit": "hit", "jump": "hit", "hurt": "hit", "dead": "hit"},
  "default": "idle",
  "transitions": [
    {"from": "any", "to": "dead", "when": [["Dead", "If"]]},
    {"from": "any", "to": "hurt", "when": [["Hurt"]]},
    {"from": "idle", "to": "run", "when": [["Speed", "Greater", 0.1], ["Grounded", "If"]]},
    {"from": "run", "to": "idle", "when": [["Speed", "Less", 0.1]]},
    {"from": "idle", "to": "jump", "when": [["Jump"], ["Grounded", "If"]]},
    {"from": "jump", "to": "idle", "exitTime": 1},
    {"from": "hurt", "to": "idle", "exitTime": 1}
  ]
})";

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDeclaredDefaults) {
    Use(kLocomotion);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, FollowsFloatAndBoolConditions) {
    Use(kLocomotion);
    Step();
    animator->SetFloat("Speed", 3);
    animator->SetBool("Grounded", false);
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle") << "every condition of a transition must hold";
    animator->SetBool("Grounded", true);
    Step();
    EXPECT_EQ(animator->currentStateName(), "run");
    animator->SetFloat("Speed", 0);
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, ConditionsReadTheParametersAsTheyAreAfterARebindOrAnotherController) {
    // Where a condition finds its parameter is worked out once: it must follow the values through a rebind
    // (which clears the triggers) and a controller declaring its parameters in another order.
    const char* kReordered = R"({
      "sheet": "anim_test_sheet",
      "parameters": {"Jump": "trigger", "Dead": "bool", "Combo": "int", "Speed": "float"},
      "states": {"idle": "idle", "run": "run", "jump": "hit"},
      "default": "idle",
      "transitions": [
        {"from": "idle", "to": "run", "when": [["Speed", "Greater", 0.1]]},
        {"from": "idle", "to": "jump", "when": [["Jump"]]},
        {"from": "run", "to": "idle", "when": [["Combo", "Equals", 2]]}
      ]
    })";
    Use(kLocomotion);
    // Stages run in order on one animator, each starting where the one before ended: act changes
    // parameters, a single step follows, and state is what must then be current.
    struct Stage {
        const char* what;
        std::function<void()> act;
        const char* state;
    };
    // Two details carry over between stages. The second rebind follows a Speed of 2, and idle ->
    // run is listed ahead of idle -> jump, so reaching jump shows that the rebind put Speed back
    // too. The int stage sets Speed to 0, because from idle a Speed of 2 would allow run in the
    // last stage, where a jump is expected.
    const Stage stages[] = {
        {"start", [] {}, "idle"},
        {"a jump", [&] { animator->SetTrigger("Jump"); }, "jump"},
        {"rebound, then running", [&] { animator->Rebind(); animator->SetFloat("Speed", 2); }, "run"},
        {"rebound, then a jump from rest", [&] { animator->Rebind(); animator->SetTrigger("Jump"); }, "jump"},
        {"another controller, running", [&] { Use(kReordered); animator->SetFloat("Speed", 2); }, "run"},
        {"its int condition", [&] { animator->SetInteger("Combo", 2); animator->SetFloat("Speed", 0); }, "idle"},
        {"its trigger", [&] { animator->SetInteger("Combo", 0); animator->SetTrigger("Jump"); }, "jump"},
    };
    for (const Stage& stage : stages) {
        stage.act();
        Step();
        EXPECT_EQ(animator->currentStateName(), stage.state) << stage.what;
    }
}

// type and condition are pieces of JSON that the test pastes into a controller with the one
// parameter P; set then gives P its value.
struct ConditionCase {
    const char* name;
    const char* type;
    const char* condition;
    std::function<void(Animator&)> set;
    bool fires;
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// AnimatorTest is a plain fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class ConditionModes : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionModes, DecideTheTransition) {
    const ConditionCase& c = GetParam();
    Use(std::string(R"({"sheet": "anim_test_sheet", "parameters": {"P": ")") + c.type +
        R"("}, "states": {"a": "idle", "b": "run"}, "default": "a",
            "transitions": [{"from": "a", "to": "b", "when": [)" + c.condition + "]}]}");
    c.set(*animator);
    Step();
    EXPECT_EQ(animator->currentStateName(), c.fires ? "b" : "a") << c.name;
}

// Greater is strict: 0.5, which a float holds exactly, does not pass a limit of 0.5. In the last
// case the 5 would pass Greater 0, but SetInteger does not reach a float parameter and the
// condition still sees the default.
INSTANTIATE_TEST_SUITE_P(
    Table, ConditionModes,
    ::testing::Values(
        ConditionCase{"float greater, above", "float", R"(["P", "Greater", 0.5])", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        ConditionCase{"float greater, equal is not greater", "float", R"(["P", "Greater", 0.5])", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        ConditionCase{"float less, below", "float", R"(["P", "Less", -1])", [](Animator& a) { a.SetFloat("P", -2); }, true},
        ConditionCase{"float less, above", "float", R"(["P", "Less", -1])", [](Animator& a) { a.SetFloat("P", 0); }, false},
        ConditionCase{"int equals", "int", R"(["P", "Equals", 3])", [](Animator& a) { a.SetInteger("P", 3); }, true},
        ConditionCase{"int equals, other", "int", R"(["P", "Equals", 3])", [](Animator& a) { a.SetInteger("P", 4); }, false},
        ConditionCase{"int not equal", "int", R"(["P", "NotEqual", 0])", [](Animator& a) { a.SetInteger("P", 2); }, true},
        ConditionCase{"int not equal, same", "int", R"(["P", "NotEqual", 0])", [](Animator& a) { a.SetInteger("P", 0); }, false},
        ConditionCase{"int greater", "int", R"(["P", "Greater", 1])", [](Animator& a) { a.SetInteger("P", 2); }, true},
        ConditionCase{"bool if", "bool", R"(["P", "If"])", [](Animator& a) { a.SetBool("P", true); }, true},
        ConditionCase{"bool if, false", "bool", R"(["P", "If"])", [](Animator& a) { a.SetBool("P", false); }, false},
        ConditionCase{"bool if not", "bool", R"(["P", "IfNot"])", [](Animator& a) { a.SetBool("P", false); }, true},
        ConditionCase{"bool if not, true", "bool", R"(["P", "IfNot"])", [](Animator& a) { a.SetBool("P", true); }, false},
        ConditionCase{"trigger set", "trigger", R"(["P"])", [](Animator& a) { a.SetTrigger("P"); }, true},
        ConditionCase{"trigger set then reset", "trigger", R"(["P", "Trigger"])", [](Animator& a) { a.SetTrigger("P"); a.ResetTrigger("P"); }, false},
        ConditionCase{"float set with the wrong type is not read", "float", R"(["P", "Greater", 0])", [](Animator& a) { a.SetInteger("P", 5); }, false}));

TEST_F(AnimatorTest, TriggersAreConsumedOnlyByTheTransitionThatUsesThem) {
    Use(kLocomotion);
    Step();
    // idle -> jump needs the trigger and Grounded together, so with Grounded false the trigger can
    // only wait. Had the failed check cleared it, the jump below would not come.
    animator->SetBool("Grounded", false);
    animator->SetTrigger("Jump");
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_TRUE(animator->IsTriggerSet("Jump")) << "a trigger waits while its transition cannot fire";
    animator->SetBool("Grounded", true);
    Step();
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump")) << "the transition that used it consumed it";
}

// The first step after the trigger only enters jump, at time 0. The second plays 0.125 of 0.25 s,
// which is 0.5; the third reaches 1, and exitTime 1 is met in that same step.
TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    Use(kLocomotion);
    Step();
    animator->SetTrigger("Jump");
    Step();
    ASSERT_EQ(animator->currentStateName(), "jump");  // the hit clip: 2 frames at 8 fps = 0.25 s
    Step();
    EXPECT_EQ(animator->currentStateName(), "jump") << "half the clip has played";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle") << "normalised time 1 reached";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnState) {
    Use(kLocomotion);
    Step();
    animator->SetFloat("Speed", 2);
    Step();
    ASSERT_EQ(animator->currentStateName(), "run");
    animator->SetBool("Dead", true);
    animator->SetFloat("Speed", 0);  // run -> idle holds too, but any-state transitions are checked first
    Step();
    EXPECT_EQ(animator->currentStateName(), "dead");
    Step();
    EXPECT_EQ(animator->currentStateName(), "dead");
    // Entered at 0, the state has advanced by one step. Dead is still true, so without the rule
    // against re-entry the time would be 0 again.
    EXPECT_FLOAT_EQ(animator->stateTime(), kStep) << "a held bool does not re-enter the state every frame";
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsWhenAllowed) {
    Use(R"({"sheet": "anim_test_sheet", "parameters": {"Hit": "trigger"},
            "states": {"idle": "idle", "hurt": "hit"}, "default": "idle",
            "transitions": [{"from": "any", "to": "hurt", "when": [["Hit"]], "toSelf": true},
                            {"from": "hurt", "to": "idle", "exitTime": 1}]})");
    Step();
    animator->SetTrigger("Hit");
    Step();
    ASSERT_EQ(animator->currentStateName(), "hurt");
    Step();
    EXPECT_FLOAT_EQ(animator->stateTime(), kStep);
    // The next step brings hurt to 0.25 s, where its exit to idle is due as well. The any-state
    // transition is tested first, so the state starts again at 0 instead of leaving.
    animator->SetTrigger("Hit");
    Step();
    EXPECT_EQ(animator->currentStateName(), "hurt");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0) << "restarted from its beginning";
}

TEST_F(AnimatorTest, AnyStateTransitionsSkipTheStatesTheyExcept) {
    Use(R"({"sheet": "anim_test_sheet", "parameters": {"Jump": "trigger", "Die": "trigger", "Revive": "trigger"},
            "states": {"idle": "idle", "jump": "hit", "dead": "hit"}, "default": "idle",
            "transitions": [{"from": "any", "to": "dead", "when": [["Die"]]},
                            {"from": "any", "to": "jump", "when": [["Jump"]], "except": ["dead"]},
                            {"from": "dead", "to": "idle", "when": [["Revive"]]}]})");
    Step();
    animator->SetTrigger("Die");
    Step();
    ASSERT_EQ(animator->currentStateName(), "dead");
    animator->SetTrigger("Jump");
    Step();
    EXPECT_EQ(animator->currentStateName(), "dead") << "no jumping out of the death state";
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->SetTrigger("Revive");
    Step();
    // Jump is still waiting and "idle" is not excepted, yet the step ends in idle: having taken
    // one transition, it does not go on to another.
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, StartsInTheStateItIsToldToStartIn) {
    animator->startState = "run";
    Use(kLocomotion);
    animator->SetFloat("Speed", 1);  // or run -> idle would follow at once
    Step();
    EXPECT_EQ(animator->currentStateName(), "run");
    // Clearing here ties the line about 'swim' to the second animator. The unknown name is logged,
    // not thrown, and the animator still runs.
    Log::ClearCapture();
    GameObject* other = world.CreateObject("Other");
    other->AddComponent<SpriteRenderer>();
    auto* a = other->AddComponent<Animator>();
    a->startState = "swim";
    a->SetController(Controller(kLocomotion));
    Step();
    EXPECT_EQ(a->currentStateName(), "idle") << "an unknown start state falls back to the default";
    EXPECT_TRUE(Log::Contains("'swim'"));
}

TEST_F(AnimatorTest, SpriteClipsSetFramesAtTheirRateAndLoopOrHold) {
    Use(kLocomotion);
    Step();  // idle entered, then one step: 0.125 s = frame index 1
    EXPECT_EQ(sprite->sprite.name, "anim_test_sheet");
    EXPECT_EQ(sprite->frame, 1);
    // 0.25 s is exactly one lap of idle, so the clip is back on its first frame.
    Step();
    EXPECT_EQ(sprite->frame, 0) << "idle loops";
    // Play shows the first frame of the new clip at once, without a step. dead has no timed exit,
    // so the four steps, 0.5 s, run to twice the clip's length in the same state.
    animator->Play("dead");  // hit clip, once
    EXPECT_EQ(sprite->frame, 5);
    Step(4);
    EXPECT_EQ(sprite->frame, 6) << "a clip that does not loop holds its last frame";
}

TEST_F(AnimatorTest, SpriteFramesGoToTheSpriteTheObjectHasNow) {
    // The sprite is looked up once and kept: each change of the object's sprites must be seen at the next step.
    Use(kLocomotion);
    Step();
    ASSERT_EQ(sprite->frame, 1);
    Component::Destroy(sprite);  // pending until the frame ends: from now on it is not the object's sprite
    sprite->frame = -1;
    // The frame is run phase by phase because EndFrame frees the sprite: its value has to be read
    // after the updates and before that call, and the pointer must not be used later.
    world.BeginFrame(kStep);
    world.RunFixedSteps();
    world.RunUpdate();
    world.RunLateUpdate();
    EXPECT_EQ(sprite->frame, -1) << "a sprite being destroyed gets no frame";
    world.EndFrame();  // frees it
    SpriteRenderer* second = hero->AddComponent<SpriteRenderer>();
    Step();
    EXPECT_EQ(second->sprite.name, "anim_test_sheet") << "a sprite added later is found";
    // The state's time went on while there was no sprite to draw: this is its third step, 0.375 s,
    // one frame into the second lap. Without the middle step it would be 0.25 s and frame 0.
    EXPECT_EQ(second->frame, 1);
    Component::Destroy(second);
    Step();
    SpriteRenderer* third = hero->AddComponent<SpriteRenderer>();
    Step();
    EXPECT_EQ(third->sprite.name, "anim_test_sheet") << "and after the object had none";
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsAnimatorsUnlessTheyRunOnRealTime) {
    Use(kLocomotion);
    Step();
    const float before = animator->stateTime();
    world.time().timeScale = 0;
    Step(3);
    EXPECT_FLOAT_EQ(animator->stateTime(), before);
    animator->unscaledTime = true;
    Step(2);
    // 0.125 + 0.25 = 0.375 s, which is past idle's lap of 0.25 s: stateTime does not start over
    // when a clip loops.
    EXPECT_FLOAT_EQ(animator->stateTime(), before + 2 * kStep);
}

// Position keys are offsets from where the target stands, blended between keys. The active and
// enabled keys switch at their time and hold until the next key. The colour track names no target
// and acts on the sprite of the animator's own object.
const char* kTracks = R"({
  "sheet": "anim_test_sheet",
  "parameters": {"Go": "bool"},
  "clips": {
    "swing": {
      "length": 1,
      "tracks": [
        {"property": "position", "target": "Blade", "keys": [[0, [0, 0]], [1, [2, 1]]]},
        {"property": "active", "target": "HitBox", "keys": [[0, false], [0.25, true], [0.75, false]]},
        {"property": "enabled", "target": "HitBox", "component": "AnimFakeCollider", "keys": [[0, false], [0.5, true]]},
        {"property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 0]]]}
      ]
    }
  },
  "states": {"rest": "idle", "swing": "swing"},
  "default": "rest",
  "transitions": [{"from": "rest", "to": "swing", "when": [["Go", "If"]]},
                  {"from": "swing", "to": "rest", "when": [["Go", "IfNot"]]}]
})";

class AnimatorTracks : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        blade = world.CreateObject("Blade", hero);
        // A resting place away from 0 lets the tests tell an added offset from an absolute
        // position.
        blade->transform.localPosition = {1, 0, 0};
        hitBox = world.CreateObject("HitBox", hero);
        collider = hitBox->AddComponent<FakeCollider>();
        Use(kTracks);
        Step();
        animator->SetBool("Go", true);
        Step();  // enters swing at time 0
        // A fatal failure in SetUp keeps the test body from running, so the tests can count their
        // time from 0 in swing.
        ASSERT_EQ(animator->currentStateName(), "swing");
    }
    GameObject* blade = nullptr;
    GameObject* hitBox = nullptr;
    FakeCollider* collider = nullptr;
};

TEST_F(AnimatorTracks, AnimateOffsetsFlagsAndColourAlongTheClip) {
    EXPECT_FALSE(hitBox->activeSelf());
    EXPECT_FALSE(collider->enabled());
    Step(2);  // 0.25 s
    // A quarter of the way the offset is 2 * 0.25 = 0.5 to the right and 0.25 up, on top of the
    // resting x of 1. The colour is down from 1 to 0.75 in the channels that go to 0.
    EXPECT_NEAR(blade->transform.localPosition.x, 1.5f, 1e-5f);
    EXPECT_NEAR(blade->transform.localPosition.y, 0.25f, 1e-5f);
    EXPECT_TRUE(hitBox->activeSelf());
    EXPECT_FALSE(collider->enabled());
    EXPECT_NEAR(sprite->color.g, 0.75f, 1e-5f);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-5f);
    Step(2);  // 0.5 s
    // A key counts from its exact time on, so the one at 0.5 s has already switched the collider.
    EXPECT_TRUE(collider->enabled());
    Step(2);  // 0.75 s
    EXPECT_FALSE(hitBox->activeSelf());
}

TEST_F(AnimatorTracks, OffsetsAddToWhereGameCodeMovesTheTarget) {
    Step(2);
    blade->transform.localPosition.x += 10;  // moved by a behaviour meanwhile
    Step(2);
    // 1 at rest, 10 from the move and an offset of 2 * 0.5 = 1 make 12. Writing rest plus offset
    // outright would give 2 and lose the move.
    EXPECT_NEAR(blade->transform.localPosition.x, 12.0f, 1e-5f);
}

TEST_F(AnimatorTracks, LeavingTheStateRestoresWhatItAnimated) {
    // At 0.5 s the blade is at (2, 0.5) and the sprite's green, blue and alpha are at 0.5, so both
    // have something to restore.
    Step(4);
    animator->SetBool("Go", false);
    Step();
    ASSERT_EQ(animator->currentStateName(), "rest");
    EXPECT_NEAR(blade->transform.localPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(blade->transform.localPosition.y, 0.0f, 1e-5f);
    EXPECT_TRUE(hitBox->activeSelf());
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(sprite->color, Color::White());
}

// A leap and a walk: "leap" moves 2 right and 1 up and keeps it, "sway" moves and is undone, "walk" loops a
// kept step of 1 to the right every 0.5 s.
const char* kMoves = R"({
  "sheet": "anim_test_sheet",
  "parameters": {"Go": "trigger"},
  "clips": {
    "leap": {"length": 0.5, "tracks": [
      {"property": "position", "keep": true, "keys": [[0, [0, 0]], [0.5, [2, 1]]]},
      {"property": "position", "keys": [[0, [0, 0]], [0.25, [0, 3]], [0.5, [0, 3]]]}]},
    "walk": {"length": 0.5, "loop": true, "tracks": [
      {"property": "position", "keep": true, "keys": [[0, [0, 0]], [0.5, [1, 0]]]}]}
  },
  "states": {"rest": "idle", "leap": "leap", "walk": "walk"},
  "default": "rest",
  "transitions": [{"from": "rest", "to": "leap", "when": [["Go"]]},
                  {"from": "leap", "to": "rest", "exitTime": 1},
                  {"from": "walk", "to": "rest", "when": [["Go"]]}]
})";

class AnimatorMoves : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Starting at x = 10 makes each expected x in these tests 10 plus what the clips and the
        // test itself moved.
        hero->transform.localPosition = {10, 0, 0};
        Use(kMoves);
        Step();
    }
    Vec2 at() const { return hero->transform.localPosition.xy(); }
};

TEST_F(AnimatorMoves, AKeptMoveStaysWhereTheClipEndsAndAnUnkeptOneIsUndone) {
    animator->SetTrigger("Go");
    // One step enters the leap, four play its 0.5 s, the fourth of them also leaving it, and the
    // last is spent at rest.
    Step(6);  // into the leap, through its 0.5 s and out
    ASSERT_EQ(animator->currentStateName(), "rest");
    EXPECT_NEAR(at().x, 12.0f, 1e-5f);
    EXPECT_NEAR(at().y, 1.0f, 1e-5f) << "the 3 up of the unkept track is taken off again";
}

TEST_F(AnimatorMoves, TheNextMoveStartsFromWhereTheLastOneLeftOff) {
    for (int leap = 1; leap <= 3; ++leap) {
        animator->SetTrigger("Go");
        Step(6);
        ASSERT_EQ(animator->currentStateName(), "rest");
        // The last stretch of each leap is applied before the state is left, so nothing is lost:
        // 12, 14, 16.
        EXPECT_NEAR(at().x, 10.0f + 2.0f * leap, 1e-4f) << "after leap " << leap;
    }
}

TEST_F(AnimatorMoves, AMoveCutShortStaysWhereItWas) {
    animator->SetTrigger("Go");
    Step(3);  // 0.25 s into the leap
    // Halfway, the kept track has moved the hero by (1, 0.5) and the other has lifted it 3 more,
    // to y = 3.5. Play takes the 3 off at once, with no step needed.
    animator->Play("rest");
    EXPECT_NEAR(at().x, 11.0f, 1e-5f);
    EXPECT_NEAR(at().y, 0.5f, 1e-5f);
}

TEST_F(AnimatorMoves, ALoopingMoveCarriesOnLapAfterLap) {
    animator->Play("walk");
    Step(12);  // 1.5 s: three laps of a step of 1
    EXPECT_NEAR(at().x, 13.0f, 1e-4f);
    Step(3);   // 1.875 s
    world.Step(0.3f);  // a long frame across the end of a lap, to 2.175 s
    // 2.175 s is four laps and 0.175 s: 10 + 4 + 0.175 / 0.5 = 14.35. The rest of the fourth lap
    // and the start of the fifth both have to count in the one long frame.
    EXPECT_NEAR(at().x, 14.35f, 1e-4f);
    animator->SetTrigger("Go");
    Step();  // a last 0.125 s of walking, then the rest
    ASSERT_EQ(animator->currentStateName(), "rest");
    Step();
    // The last walking step brings the time to 2.3 s: 10 + 4 + 0.3 / 0.5 = 14.6. The further step
    // at rest must not change it.
    EXPECT_NEAR(at().x, 14.6f, 1e-4f) << "leaving the walk leaves the walker where it got to";
}

TEST_F(AnimatorMoves, GameCodeMovesAddToAKeptMove) {
    animator->SetTrigger("Go");
    Step(3);
    hero->transform.localPosition.x += 5;
    Step(3);
    EXPECT_NEAR(at().x, 17.0f, 1e-5f);
}

TEST_F(AnimatorMoves, RebindLeavesKeptMovesInPlace) {
    animator->SetTrigger("Go");
    Step(3);
    // Rebind cuts the leap off halfway: the kept (1, 0.5) remains and the 3 up goes.
    animator->Rebind();
    Step();
    EXPECT_NEAR(at().x, 11.0f, 1e-5f);
    EXPECT_NEAR(at().y, 0.5f, 1e-5f);
}

// talk plays the looping idle sprites, a lap of 0.25 s, so its last event falls on the very end of
// a lap, where the event at 0 of the next lap is due too. There are no transitions: within a run,
// states change only through Play.
const char* kEvents = R"({
  "sheet": "anim_test_sheet",
  "clips": {
    "talk": {"sprite": "idle", "events": [
      {"time": 0, "call": "Ping"},
      {"time": 0.125, "call": "TakeInt", "int": 7},
      {"time": 0.125, "call": "TakeFloat", "float": 0.5},
      {"time": 0.25, "call": "TakeString", "string": "end"}
    ]},
    "quiet": {"sprite": "hit", "events": [{"time": 0.1, "call": "Nobody"}]},
    "off": {"sprite": "hit", "events": [{"time": 0.1, "call": "SwitchOff"}, {"time": 0.2, "call": "Ping"}]},
    "switch": {"sprite": "hit", "events": [{"time": 0.1, "call": "GoQuiet"}, {"time": 0.1, "call": "Ping"}]}
  },
  "states": {"talk": "talk", "quiet": "quiet", "off": "off", "switch": "switch"},
  "default": "talk"
})";

TEST_F(AnimatorTest, ClipEventsCallOperationsByNameWithTheirArguments) {
    Use(kEvents);
    Step();  // enter (time 0) then 0.125 s
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "int 7", "float 0.500000"}));
    Step();  // 0.25 s: the end of the first lap; the event at 0 starts the second
    EXPECT_EQ(probe->calls.back(), "Ping");
    // The end of a lap comes before the start of the next, so "string end" is the fourth call and
    // the second Ping the fifth.
    EXPECT_EQ(probe->calls[3], "string end");
    EXPECT_EQ(probe->pings, 2);
    Step(2);  // one more lap: every event again
    EXPECT_EQ(probe->pings, 3);
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "int 7"), 2);
}

TEST_F(AnimatorTest, ALargeStepFiresEveryLapItCrosses) {
    Use(kEvents);
    Step();
    const int before = probe->pings;
    // From 0.125 to 0.425 s the clip crosses one lap's end, at 0.25 s, which gives one "string
    // end" and one Ping.
    world.Step(0.3f);  // longer than a lap of 0.25 s
    EXPECT_EQ(probe->pings, before + 1);
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "string end"), 1);
}

TEST_F(AnimatorTest, AnEventNobodyReceivesIsReportedOnce) {
    Use(kEvents);
    animator->Play("quiet");
    Step(3);
    int warnings = 0;
    for (const LogLine& line : Log::Captured())
        if (line.text.find("'Nobody'") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.text.find("anim/test.json"), std::string::npos);
            EXPECT_NE(line.text.find("clip 'quiet'"), std::string::npos);
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheObjectOffStopsTheClip) {
    Use(kEvents);
    // Called before any step, so talk's Ping at 0 is not reached. The first step then passes 0.1 s
    // and switches the hero off; the second would have reached the Ping at 0.2 s.
    animator->Play("off");
    Step(2);
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_EQ(probe->pings, 0) << "no event after the object was switched off";
    hero->SetActive(true);
    Step();
    EXPECT_EQ(animator->currentStateName(), "talk") << "switched on again, it starts from its default state";
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheStateEndsTheOldClipsEvents) {
    Use(kEvents);
    animator->Play("switch");
    // One step of 0.125 s passes both events, which share the time 0.1. GoQuiet is listed first
    // and calls Play while the events are still being worked through, so the Ping after it has to
    // be dropped.
    Step();
    EXPECT_EQ(animator->currentStateName(), "quiet");
    EXPECT_EQ(probe->pings, 0) << "the Ping of the clip that was left is not called";
}

TEST_F(AnimatorTest, ReadsControllersFromFilesAndRefusesUnknownOnesInScenes) {
    // The library is shared by the whole process, so this search root outlives the test.
    AnimationLibrary::Global().AddSearchRoot(PLATFORMER_FIXTURES "/anim");
    auto c = AnimationLibrary::Global().Get("fixture_blink");
    EXPECT_EQ(c->states.size(), 2u);

    SceneBuilder builder(world, world.scenes().templates(), "scenes/test.json", true);
    try {
        // The refusal has to say where the bad name stands, the scene file and the object, as well
        // as the name itself.
        builder.BuildObject(json::parse(R"({"name": "Bat", "components": [{"type": "Animator", "fields": {"controller": "no_such"}}]})"),
                            nullptr);
        FAIL() << "an unknown controller was accepted";
    } catch (const LoadError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("scenes/test.json"), std::string::npos) << m;
        EXPECT_NE(m.find("'Bat'"), std::string::npos) << m;
        EXPECT_NE(m.find("no_such"), std::string::npos) << m;
    }
}

struct BadController {
    const char* json;
    const char* expected;  // a piece of the message
};

void PrintTo(const BadController& c, std::ostream* os) { *os << c.expected; }

class ControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerErrors, NameTheFileAndThePlace) {
    // These tests do not use AnimatorTest, and without the registered sheet the cases would fail
    // over it instead of the fault they are about.
    RegisterTypes();
    try {
        Controller(GetParam().json);
        FAIL() << "accepted: " << GetParam().json;
    } catch (const LoadError& e) {
        const std::string m = e.what();
        // rfind from position 0 can only match at the start, so the message has to begin with the
        // file.
        EXPECT_EQ(m.rfind("anim/test.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
    }
}

// Tracks, keys, events, transitions and conditions are counted from 1 in the messages, so the
// first of a list is 1, not 0. A transition is also named by its states, as in "transition 1 (a ->
// c)".
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerErrors,
    ::testing::Values(
        BadController{R"({"states": {}})", "needs \"states\""},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "walk"}})", "state 'a': unknown clip 'walk'"},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle", "b": "run"}})", "\"default\""},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle"}, "default": "b"})", "no state named 'b'"},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "c", "when": []}]})", "transition 1 (a -> c): no state named 'c'"},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "b"}]})", "transition 1 (a -> b): needs conditions"},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "b", "when": [["Sped", "Greater", 1]]}]})",
                      "transition 1 (a -> b): condition 1: unknown parameter 'Sped'"},
        BadController{R"({"sheet": "anim_test_sheet", "parameters": {"G": "bool"}, "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "b", "when": [["G", "Greater", 1]]}]})", "use If or IfNot"},
        BadController{R"({"sheet": "anim_test_sheet", "parameters": {"S": "float"}, "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "b", "when": [["S", "Equals", 1]]}]})", "Equals and NotEqual compare integers"},
        BadController{R"({"sheet": "anim_test_sheet", "parameters": {"S": "double"}, "states": {"a": "idle"}})", "parameter 'S'"},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"sprite": "fly"}}, "states": {"a": "c"}})",
                      "clip 'c': sprite: sheet 'anim_test_sheet' has no clip 'fly'"},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"events": [{"time": 0.1, "call": "X", "int": 1, "float": 2}]}},
                         "states": {"a": "c"}})", "clip 'c': event 1: takes at most one"},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"tracks": [{"property": "active", "keys": [[0, true]]}]}},
                         "states": {"a": "c"}})", "clip 'c': track 1: an \"active\" track needs the \"target\""},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}},
                         "states": {"a": "c"}})", "clip 'c': track 1: key 1: the value must be an offset"},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"tracks": [{"property": "color", "keep": true, "keys": [[0, [1, 1, 1]]]}]}},
                         "states": {"a": "c"}})", "clip 'c': track 1: only a \"position\" track can keep"},
        BadController{R"({"sheet": "anim_test_sheet", "clips": {"c": {"tracks": [{"property": "position", "keep": 1, "keys": [[0, [0, 0]]]}]}},
                         "states": {"a": "c"}})", "clip 'c': track 1: \"keep\" must be true or false"},
        BadController{R"({"sheet": "no_such_sheet", "states": {"a": "idle"}})", "sprite sheet 'no_such_sheet'"},
        BadController{R"({"sheet": "anim_test_sheet", "states": {"a": "idle"}, "extra": 1})", "unknown key 'extra'"},
        BadController{R"({"sheet": "anim_test_sheet", "parameters": {"J": "trigger"}, "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "a", "to": "b", "when": [["J"]], "except": ["b"]}]})",
                      "transition 1 (a -> b): \"except\" belongs to transitions from \"any\""},
        BadController{R"({"sheet": "anim_test_sheet", "parameters": {"J": "trigger"}, "states": {"a": "idle", "b": "run"}, "default": "a",
                         "transitions": [{"from": "any", "to": "b", "when": [["J"]], "except": ["c"]}]})",
                      "transition 1 (any -> b): \"except\": no state named \"c\""}));

}  // namespace
