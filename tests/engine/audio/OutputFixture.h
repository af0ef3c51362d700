#pragma once
// Runs a test once through the OpenAL null driver (real voices, nothing heard) and once silent (state kept
// by the clock), since sources must behave the same either way.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFiles.h"

namespace audio_test {

// A 440 Hz mono tone.
inline std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    return engine::AudioClip::FromSamples("tone", SineSamples(440.0f, seconds, 22050), 1, 22050);
}

enum class Output { NullDriver, Silent };

inline std::string OutputName(const ::testing::TestParamInfo<Output>& test) {
    return test.param == Output::NullDriver ? "NullDriver" : "Silent";
}

class OutputTest : public ::testing::TestWithParam<Output> {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        device_.emplace(engine::AudioDevice::Options{.deviceName = {}, .silent = GetParam() == Output::Silent});
        if (GetParam() == Output::NullDriver && device_->IsSilent())
            GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    }
    void TearDown() override {
        device_.reset();
        EXPECT_FALSE(engine::Log::Contains("(OpenAL:")) << "an OpenAL call failed";
    }

    bool Live() const { return GetParam() == Output::NullDriver; }
    engine::AudioDevice& Device() { return *device_; }

private:
    std::optional<engine::AudioDevice> device_;
};

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Polls until `done` holds; false if it still does not after `limit` seconds.
inline bool WaitUntil(const std::function<bool()>& done, double limit = 3.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(0.005);
    }
    return true;
}

}  // namespace audio_test
