/*
 * Checks the mixer's volume arithmetic and how groups and sources use it. Volumes are set in
 * decibels through named parameters, each tied to a group, and turned into linear gain. A group's
 * gain is its own times its parent's, and a source multiplies its volume by the gain of its group.
 * Exact comparisons are used where a value must be stored, clamped or silenced precisely, and
 * tolerances where it is computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct DecibelCase {
    float decibels;
    float gain;
};

class DecibelMapping : public ::testing::TestWithParam<DecibelCase> {};

// For -6 dB the gain is 10^(-6/20) = 10^-0.3, about 0.501; for 5 dB it is 10^0.25, about 1.778.
TEST_P(DecibelMapping, GainIsTenToTheDecibelsOverTwenty) {
    EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Audio, DecibelMapping,
                         ::testing::Values(DecibelCase{0.0f, 1.0f}, DecibelCase{-6.0f, 0.501f},
                                           DecibelCase{-20.0f, 0.1f}, DecibelCase{5.0f, 1.778f},
                                           DecibelCase{20.0f, 10.0f}, DecibelCase{-79.0f, 1.122e-4f}));

// The formula alone would give 0.0001 at -80 dB, so silence is a special case at that bound. Just
// above it, at -79.9, the formula still applies and the gain is small but not zero.
TEST(AudioMixer, EightyDecibelsDownOrLowerIsExactSilence) {
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(AudioMixer::DecibelsToGain(-200.0f), 0.0f);
    EXPECT_EQ(AudioMixer::DecibelsToGain(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.9f), 0.0f);
}

TEST(AudioMixer, LinearVolumeConvertsToDecibelsForSliders) {
    EXPECT_NEAR(AudioMixer::GainToDecibels(1.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.1f), -20.0f, 1e-4f);
    // The logarithm of zero is minus infinity, so the bottom of the range is returned instead.
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(1e-6f), -80.0f);  // -120 dB clamps to silence
    // 1000 would be 60 dB, which is cut to the upper limit of 20.
    EXPECT_EQ(AudioMixer::GainToDecibels(1000.0f), 20.0f);
}

TEST(AudioMixer, DefaultLayoutRoutesMusicAndEffectsThroughMaster) {
    AudioMixer mixer;
    // Comparing addresses shows that lookup by name returns the mixer's own group, not a copy.
    ASSERT_EQ(mixer.FindGroup("Master"), &mixer.Master());
    ASSERT_EQ(mixer.FindGroup("Music"), &mixer.Music());
    ASSERT_EQ(mixer.FindGroup("Effects"), &mixer.Effects());
    EXPECT_EQ(mixer.Master().Parent(), nullptr);
    EXPECT_EQ(mixer.Music().Parent(), &mixer.Master());
    EXPECT_EQ(mixer.Effects().Parent(), &mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
    EXPECT_EQ(&mixer.Music().Mixer(), &mixer);
    // The names come back in a fixed order, so this list must change along with the default
    // layout.
    EXPECT_EQ(mixer.ParameterNames(), (std::vector<std::string>{"MasterVolume", "MusicVolume", "EffectsVolume"}));
    for (const std::string& name : mixer.ParameterNames()) {
        // Starts at a value that is not a default, so a call that returned true without writing
        // would be noticed.
        float value = 99.0f;
        ASSERT_TRUE(mixer.GetFloat(name, &value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
}

TEST(AudioMixer, SetFloatStoresDecibelsWithinTheRange) {
    AudioMixer mixer;
    struct Case {
        float set, read;
    };
    // Values outside -80 to 20 are clamped, not refused: -200 is read back as -80 and 30 as 20,
    // and the call still returns true.
    for (Case c : {Case{5.0f, 5.0f}, Case{-80.0f, -80.0f}, Case{-200.0f, -80.0f}, Case{30.0f, 20.0f}}) {
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.set));
        float value = 0.0f;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", &value));
        EXPECT_EQ(value, c.read) << "set " << c.set;
    }
}

TEST(AudioMixer, UnknownParameterIsRefused) {
    Log::ClearCapture();
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -10.0f));  // names are exact
    EXPECT_TRUE(Log::Contains("\"musicvolume\""));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    float value = 42.0f;
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", &value));
    // A failed lookup must leave the caller's variable alone, so a default set beforehand
    // survives.
    EXPECT_EQ(value, 42.0f);
    // The output pointer may be null, which turns the call into a plain test of whether the
    // parameter exists.
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", nullptr));
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", nullptr));
    EXPECT_EQ(mixer.Music().VolumeDecibels(), 0.0f);
}

TEST(AudioMixer, NotANumberIsRefusedAndTheOldValueKept) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
    Log::ClearCapture();
    // NaN is neither below nor above a limit, so clamping can't bring it into range. It has to be
    // refused, or it would spread into the gain of every group below.
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    float value = 0.0f;
    mixer.GetFloat("MasterVolume", &value);
    EXPECT_EQ(value, -6.0f);
}

TEST(AudioMixer, GroupGainMultipliesDownTheTree) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -6.0f);
    mixer.SetFloat("MusicVolume", -6.0f);
    EXPECT_NEAR(mixer.Master().Gain(), 0.501f, 1e-3f);
    // Two steps of -6 dB multiply to 0.501 * 0.501, about 0.251, while Effects, left at 0 dB, has
    // just Master's 0.501.
    EXPECT_NEAR(mixer.Music().Gain(), 0.501f * 0.501f, 1e-3f);
    EXPECT_NEAR(mixer.Effects().Gain(), 0.501f, 1e-3f);
    // Silence at the root is an exact zero, so the groups below become exactly zero too, whatever
    // their own volume.
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(mixer.Music().Gain(), 0.0f);
    EXPECT_EQ(mixer.Effects().Gain(), 0.0f);
}

TEST(AudioMixer, AddedGroupsAndParametersJoinTheTree) {
    AudioMixer mixer;
    // The new group sits two levels below Master. It has no parameter until ExposeVolume ties a
    // name to it.
    AudioMixerGroup& ui = mixer.AddGroup("Interface", &mixer.Effects());
    mixer.ExposeVolume("InterfaceVolume", ui);
    ASSERT_TRUE(mixer.SetFloat("InterfaceVolume", -20.0f));
    mixer.SetFloat("EffectsVolume", -20.0f);
    // -20 dB on Interface and -20 dB on Effects give 0.1 * 0.1 = 0.01, with Master at 0 dB.
    EXPECT_NEAR(ui.Gain(), 0.01f, 1e-5f);
    // Routing follows the whole chain of parents, so Master is found through Effects, while Music
    // lies on another branch.
    EXPECT_TRUE(ui.RoutesThrough(mixer.Master()));
    EXPECT_FALSE(ui.RoutesThrough(mixer.Music()));

    Log::ClearCapture();
    // Adding a name that is taken returns the existing group and logs it, which keeps names unique
    // for FindGroup.
    EXPECT_EQ(&mixer.AddGroup("Music", nullptr), &mixer.Music());
    EXPECT_TRUE(Log::Contains("\"Music\" already exists"));
}

TEST(AudioMixer, SourceGainIsVolumeTimesGroupTimesMaster) {
    AudioMixer mixer;
    AudioSource music;
    music.SetVolume(0.5f);
    EXPECT_EQ(music.EffectiveGain(), 0.5f);  // no group: heard at its own volume
    music.SetGroup(&mixer.Music());
    mixer.SetFloat("MusicVolume", -6.0f);
    mixer.SetFloat("MasterVolume", 5.0f);
    // 0.5 * 0.501 * 1.778 is about 0.445: the boost on Master partly makes up for the cut on
    // Music.
    EXPECT_NEAR(music.EffectiveGain(), 0.5f * 0.501f * 1.778f, 1e-3f);
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(music.EffectiveGain(), 0.0f);
}

// The source holds a pointer to a group that the mixer owns. When the mixer goes away that pointer
// must be cleared, or the next gain query would read a destroyed group.
TEST(AudioMixer, SourcesOutlivingTheMixerKeepTheirOwnVolume) {
    AudioSource effect;
    effect.SetVolume(0.8f);
    {
        AudioMixer mixer;
        effect.SetGroup(&mixer.Effects());
        mixer.SetFloat("EffectsVolume", -20.0f);
        // 0.8 times the 0.1 that -20 dB gives.
        EXPECT_NEAR(effect.EffectiveGain(), 0.08f, 1e-4f);
    }
    EXPECT_EQ(effect.Group(), nullptr);
    // Exactly the volume that was set: the group's gain was applied on reading and did not change
    // the stored value.
    EXPECT_EQ(effect.EffectiveGain(), 0.8f);
}

}  // namespace
}  // namespace engine
