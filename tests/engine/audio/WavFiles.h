#pragma once
// Small WAV files written by the audio tests, and a scratch folder to hold them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

// A folder unique to this test process, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a canonical WAV: format tag 1 (integer PCM) or 3 (float), with `data` as the sample bytes.
void WriteWav(const std::string& path, int formatTag, int bitsPerSample, int channels, int sampleRate,
              const std::vector<std::uint8_t>& data);
// A 16-bit mono sine tone.
std::vector<std::int16_t> SineSamples(float frequency, float seconds, int sampleRate, float amplitude = 0.5f);
void WriteSineWav(const std::string& path, float frequency, float seconds, int sampleRate);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace audio_test
