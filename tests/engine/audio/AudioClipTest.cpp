/*
 * Checks how clips are built from WAV files and raw samples, and how the cache shares them. The
 * tests that use files write them into their own scratch directory, load them back and compare the
 * clip with what was written. Bad input is expected to give a clip object that is not loaded, plus
 * a logged error, so the results are dereferenced without a null check. The log capture is shared
 * state: tests that count messages clear it just before the call they measure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFiles.h"

namespace engine {
namespace {

using audio_test::ScratchDir;

// Works for both case structs because each has a name field. GoogleTest accepts just letters,
// digits and underscores here and needs the names in a suite to be unique, so new cases must
// follow that.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

struct FormatCase {
    const char* name;
    // The tag as stored in the WAV header: 1 is integer PCM, 3 is floating point.
    int formatTag;
    int bits;
    int fileChannels;
    int rate;
    // Channels expected after loading, which differ from the file's when it has more than two.
    int clipChannels;
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

// Any sample layout SDL reads ends up as 16-bit mono or stereo at the file's own rate.
TEST_P(ClipFormats, LoadConvertsToSixteenBitAtTheFileRate) {
    const FormatCase& c = GetParam();
    ScratchDir dir;
    constexpr int kFrames = 2205;
    const std::string path = dir.File(std::string(c.name) + ".wav");
    // The multiplication runs before the division by 8, so the size comes out in whole bytes:
    // s24_mono gives 2205 * 1 * 24 / 8 = 6615, and s16_quad gives 2205 * 4 * 16 / 8 = 17640.
    audio_test::WriteWav(path, c.formatTag, c.bits, c.fileChannels, c.rate,
                         std::vector<std::uint8_t>(static_cast<size_t>(kFrames * c.fileChannels * c.bits / 8), 0x40));
    Log::ClearCapture();
    const auto clip = AudioClip::Load(path);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    ASSERT_TRUE(clip->IsLoaded());
    EXPECT_EQ(clip->Path(), path);
    EXPECT_EQ(clip->Channels(), c.clipChannels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    // The frame count must survive conversion: s16_quad loses two channels per frame but still has
    // 2205 frames.
    EXPECT_EQ(clip->FrameCount(), kFrames);
    // Length is in seconds, frames over rate: 2205 / 22050 = 0.1 for u8_mono and 2205 / 44100 =
    // 0.05 for s16_stereo.
    EXPECT_NEAR(clip->Length(), static_cast<float>(kFrames) / static_cast<float>(c.rate), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipFormats,
                         ::testing::Values(FormatCase{"u8_mono", 1, 8, 1, 22050, 1},
                                           FormatCase{"s16_stereo", 1, 16, 2, 44100, 2},
                                           FormatCase{"s24_mono", 1, 24, 1, 48000, 1},
                                           FormatCase{"f32_mono", 3, 32, 1, 48000, 1},
                                           FormatCase{"s16_quad", 1, 16, 4, 44100, 2}),
                         CaseName<FormatCase>);

struct BadFileCase {
    const char* name;
    // File content, which may hold zero bytes. It is ignored when missing is set.
    std::string bytes;
    bool missing = false;  // no file at all
};

// The length is passed because the text contains zero bytes; without it the string would end after
// the fifth character. The 16 bytes stop right after the "fmt " chunk name, so the chunk's size
// and body are absent.
std::string RiffHeaderOnly() { return std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16); }

class BrokenClipFiles : public ::testing::TestWithParam<BadFileCase> {};

// A broken file names itself in one error and gives a clip that plays as nothing.
TEST_P(BrokenClipFiles, LogOneErrorNamingTheFileAndStaySilent) {
    const BadFileCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File(std::string(c.name) + ".wav");
    // Skipping the write leaves a valid path with nothing behind it, unlike the "empty" case,
    // which creates a file of zero bytes.
    if (!c.missing) audio_test::WriteBytes(path, c.bytes);
    Log::ClearCapture();
    const auto clip = AudioClip::Load(path);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    // Looks for the path inside quotes. On failure the first captured message is printed, with a
    // guard for a log that captured nothing.
    EXPECT_TRUE(Log::Contains("\"" + path + "\"")) << (Log::Captured().empty() ? "" : Log::Captured()[0].text);
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_EQ(clip->BufferId(), 0u);

    // Play on a clip that is not loaded must be harmless: the source does not enter the playing
    // state and its time stays at zero.
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, BrokenClipFiles,
    ::testing::Values(BadFileCase{"missing", "", true}, BadFileCase{"empty", ""},
                      BadFileCase{"text", "these are not the samples you are looking for\n"},
                      BadFileCase{"riff_header_only", RiffHeaderOnly()},
                      BadFileCase{"unknown_format_tag", [] {
                                      // A well-formed header naming a format nobody reads (tag 0x1234).
                                      std::string b("RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20);
                                      b += std::string("\x34\x12\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 16);
                                      // Each piece passes its own length so that zero bytes are
                                      // kept: 20 + 16 + 12 = 48 bytes in all.
                                      b += std::string("data\x04\x00\x00\x00\x01\x00\x02\x00", 12);
                                      return b;
                                  }()}),
    CaseName<BadFileCase>);

// The header is valid here, but zero frames count as a failed load, with an error that names the
// path.
TEST(AudioClip, WavWithNoSamplesIsRefused) {
    ScratchDir dir;
    const std::string path = dir.File("nothing.wav");
    audio_test::WriteWav(path, 1, 16, 1, 44100, {});
    Log::ClearCapture();
    const auto clip = AudioClip::Load(path);
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains(path));
}

TEST(AudioClip, FromSamplesKeepsWholeFramesAndRefusesImpossibleLayouts) {
    const std::vector<std::int16_t> samples = audio_test::SineSamples(440.0f, 0.1f, 8000);
    // 801 values in two channels make 400 whole frames with one value left over, which is dropped
    // rather than read as half a frame.
    const auto stereo = AudioClip::FromSamples("tone", std::span(samples).first(801), 2, 8000);
    ASSERT_TRUE(stereo->IsLoaded());
    EXPECT_EQ(stereo->FrameCount(), 400);

    // Zero channels would leave no frame size to divide by, and three is beyond the mono or stereo
    // a clip can hold. The error quotes the name given, since there is no path.
    for (int channels : {0, 3}) {
        Log::ClearCapture();
        const auto clip = AudioClip::FromSamples("odd tone", samples, channels, 8000);
        EXPECT_FALSE(clip->IsLoaded());
        EXPECT_TRUE(Log::Contains("\"odd tone\""));
    }
    // A zero rate and an empty span are refused as well, so a loaded clip has a usable length.
    EXPECT_FALSE(AudioClip::FromSamples("rateless", samples, 1, 0)->IsLoaded());
    EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 8000)->IsLoaded());
}

TEST(AudioClip, BufferExistsOnlyWhileADeviceIsLive) {
    ScratchDir dir;
    const std::string path = dir.File("tone.wav");
    audio_test::WriteSineWav(path, 440.0f, 0.05f, 22050);
    // Loaded before any device exists: the samples are there, but the buffer id stays 0.
    const auto withoutDevice = AudioClip::Load(path);
    EXPECT_TRUE(withoutDevice->IsLoaded());
    EXPECT_EQ(withoutDevice->BufferId(), 0u);

    AudioDevice device;  // the null driver under the test runner
    // A silent device has no OpenAL context to create a buffer in, so the rest can't be checked.
    if (device.IsSilent()) GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    const auto live = AudioClip::Load(path);
    EXPECT_NE(live->BufferId(), 0u);
}

TEST(AudioClipCache, SamePathGivesTheSameClip) {
    ScratchDir dir;
    // The subdirectory must exist before the file is written, and the ".." spelling below passes
    // through it.
    std::filesystem::create_directories(dir.Path() / "sounds");
    const std::string path = dir.File("sounds/jump.wav");
    audio_test::WriteSineWav(path, 440.0f, 0.05f, 22050);
    AudioClipCache cache;
    const auto first = cache.Load(path);
    EXPECT_EQ(cache.Load(path), first);
    // Different spellings of one path must reach one entry, so the lookup can't rest on the raw
    // text. Comparing the handles shows that it is the same clip, not an equal copy.
    EXPECT_EQ(cache.Load(dir.File("sounds/./jump.wav")), first);
    EXPECT_EQ(cache.Load(dir.File("sounds/../sounds/jump.wav")), first);
    EXPECT_TRUE(cache.Contains(path));
    EXPECT_EQ(cache.Size(), 1u);

    cache.Clear();
    EXPECT_FALSE(cache.Contains(path));
    EXPECT_TRUE(first->IsLoaded());  // holders keep their clip
    // Holding first keeps the old clip alive, so the newly loaded one can't land at the same
    // address and the comparison is reliable.
    EXPECT_NE(cache.Load(path), first);
}

// A failed load is cached like a good one. The second request returns the same unloaded clip
// without trying the file again, which keeps the error count at one.
TEST(AudioClipCache, BrokenFileIsReportedOnce) {
    ScratchDir dir;
    const std::string path = dir.File("gone.wav");
    AudioClipCache cache;
    Log::ClearCapture();
    const auto first = cache.Load(path);
    const auto second = cache.Load(path);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
