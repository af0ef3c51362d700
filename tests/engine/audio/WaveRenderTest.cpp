// Renders a tone through OpenAL Soft's wave-file driver and checks what would have been heard.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/OutputFixture.h"

namespace engine {
namespace {

using audio_test::Sleep;

constexpr const char* kFolderVariable = "PLATFORMER_WAVE_TEST_DIR";
constexpr float kTone = 440.0f;

// The renderer runs in a fresh copy of the test program (OpenAL reads its driver settings once per process,
// and the other tests keep the null driver). That copy runs this test from the top again, so both find the
// folder through the environment, which the copy inherits.
std::filesystem::path SharedFolder() {
    if (const char* folder = std::getenv(kFolderVariable)) return folder;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("platformer-wave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv(kFolderVariable, folder.c_str(), 1);
    return folder;
}

// Plays the looping tone at pitch 1, then at pitch 2, then with the master volume at -80 dB, ~0.3 s each.
int RenderThroughWaveDriver(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "alsoft.conf";
    std::ofstream(config) << "[wave]\nfile = " << (folder / "heard.wav").string() << "\n";
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    {
        AudioDevice device;
        if (device.IsSilent()) return 2;
        AudioMixer mixer;
        AudioSource source;
        source.SetClip(AudioClip::Load((folder / "tone.wav").string()));
        if (!source.Clip()->IsLoaded()) return 3;
        source.SetGroup(&mixer.Effects());
        source.SetLoop(true);
        source.Play();
        Sleep(0.3);
        source.SetPitch(2.0f);
        Sleep(0.3);
        mixer.SetFloat("MasterVolume", -80.0f);
        Sleep(0.3);
        if (!source.IsPlaying()) return 4;
    }  // closing the device completes the file
    return 0;
}

struct Heard {
    std::vector<float> left;
    int rate = 0;
};

Heard ReadLeftChannel(const std::string& path) {
    Heard heard;
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length) == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return heard;
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, wavFormat.channels, wavFormat.freq);
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + length, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    SDL_FreeWAV(data);
    const auto* samples = reinterpret_cast<const float*>(work.data());
    const size_t count = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    for (size_t i = 0; i < count; i += wavFormat.channels) heard.left.push_back(samples[i]);
    heard.rate = wavFormat.freq;
    return heard;
}

// Frequency from zero crossings over [from, to) in samples.
float Frequency(const Heard& heard, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += (heard.left[i - 1] < 0.0f) != (heard.left[i] < 0.0f);
    return static_cast<float>(crossings) / 2.0f / (static_cast<float>(to - from) / static_cast<float>(heard.rate));
}

TEST(WaveRender, ToneIsHeardAtItsPitchAndMutedByTheMixer) {
    const std::filesystem::path folder = SharedFolder();
    // 0.1 s of 440 Hz is a whole number of cycles, so the loop is seamless.
    audio_test::WriteSineWav((folder / "tone.wav").string(), kTone, 0.1f, 22050);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RenderThroughWaveDriver(folder)), ::testing::ExitedWithCode(0), "");

    const Heard heard = ReadLeftChannel((folder / "heard.wav").string());
    std::filesystem::remove_all(folder);
    ::unsetenv(kFolderVariable);
    ASSERT_GT(heard.rate, 0);

    constexpr float kThreshold = 0.01f;
    size_t first = heard.left.size(), last = 0;
    for (size_t i = 0; i < heard.left.size(); ++i)
        if (std::abs(heard.left[i]) > kThreshold) {
            first = std::min(first, i);
            last = i;
        }
    ASSERT_LT(first, heard.left.size()) << "the written file is silent";
    const auto seconds = [&](double s) { return static_cast<size_t>(s * heard.rate); };
    const double loudFor = static_cast<double>(last - first) / heard.rate;
    const double quietAfter = static_cast<double>(heard.left.size() - last) / heard.rate;
    EXPECT_NEAR(loudFor, 0.6, 0.15);
    EXPECT_GT(quietAfter, 0.15) << "muting the master bus should silence the tone";

    // Well inside each stretch: the recorded pitch, then an octave up.
    EXPECT_NEAR(Frequency(heard, first + seconds(0.05), first + seconds(0.2)), kTone, kTone * 0.05f);
    EXPECT_NEAR(Frequency(heard, last - seconds(0.2), last - seconds(0.05)), 2 * kTone, kTone * 0.1f);
}

}  // namespace
}  // namespace engine
