/*
 * Checks sources in three ways: plain state and ranges with no device open, playback over real
 * time, and the values read back from the OpenAL voice itself. The playback tests run twice
 * through the fixture, once on the null driver and once silent, with the same expectations apart
 * from whether a voice exists. The fixture opens the device before the test body and closes it
 * afterwards, so a source local to the body is gone before its device. Sleeps and clip lengths are
 * paired so that a position or an end can be told apart from the alternative.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/OutputFixture.h"

namespace engine {
namespace {

using audio_test::Output;
using audio_test::Sleep;
using audio_test::Tone;
using audio_test::WaitUntil;

TEST(AudioSource, StartsStoppedAtFullVolumeAndNormalPitch) {
    AudioSource source;
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), 1.0f);
    EXPECT_FALSE(source.Loop());
    EXPECT_EQ(source.Group(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();  // no clip: nothing to play
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, VolumeAndPitchStayInTheirRanges) {
    AudioSource source;
    struct Case {
        float set, volume, pitch;
    };
    // One value goes to both setters because their ranges differ: 1.5 is cut to 1 as a volume but
    // kept as a pitch, and 40 is cut to 1 and to kMaxPitch.
    for (Case c : {Case{0.25f, 0.25f, 0.25f}, Case{1.5f, 1.0f, 1.5f}, Case{-0.5f, 0.0f, 0.0f},
                   Case{40.0f, 1.0f, AudioSource::kMaxPitch}}) {
        source.SetVolume(c.set);
        source.SetPitch(c.set);
        EXPECT_EQ(source.Volume(), c.volume) << "set " << c.set;
        EXPECT_EQ(source.Pitch(), c.pitch) << "set " << c.set;
    }
    source.SetVolume(0.5f);
    source.SetPitch(1.3f);
    // Clearing here makes the 2 below count only the warnings from the two refused values. A
    // non-finite value is not clamped: the earlier 0.5 and 1.3 must survive.
    Log::ClearCapture();
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    source.SetPitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(source.Volume(), 0.5f);
    EXPECT_EQ(source.Pitch(), 1.3f);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
}

class SourcePlayback : public audio_test::OutputTest {};

TEST_P(SourcePlayback, UsesAVoiceExactlyWhenTheDeviceIsLive) {
    AudioSource source;
    source.SetClip(Tone(0.5f));
    source.Play();
    // An id of 0 means no voice, so the equality checks both ways: the null driver must give one
    // and the silent run must not.
    EXPECT_EQ(source.VoiceId() != 0, Live());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_P(SourcePlayback, ShortClipPlaysToItsEnd) {
    AudioSource source;
    source.SetClip(Tone(0.05f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !source.IsPlaying(); }));
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_P(SourcePlayback, LoopingClipWrapsUntilLoopIsTurnedOff) {
    AudioSource source;
    source.SetClip(Tone(0.05f));
    source.SetLoop(true);
    source.Play();
    // 0.2 s is four passes of the 0.05 s clip, so still playing proves that it wrapped, and the
    // time must stay within one pass.
    Sleep(0.2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.05f);
    source.SetLoop(false);  // the pass under way still finishes
    EXPECT_TRUE(WaitUntil([&] { return !source.IsPlaying(); }));
}

TEST_P(SourcePlayback, SecondPlayRestartsFromTheStart) {
    AudioSource source;
    source.SetClip(Tone(2.0f));
    source.Play();
    Sleep(0.15);
    const float before = source.Time();
    // The same 0.05 s limit is used on both sides of the restart: the position must be past it
    // before and below it after.
    EXPECT_GT(before, 0.05f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.05f);
}

TEST_P(SourcePlayback, StopEndsPlaybackAndPlayStartsAgain) {
    AudioSource source;
    source.SetClip(Tone(1.0f));
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_P(SourcePlayback, PitchChangeAppliesWhilePlaying) {
    // The clip is long enough that neither source ends during the sleep, even at double speed.
    const auto clip = Tone(5.0f);
    AudioSource normal, raised;
    normal.SetClip(clip);
    raised.SetClip(clip);
    normal.Play();
    raised.Play();
    raised.SetPitch(2.0f);
    Sleep(0.3);
    const float normalTime = normal.Time(), raisedTime = raised.Time();
    EXPECT_GT(normalTime, 0.1f);
    // The two sources are compared with each other, so an overlong sleep shifts both. After 0.3 s
    // they stand near 0.3 and 0.6, and the factor 1.5 asks for only 0.45.
    EXPECT_GT(raisedTime, normalTime * 1.5f) << "normal " << normalTime;
}

TEST_P(SourcePlayback, ChangingTheClipStopsTheSource) {
    AudioSource source;
    source.SetClip(Tone(1.0f));
    source.Play();
    // Same length but a different object, so the comparison below shows which clip is held.
    const auto next = Tone(1.0f);
    source.SetClip(next);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), next);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Audio, SourcePlayback, ::testing::Values(Output::NullDriver, Output::Silent),
                         audio_test::OutputName);

// What the source holds reaches the OpenAL voice, also while it plays.
TEST(AudioSource, SettingsReachTheVoiceLive) {
    // Declared first so that it is destroyed last: the source goes before the mixer whose bus it
    // points to, and both go before the device.
    AudioDevice device;
    if (device.IsSilent()) GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    AudioMixer mixer;
    AudioSource source;
    source.SetClip(Tone(2.0f));
    source.SetGroup(&mixer.Music());
    source.Play();
    ASSERT_NE(source.VoiceId(), 0u);
    const ALuint voice = source.VoiceId();
    auto gain = [&] {
        // A failed query leaves the variable untouched, and -1 matches none of the expected gains.
        ALfloat g = -1;
        alGetSourcef(voice, AL_GAIN, &g);
        return g;
    };

    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(gain(), 0.5f);
    // Decibels become a factor of 10^(dB/20): -6 gives 0.501, so the gain is about 0.25.
    mixer.SetFloat("MusicVolume", -6.0f);
    EXPECT_NEAR(gain(), 0.5f * 0.501f, 1e-3f);
    // The master bus multiplies on top of the music bus: +5 dB is 1.778, which lifts the gain to
    // about 0.446.
    mixer.SetFloat("MasterVolume", 5.0f);
    EXPECT_NEAR(gain(), 0.5f * 0.501f * 1.778f, 1e-3f);
    mixer.SetFloat("EffectsVolume", -80.0f);  // another bus: no change
    EXPECT_NEAR(gain(), 0.5f * 0.501f * 1.778f, 1e-3f);
    // By the formula -80 dB would still leave a factor of 0.0001; the exact zero below requires
    // the bottom of the range to mute completely.
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(gain(), 0.0f);

    source.SetPitch(0.6f);
    ALfloat pitch = 0;
    alGetSourcef(voice, AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 0.6f);
    source.SetLoop(true);
    ALint looping = AL_FALSE;
    alGetSourcei(voice, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    source.SetPitch(0.0f);  // the lowest pitch holds the voice still
    alGetSourcef(voice, AL_PITCH, &pitch);
    EXPECT_EQ(pitch, 0.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

}  // namespace
}  // namespace engine
