/*
 * Checks that playback state behaves the same whether sound goes to an OpenAL device, to a silent
 * one or nowhere at all. A device registers itself as the current one while it lives, so each test
 * keeps its devices in a local scope and leaves none behind. Sources are driven through play, stop
 * and device pause, and their reported time is compared across short sleeps. Those comparisons
 * leave wide margins because sleeps and audio output are not exact.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/OutputFixture.h"

namespace engine {
namespace {

using audio_test::Output;
using audio_test::Sleep;
using audio_test::Tone;
using audio_test::WaitUntil;

TEST(AudioDevice, DeviceThatCannotOpenRunsSilentWithOneWarning) {
    Log::ClearCapture();
    AudioDevice device(AudioDevice::Options{.deviceName = "Speaker That Is Not There", .silent = false});
    EXPECT_TRUE(device.IsSilent());
    // A device that failed to open still becomes the current one; what it lacks is a live context.
    EXPECT_EQ(AudioDevice::Current(), &device);
    EXPECT_FALSE(AudioDevice::HasLiveContext());
    EXPECT_EQ(device.Name(), "");
    ASSERT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("\"Speaker That Is Not There\""));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    // Everything else goes on without sound, and says nothing more.
    AudioSource source;
    // Playing is tracked apart from OpenAL, so the source reports that it plays while its voice id
    // stays 0.
    source.SetClip(Tone(1.0f));
    source.SetVolume(0.7f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.VoiceId(), 0u);
    device.SetPaused(true);
    device.SetPaused(false);
    source.Stop();
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// Silence that was asked for is a normal state, so unlike a failed open it logs nothing.
TEST(AudioDevice, SilentOnPurposeIsNoWarning) {
    Log::ClearCapture();
    AudioDevice device(AudioDevice::Options{.deviceName = {}, .silent = true});
    EXPECT_TRUE(device.IsSilent());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// The test runner sets ALSOFT_DRIVERS=null: a working device that outputs nothing, or at worst silence.
TEST(AudioDevice, NullDriverOpensCleanly) {
    Log::ClearCapture();
    AudioDevice device;
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    // Falling back to silence is accepted where OpenAL can't open, but it must cost exactly one
    // warning.
    EXPECT_EQ(Log::Count(LogLevel::Warning), device.IsSilent() ? 1 : 0);
    if (!device.IsSilent()) {
        EXPECT_FALSE(device.Name().empty());
        EXPECT_TRUE(AudioDevice::HasLiveContext());
    }
}

TEST(AudioDevice, OnlyOneDeviceAtATime) {
    AudioDevice first(AudioDevice::Options{.deviceName = {}, .silent = true});
    AudioSource source;
    source.SetClip(Tone(1.0f));
    source.Play();
    // Cleared after the setup so that the count below covers just the second device.
    Log::ClearCapture();
    {
        AudioDevice second;
        EXPECT_TRUE(second.IsSilent());
        EXPECT_EQ(Log::Count(LogLevel::Error), 1);
        EXPECT_EQ(AudioDevice::Current(), &first);
        second.SetPaused(true);  // not the open device: does nothing
        EXPECT_FALSE(second.IsPaused());
    }
    // Destroying the refused device must not unregister the first one or disturb what plays on it.
    EXPECT_EQ(AudioDevice::Current(), &first);
    EXPECT_FALSE(first.IsPaused());
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioDevice, WithNoDeviceSourcesKeepTimeByTheClock) {
    // Holds when earlier tests have destroyed their devices; a leftover one would make this test
    // measure the wrong thing.
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    AudioSource source;
    source.SetClip(Tone(0.05f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // With no voice to report the end, the source must notice by itself that the 0.05 seconds have
    // passed.
    EXPECT_TRUE(WaitUntil([&] { return !source.IsPlaying(); }));
}

TEST(AudioDevice, ClosingTheDeviceCarriesPlaybackOnByTheClock) {
    AudioSource source;
    // The lambda bounds the device's life while the source outlives it. The time is read before
    // the device is destroyed, as a return value is computed before locals go away. A negative
    // result means no device, because GTEST_SKIP returns without a value and can't be used in
    // here.
    const float reached = [&] {
        AudioDevice device;
        if (device.IsSilent()) return -1.0f;
        source.SetClip(Tone(2.0f));
        source.SetLoop(true);
        source.Play();
        Sleep(0.1);
        EXPECT_NE(source.VoiceId(), 0u);
        return source.Time();
    }();
    if (reached < 0) GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    // Voice and buffer belonged to the closed device, so both ids fall back to 0 while the source
    // goes on playing.
    EXPECT_EQ(source.VoiceId(), 0u);
    EXPECT_EQ(source.Clip()->BufferId(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    // About 0.1 seconds of a 2 second loop have passed, far from the wrap, so time can't have gone
    // backwards.
    EXPECT_GE(source.Time(), reached);
    EXPECT_FALSE(Log::Contains("(OpenAL:"));
}

class DevicePause : public audio_test::OutputTest {};

// Covers four states a source can be in when the pause begins. Resuming must not start the ones
// that were idle, stopped or already at their end.
TEST_P(DevicePause, ResumesExactlyTheSourcesThatWerePlaying) {
    const auto clip = Tone(2.0f);
    AudioSource looping, neverPlayed, stopped, finished;
    for (AudioSource* s : {&looping, &neverPlayed, &stopped, &finished}) s->SetClip(clip);
    looping.SetLoop(true);
    looping.Play();
    stopped.Play();
    stopped.Stop();
    // Replaces the shared 2 second clip with a very short one, so this source ends by itself
    // before the pause.
    finished.SetClip(Tone(0.02f));
    finished.Play();
    ASSERT_TRUE(WaitUntil([&] { return !finished.IsPlaying(); }));
    Sleep(0.05);

    Device().SetPaused(true);
    EXPECT_TRUE(Device().IsPaused());
    EXPECT_TRUE(looping.IsPlaying());  // held, not ended
    const float heldAt = looping.Time();
    Sleep(0.15);
    // 0.15 seconds pass during the hold, yet the time may differ by a millisecond at most.
    EXPECT_NEAR(looping.Time(), heldAt, 1e-3f) << "a held source does not move on";

    Device().SetPaused(false);
    EXPECT_FALSE(Device().IsPaused());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FALSE(neverPlayed.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(finished.IsPlaying());
    Sleep(0.15);
    // Asks for 0.05 of the 0.15 seconds slept, leaving room for a slow restart.
    EXPECT_GT(looping.Time(), heldAt + 0.05f);
}

// Pause is a flag, not a counter: two pauses followed by one resume leave the device running.
TEST_P(DevicePause, PausingTwiceNeedsOneResume) {
    AudioSource source;
    source.SetClip(Tone(2.0f));
    source.Play();
    Device().SetPaused(true);
    Device().SetPaused(true);
    Device().SetPaused(false);
    const float resumedAt = source.Time();
    Sleep(0.15);
    EXPECT_GT(source.Time(), resumedAt + 0.05f);
}

TEST_P(DevicePause, PlayDuringThePauseStartsAtTheResume) {
    AudioSource source;
    source.SetClip(Tone(2.0f));
    Device().SetPaused(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Sleep(0.1);
    // Exactly zero after 0.1 seconds: the source counts as playing but its clock has not started.
    EXPECT_EQ(source.Time(), 0.0f);
    Device().SetPaused(false);
    Sleep(0.15);
    EXPECT_GT(source.Time(), 0.05f);
}

// Stop during a pause must also drop the source from what the resume restarts.
TEST_P(DevicePause, StoppedDuringThePauseStaysStopped) {
    AudioSource source;
    source.SetClip(Tone(2.0f));
    source.Play();
    Device().SetPaused(true);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    Device().SetPaused(false);
    EXPECT_FALSE(source.IsPlaying());
}

// Runs every pause test twice, so the OpenAL path and the clock path must give the same results.
INSTANTIATE_TEST_SUITE_P(Audio, DevicePause, ::testing::Values(Output::NullDriver, Output::Silent),
                         audio_test::OutputName);

}  // namespace
}  // namespace engine
