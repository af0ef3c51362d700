/*
 * Starts shakes through the static CameraShake::Shake, steps a small world in frames of 1/64 s and
 * reads the outcome from the gains on the camera's CameraNoise. The amplitude, frequency and time
 * left belong to the class and not to a component, so they outlive a world; the tests therefore
 * reset them, and one test relies on them carrying over. A frame that begins with time left
 * applies the gains, and the first one that begins with none sets the amplitude to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/FollowCamera.h"
#include "game/level/CameraShake.h"

using engine::CameraNoise;
using engine::FollowCamera;
using game::CameraShake;

namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary: time left adds up without rounding

// The class-wide gains as the program starts, before any test or shake changes them.
const float kStartAmplitude = CameraShake::ShakeAmplitude;
// Copied during program start-up because SetUp overwrites the class values before each test body
// runs.
const float kStartFrequency = CameraShake::ShakeFrequency;
const float kStartTimeLeft = CameraShake::ShakeElapsedTime;

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraShake::ShakeAmplitude = 8;
        CameraShake::ShakeFrequency = 3;
        CameraShake::ShakeElapsedTime = 0;
        engine::Log::ClearCapture();
        rig = world.CreateObject("Camera");
        rig->AddComponent<engine::Camera>();
        camera = rig->AddComponent<FollowCamera>();
        noise = rig->AddComponent<CameraNoise>();
        shake = world.CreateObject("Shake")->AddComponent<CameraShake>();
        // Has to be set before the first step, since Start looks for the noise channel through
        // this camera.
        shake->VirtualCamera = camera;
        world.Step(kFrame);  // Start finds the noise channel
    }
    // The time left is static, so a shake still running here would go on in the next world that
    // steps a CameraShake.
    void TearDown() override { CameraShake::ShakeElapsedTime = 0; }
    // Frames until the camera falls still, at most `limit`.
    int FramesShaking(int limit = 500) {
        // Counts the frames that leave the amplitude above 0. The frame that silences it breaks
        // out before the increment and is not counted, and a shake that never ends returns
        // `limit`.
        int frames = 0;
        for (; frames < limit; ++frames) {
            world.Step(kFrame);
            if (noise->amplitudeGain == 0) break;
        }
        return frames;
    }

    engine::World world;
    engine::GameObject* rig = nullptr;
    FollowCamera* camera = nullptr;
    CameraNoise* noise = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, StartsWithTheClassWideDefaultsAndFindsTheNoiseChannel) {
    EXPECT_EQ(kStartAmplitude, 8);
    EXPECT_EQ(kStartFrequency, 3);
    EXPECT_EQ(kStartTimeLeft, 0);
    EXPECT_EQ(shake->virtualCameraNoise.get(), noise);
    EXPECT_EQ(noise->amplitudeGain, 0) << "idle: no shake";
}

TEST_F(CameraShakeTest, AppliesTheGainsOnEveryFrameThatBeginsWithTimeLeft) {
    CameraShake::Shake(0.05f, 2, 1.5f);
    // Uses up the first of four shaking frames, the one that begins with the whole 0.05 s, so
    // FramesShaking below finds three more.
    world.Step(kFrame);
    EXPECT_EQ(noise->amplitudeGain, 2);
    EXPECT_EQ(noise->frequencyGain, 1.5f);
    // 0.05 s at 1/64 s a frame: 0.034, 0.019 and 0.003 s are left at the starts of the next three frames.
    EXPECT_EQ(FramesShaking(), 3);
    EXPECT_EQ(CameraShake::ShakeElapsedTime, 0);
    EXPECT_EQ(noise->frequencyGain, 1.5f) << "the frequency gain is left as it was";
}

TEST_F(CameraShakeTest, ARequestOfNoDurationIsSilencedOnTheNextFrame) {
    for (float duration : {0.0f, -1.0f}) {
        // The idle gain is already 0, so without this value the check below would pass even if the
        // frame wrote nothing.
        noise->amplitudeGain = 5;  // as if a shake were running
        CameraShake::Shake(duration, 7, 3.5f);
        world.Step(kFrame);
        EXPECT_EQ(noise->amplitudeGain, 0) << duration;
        // A request of -1 s must also end at exactly 0, not stay negative.
        EXPECT_EQ(CameraShake::ShakeElapsedTime, 0) << duration;
    }
}

TEST_F(CameraShakeTest, TheLaterOfTwoRequestsInAFrameWinsInFull) {
    CameraShake::Shake(1.5f, 8, 4);
    CameraShake::Shake(0.1f, 3, 2);
    // Adding the requests would give 1.6 s and keeping the longer one 1.5 s; only replacing gives
    // 0.1 s. The exact comparison holds because Shake stores the value as it is.
    EXPECT_EQ(CameraShake::ShakeElapsedTime, 0.1f);
    EXPECT_EQ(CameraShake::ShakeAmplitude, 3);
    EXPECT_EQ(CameraShake::ShakeFrequency, 2);
    world.Step(kFrame);
    EXPECT_EQ(noise->amplitudeGain, 3);
    EXPECT_EQ(noise->frequencyGain, 2);
}

TEST_F(CameraShakeTest, AShortShakeAfterALongOneEndsAfterTheShortOne) {
    CameraShake::Shake(1.5f, 8, 4);
    // Ten frames use 10/64 s of the 96 frames that 1.5 s lasts, so 86 would remain if the long
    // request survived the short one.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(noise->amplitudeGain, 8);
    CameraShake::Shake(0.05f, 2, 1);
    EXPECT_EQ(FramesShaking(), 4);  // as a fresh 0.05 s shake: the 1.5 s request is gone
    EXPECT_EQ(noise->amplitudeGain, 0);
}

TEST_F(CameraShakeTest, TheCameraMovesOnlyWhileAShakeRuns) {
    CameraShake::Shake(0.5f, 8, 3);
    // Keeps the largest distance over 20 of the shake's 32 frames, because the noise may bring the
    // camera close to its tracked position on any single frame.
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        moved = std::max(moved, engine::Vec2::Distance(rig->transform.position().xy(), camera->trackedPosition()));
    }
    EXPECT_GT(moved, 0.01f);
    FramesShaking();
    // FramesShaking stops right after the frame that cleared the gain. One more step gives the
    // camera a whole frame that begins with the gain at 0, so the positions can be compared
    // exactly.
    world.Step(kFrame);
    EXPECT_EQ(rig->transform.position().xy(), camera->trackedPosition());
}

TEST_F(CameraShakeTest, TimeLeftCarriesOverToTheNextScenesCamera) {
    CameraShake::Shake(1, 6, 2);
    world.Step(kFrame);
    // A second world with its own camera, in which no shake is requested. Its gain of 6 can only
    // come from the 63/64 s still left in the class.
    engine::World next;
    auto* rig2 = next.CreateObject("Camera");
    rig2->AddComponent<FollowCamera>();
    auto* noise2 = rig2->AddComponent<CameraNoise>();
    auto* shake2 = next.CreateObject("Shake")->AddComponent<CameraShake>();
    shake2->VirtualCamera = rig2->GetComponent<FollowCamera>();
    next.Step(kFrame);
    EXPECT_EQ(noise2->amplitudeGain, 6);
}

// Each flag tells whether that part is present; the other part is left out of the scene.
struct MissingCase {
    const char* name;
    bool camera;
    bool noise;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class CameraShakeWithout : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CameraShakeWithout, AcceptsRequestsAndShakesNothing) {
    // This suite does not derive from CameraShakeTest, so it clears the shared time left itself,
    // here and again at its end.
    CameraShake::ShakeElapsedTime = 0;
    engine::Log::ClearCapture();
    engine::World world;
    auto* rig = world.CreateObject("Camera");
    auto* follow = rig->AddComponent<FollowCamera>();
    CameraNoise* noise = GetParam().noise ? rig->AddComponent<CameraNoise>() : nullptr;
    auto* shake = world.CreateObject("Shake")->AddComponent<CameraShake>();
    if (GetParam().camera) shake->VirtualCamera = follow;
    world.Step(kFrame);
    CameraShake::Shake(0.3f, 3, 3);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    if (noise) {
        EXPECT_EQ(noise->amplitudeGain, 0);
    }
    EXPECT_EQ(rig->transform.position().xy(), follow->trackedPosition());
    // Exact equality shows that none of the six frames took time off: the countdown does not run
    // when either part is missing.
    EXPECT_EQ(CameraShake::ShakeElapsedTime, 0.3f) << "nobody uses the time up";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
    CameraShake::ShakeElapsedTime = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraShakeWithout,
                         ::testing::Values(MissingCase{"no follow camera set", false, true},
                                           MissingCase{"a camera without a noise channel", true, false}));

}  // namespace
