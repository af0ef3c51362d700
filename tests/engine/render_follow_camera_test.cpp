/*
 * Drives a follow camera frame by frame in a small World and checks where it ends up. The fixture
 * builds a camera rig and a target, and Run moves the target and then steps the world, so an
 * assertion reads the position left by the last step. Many tests zero damping or lookAhead so that
 * the expected position can be worked out exactly. Noise is judged as the distance between the
 * camera and the position the follow component tracked. The last part checks the noise function by
 * itself and compares Camera::Main with a plain search of the world after each of a chain of
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/level/TileLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Noise.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class FollowCameraTest : public ::testing::Test {
protected:
    // The aspect is left at its default. With a half height of 5.625 the expected width of 20
    // comes from 11.25 * 16 / 9.
    void SetUp() override {
        rig = world.CreateObject("Camera Rig");
        rig->transform.localPosition = {0, 0, -10};
        camera = rig->AddComponent<Camera>();
        camera->orthographicSize = 5.625f;  // the view is 20 x 11.25 units
        follow = rig->AddComponent<FollowCamera>();
        // Zeroed so that expected positions are the target's own, whatever offset the component
        // starts with.
        follow->offset = {0, 0};
        target = world.CreateObject("Hero");
    }
    Vec2 CameraAt() const { return rig->transform.position().xy(); }
    // Moves the target before stepping, so the camera sees this frame's position when it updates.
    // Without a velocity it just lets time pass. Run(180, {6, 0}) is three seconds and 18 units.
    void Run(int frames, Vec2 velocity = {}) {
        for (int i = 0; i < frames; ++i) {
            target->transform.localPosition += Vec3(velocity * kFrame);
            world.Step(kFrame);
        }
    }

    // The pointers below are borrowed from the world, and nothing here deletes them. Each test
    // gets a fresh fixture, so no object carries over.
    World world;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    GameObject* target = nullptr;
};

TEST_F(FollowCameraTest, StartsOnItsTargetAndKeepsItsDepth) {
    target->transform.localPosition = {3, 2, 0};
    follow->follow = target;
    // The offset is added to the target: 2 + 1 puts the camera at y 3. Damping keeps its default
    // here, so arriving exactly after one frame shows that the first frame snaps instead of easing
    // in from the origin.
    follow->offset = {0, 1};
    Run(1);
    EXPECT_FLOAT_EQ(CameraAt().x, 3);
    EXPECT_FLOAT_EQ(CameraAt().y, 3);
    EXPECT_FLOAT_EQ(rig->transform.position().z, -10);
}

TEST_F(FollowCameraTest, LagsBehindAMoveAndCatchesUpWithDamping) {
    follow->follow = target;
    follow->lookAhead = 0;
    // Uses up the snap of the first frame while the target is at the origin, so the move that
    // follows is damped.
    Run(1);
    target->transform.localPosition = {2, 0, 0};  // a step (not a teleport)
    Run(1);
    EXPECT_GT(CameraAt().x, 0);
    EXPECT_LT(CameraAt().x, 1) << "one frame closes only a little of the gap";
    Run(120);
    EXPECT_NEAR(CameraAt().x, 2, 0.01f);
}

TEST_F(FollowCameraTest, LooksAheadInTheDirectionOfMotion) {
    follow->follow = target;
    // Without damping there is no lag, so camera minus target is the lead alone.
    follow->damping = {0, 0};
    follow->lookAhead = 1.5f;
    Run(1);
    // Three seconds at 6 units a second, from x 0 to 18. The lead has to have built up to more
    // than 1 of its 1.5 units by then.
    Run(180, {6, 0});  // running right
    const float lead = CameraAt().x - target->transform.position().x;
    EXPECT_GT(lead, 1.0f);
    EXPECT_LE(lead, 1.5f + 1e-4f) << "never more than lookAhead";
    // The target returns from 18 to 0, and the lead has to swing across to the other side, not
    // merely shrink.
    Run(180, {-6, 0});  // and back left
    EXPECT_LT(CameraAt().x - target->transform.position().x, -1.0f);
    Run(180);  // standing still: the lead settles away
    EXPECT_NEAR(CameraAt().x, target->transform.position().x, 0.05f);
}

TEST_F(FollowCameraTest, ATeleportedTargetGivesNoLead) {
    follow->follow = target;
    follow->damping = {0, 0};
    Run(1);
    // Read as motion, 40 units in one frame would be 2400 units a second. lookAhead keeps its
    // default here, so a lead taken from the jump would show as an offset from 40.
    target->transform.localPosition = {40, 0, 0};  // back to a checkpoint, say
    Run(1);
    EXPECT_NEAR(CameraAt().x, 40, 1e-4f);
}

TEST_F(FollowCameraTest, StaysInsideItsBoundsAndCentresASmallLevel) {
    follow->follow = target;
    follow->damping = {0, 0};
    follow->lookAhead = 0;
    // The arguments are the lower left and upper right corners. Half the view is 10 x 5.625, so
    // the camera's centre may lie from 10 to 40 in x and from 5.625 to 14.375 in y.
    follow->SetBounds({0, 0}, {50, 20});
    target->transform.localPosition = {-5, -5, 0};
    Run(2);
    EXPECT_FLOAT_EQ(CameraAt().x, 10) << "half the view's width from the left edge";
    EXPECT_FLOAT_EQ(CameraAt().y, 5.625f);
    target->transform.localPosition = {60, 30, 0};
    Run(2);
    EXPECT_FLOAT_EQ(CameraAt().x, 40);
    EXPECT_FLOAT_EQ(CameraAt().y, 20 - 5.625f);
    // At 12 x 8 against a view of 20 x 11.25, no centre keeps both edges out of sight on either
    // axis, so the middle of the level, 6 and 4, is expected.
    follow->SetBounds({0, 0}, {12, 8});  // smaller than the view
    Run(2);
    EXPECT_FLOAT_EQ(CameraAt().x, 6);
    EXPECT_FLOAT_EQ(CameraAt().y, 4);
}

// The level's edges hold at every screen shape: the camera keeps half of the view it really shows from
// each edge, and a level narrower than a wide view is centred.
struct ShapeBoundsCase {
    const char* name;
    float aspect;
    Vec2 half;  // half the view: the height kept on wide screens, the width on narrow ones
};

// Joins the camera fixture to a test parameter, so the same check runs once for each screen shape
// on a freshly built rig.
class FollowCameraShapes : public FollowCameraTest, public ::testing::WithParamInterface<ShapeBoundsCase> {};

TEST_P(FollowCameraShapes, KeepsTheViewInsideTheLevel) {
    const ShapeBoundsCase& c = GetParam();
    // The shape is set before the bounds, and the half extents are checked first, because the
    // expected limits below are all built from them.
    camera->SetAspect(c.aspect);
    EXPECT_NEAR(camera->HalfExtents().x, c.half.x, 1e-3f);
    EXPECT_NEAR(camera->HalfExtents().y, c.half.y, 1e-3f);
    follow->follow = target;
    follow->damping = {0, 0};
    follow->SetBounds({0, 0}, {80, 30});
    target->transform.localPosition = {-5, -5, 0};
    Run(2);
    EXPECT_NEAR(CameraAt().x, c.half.x, 1e-3f) << "the left edge on the screen's left";
    EXPECT_NEAR(CameraAt().y, c.half.y, 1e-3f);
    // Running right into the far edge: the lead never shows what lies past it.
    target->transform.localPosition = {70, 29, 0};
    Run(1);
    // Two seconds at 6 units a second take the target from 70 to 82, past the edge at 80.
    // lookAhead keeps its default, so target and lead both push against the limit. At 16:9 the
    // camera has to stop at 80 - 10 = 70.
    Run(120, {6, 0});
    EXPECT_NEAR(CameraAt().x, 80 - c.half.x, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 30 - c.half.y, 1e-3f);
    // At 16:9 the room is 2 * 10 - 2 = 18 wide under a view of 20, so its middle is 9, which is
    // half.x - 1. The same sum holds for the other shapes.
    follow->SetBounds({0, 0}, {2 * c.half.x - 2, 8});  // a room a little narrower than the view
    Run(2);
    EXPECT_NEAR(CameraAt().x, c.half.x - 1, 1e-3f);
}

// Wide shapes keep the half height of 5.625 and take their width from the aspect: 5.625 * 20 / 9 =
// 12.5. At 4:3 the half width stays 10 and the height grows to 10 / (4 / 3) = 7.5. An aspect of 4
// would give a half width of 22.5, but the 64:27 value is expected, so the view stops widening
// there.
INSTANTIATE_TEST_SUITE_P(Screens, FollowCameraShapes,
                         ::testing::Values(ShapeBoundsCase{"Hd16x9", 16.0f / 9, {10, 5.625f}},
                                           ShapeBoundsCase{"Phone20x9", 20.0f / 9, {12.5f, 5.625f}},
                                           ShapeBoundsCase{"Wide21x9", 64.0f / 27, {13.3333f, 5.625f}},
                                           ShapeBoundsCase{"Tablet4x3", 4.0f / 3, {10, 7.5f}},
                                           ShapeBoundsCase{"BeyondTheWidest", 4.0f, {13.3333f, 5.625f}}),
                         [](const ::testing::TestParamInfo<ShapeBoundsCase>& shape) { return std::string(shape.param.name); });

TEST_F(FollowCameraTest, TakesItsBoundsFromTheLevelsTileLayers) {
    // SetBounds is not called, so the limits have to come from this layer. The origin is its top
    // left corner and rows go down from it. With the target far to the lower left, the camera
    // stops at -10 + 10 = 0 and -5 + 5.625 = 0.625.
    auto* layer = world.CreateObject("Ground")->AddComponent<TileLayer>();
    layer->width = 100;
    layer->height = 30;
    layer->origin = {-10, 25};  // spans x -10..90, y -5..25
    follow->follow = target;
    follow->damping = {0, 0};
    target->transform.localPosition = {-50, -50, 0};
    Run(2);
    EXPECT_FLOAT_EQ(CameraAt().x, 0);
    EXPECT_FLOAT_EQ(CameraAt().y, -5 + 5.625f);
}

TEST_F(FollowCameraTest, FollowsTheFirstObjectWithItsTagWhenItHasNoTarget) {
    follow->followTag = "Player";
    follow->damping = {0, 0};
    // A frame that finds no tagged object must not end the search: the player made below is still
    // picked up on the next one.
    Run(1);
    EXPECT_FALSE(follow->follow) << "nobody is tagged yet";
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    player->transform.localPosition = {9, 4, 0};
    Run(1);
    EXPECT_EQ(follow->follow.get(), player);
    EXPECT_FLOAT_EQ(CameraAt().x, 9);
    // The tagged player is still in the world, so this also shows that the tag search does not
    // take the camera back.
    follow->Follow(target);  // a target given by code wins
    Run(1);
    EXPECT_EQ(follow->follow.get(), target);
}

TEST_F(FollowCameraTest, WithoutATargetItStaysWhereItIsPut) {
    rig->transform.localPosition = {7, 1, -10};
    Run(3);
    EXPECT_FLOAT_EQ(CameraAt().x, 7);
    // Moved a second time after some frames have run, to show that the component does not write
    // back a position it remembered.
    rig->transform.localPosition = {8, 1, -10};
    Run(1);
    EXPECT_FLOAT_EQ(CameraAt().x, 8);
}

// Makes the follow exact, with neither damping nor lead, so that whatever separates the camera
// from trackedPosition() comes from the noise.
class CameraNoiseTest : public FollowCameraTest {
protected:
    void SetUp() override {
        FollowCameraTest::SetUp();
        noise = rig->AddComponent<CameraNoise>();
        follow->follow = target;
        follow->damping = {0, 0};
        follow->lookAhead = 0;
    }
    CameraNoise* noise = nullptr;
};

TEST_F(CameraNoiseTest, GainZeroKeepsTheCameraStill) {
    noise->amplitudeGain = 0;
    noise->frequencyGain = 3;
    for (int i = 0; i < 30; ++i) {
        Run(1);
        // Compared exactly, without a tolerance: at gain zero the noise has to add nothing,
        // however high the frequency gain is.
        EXPECT_EQ(CameraAt(), follow->trackedPosition());
    }
}

TEST_F(CameraNoiseTest, AmplitudeGainSizesASmoothShake) {
    // Amplitude times gain is the reach of the shake: 0.05 * 8 = 0.4 units. The checks below allow
    // 1% above that, 0.404, and want a peak of more than 0.12 within two seconds.
    noise->amplitude = 0.05f;
    noise->amplitudeGain = 8;
    noise->frequencyGain = 3;
    float largest = 0, largestStep = 0;
    Vec2 previous = CameraAt();
    Run(1);
    for (int i = 0; i < 120; ++i) {
        Run(1);
        const Vec2 off = CameraAt() - follow->trackedPosition();
        largest = std::max({largest, std::fabs(off.x), std::fabs(off.y)});
        largestStep = std::max(largestStep, Vec2::Distance(CameraAt(), previous));
        previous = CameraAt();
        EXPECT_LE(std::fabs(off.x), 0.05f * 8 * 1.01f);
    }
    EXPECT_GT(largest, 0.05f * 8 * 0.3f) << "the shake is visible";
    // Coherent noise moves a little each frame; white jitter would jump across its whole range.
    EXPECT_LT(largestStep, largest * 0.6f);
}

TEST_F(CameraNoiseTest, FrequencyGainSetsHowFastItShakes) {
    noise->amplitudeGain = 1;
    // Counts how often the x offset changes sign in ten seconds of frames, as a measure of
    // frequency. It calls Advance directly, so the world and the follow camera play no part.
    // Advance(0) gives a starting value without letting time pass.
    auto crossings = [&](float gain) {
        noise->frequencyGain = gain;
        int count = 0;
        float last = noise->Advance(0).x;
        for (int i = 0; i < 600; ++i) {
            const float x = noise->Advance(kFrame).x;
            if ((x > 0) != (last > 0)) ++count;
            last = x;
        }
        return count;
    };
    const int slow = crossings(1);
    const int fast = crossings(4);
    // Four times the frequency gain should give roughly four times the crossings. Noise crosses
    // zero unevenly, so just more than double is asked for.
    EXPECT_GT(fast, slow * 2);
}

TEST(GradientNoise, IsContinuousBoundedAndRepeatsItsPeriod) {
    float previous = GradientNoise1D(0, 7);
    EXPECT_FLOAT_EQ(previous, 0) << "zero on the lattice";
    // Samples 0.01 apart, up to 39.99. A change below 0.05 per sample limits the slope to about 5,
    // so a jump at a lattice point would be caught.
    for (int i = 1; i < 4000; ++i) {
        const float x = i * 0.01f;
        const float v = GradientNoise1D(x, 7);
        EXPECT_LE(std::fabs(v), 1.0f);
        EXPECT_LT(std::fabs(v - previous), 0.05f) << "at " << x;
        previous = v;
    }
    // The tolerance covers the precision a float loses when the period is added to 3.3.
    EXPECT_NEAR(GradientNoise1D(3.3f, 7), GradientNoise1D(3.3f + kNoisePeriod, 7), 1e-3f);
    EXPECT_NE(GradientNoise1D(3.3f, 7), GradientNoise1D(3.3f, 8)) << "seeds give other noise";
}

// The main camera as a search of the whole world finds it: what Camera::Main must always agree with.
Camera* MainBySearch(const World& world) {
    // Holds the first enabled camera as a fallback while the loop goes on, because a tagged one
    // further along still wins. It relies on the list being in creation order, and active state is
    // not tested here by itself.
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

TEST(MainCamera, IsTheTaggedOneElseTheFirstInCreationOrderOfTheActiveEnabledOnes) {
    World world, elsewhere;
    // A tagged camera in a second world, which must not turn up in the answers for the first.
    elsewhere.CreateObject("Elsewhere")->AddComponent<Camera>()->gameObject()->tag = "MainCamera";
    const auto cameraOn = [&](const char* name, bool active, const char* tag = "Untagged") {
        GameObject* o = world.CreateObject(name);
        o->tag = tag;
        o->SetActive(active);  // an inactive object's camera wakes only once it is shown
        o->AddComponent<Camera>();
        return o;
    };
    GameObject* early = cameraOn("Early", false);
    GameObject* plain = cameraOn("Plain", true);
    GameObject* tagged = cameraOn("Tagged", false, "MainCamera");
    GameObject* holder = world.CreateObject("Holder");
    GameObject* built = nullptr;
    // The steps share one world and each starts from what the one before left, so their order
    // matters and a new one has to fit the state at its place.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;  // null: none
    };
    // Early is created first but shown later, which tells creation order from waking order.
    // Destroying it has to change the answer at once, before the world steps. With Plain's camera
    // gone too and Tagged switched off, no camera is left and null is expected.
    const Step steps[] = {
        {"one shown", [] {}, "Plain"},
        {"one made earlier shown later comes first", [&] { early->SetActive(true); }, "Early"},
        {"a tagged one wins", [&] { tagged->SetActive(true); }, "Tagged"},
        {"the tagged one switched off", [&] { tagged->GetComponent<Camera>()->SetEnabled(false); }, "Early"},
        {"the first under a hidden parent", [&] { early->transform.SetParent(&holder->transform); holder->SetActive(false); }, "Plain"},
        {"the first back", [&] { holder->SetActive(true); }, "Early"},
        {"the first being destroyed", [&] { Component::Destroy(early); }, "Plain"},
        {"a frame later", [&] { world.Step(kFrame); }, "Plain"},
        {"its camera alone destroyed", [&] { Component::Destroy(plain->GetComponent<Camera>()); world.Step(kFrame); }, nullptr},
        {"the tagged one on again", [&] { tagged->GetComponent<Camera>()->SetEnabled(true); }, "Tagged"},
        {"a tagged one built in a batch", [&] {
             // Inside the batch the new camera exists but is not awake yet, and Main has to agree
             // with the search even then. After EndBatch Tagged still wins, because it was created
             // before Built.
             world.BeginBatch();
             built = world.CreateObject("Built");
             built->tag = "MainCamera";
             built->AddComponent<Camera>();
             EXPECT_EQ(Camera::Main(world), MainBySearch(world)) << "before it is woken";
             world.EndBatch();
         }, "Tagged"},
        {"the earlier tagged one hidden", [&] { tagged->SetActive(false); }, "Built"},
    };
    for (const Step& step : steps) {
        step.change();
        Camera* main = Camera::Main(world);
        // Compared with both the search and a written name, so a mistake shared by the two lookups
        // would still show.
        EXPECT_EQ(main, MainBySearch(world)) << step.what;
        EXPECT_EQ(main ? main->gameObject()->name : "none", step.expected ? step.expected : "none") << step.what;
    }
}

}  // namespace
