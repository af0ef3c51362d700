/*
 * Builds WAV images in memory byte by byte and writes each to disk in one go, so audio tests need
 * no stored sound files. A sine file passes through three steps: samples are computed, split into
 * bytes, then wrapped in a header. Both file writers throw when the stream reports failure, which
 * stops a test before it reads a bad file.
 */
#include "tests/engine/audio/WavFiles.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace audio_test {
namespace {
// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}
// Copies exactly four characters without the terminator, so a tag must have at least four, as "fmt
// " does with its space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

ScratchDir::ScratchDir() {
    // The process id separates test programs running at once; the counter separates several
    // folders within one of them.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("platformer-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The overload taking an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteWav(const std::string& path, int formatTag, int bitsPerSample, int channels, int sampleRate,
              const std::vector<std::uint8_t>& data) {
    const int blockAlign = channels * bitsPerSample / 8;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The size leaves out the first 8 bytes, the tag and this field: the header is 44 bytes, so
    // 100 bytes of data give 136 here and a file of 144.
    PutU32(out, static_cast<std::uint32_t>(36 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, static_cast<std::uint16_t>(formatTag));
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate * blockAlign));
    PutU16(out, static_cast<std::uint16_t>(blockAlign));
    PutU16(out, static_cast<std::uint16_t>(bitsPerSample));
    PutTag(out, "data");
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::vector<std::int16_t> SineSamples(float frequency, float seconds, int sampleRate, float amplitude) {
    // Rounds down to whole frames: 0.05 s at 22050 Hz is 1102.5, giving 1102.
    const int frames = static_cast<int>(seconds * static_cast<float>(sampleRate));
    std::vector<std::int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / sampleRate;
        // Amplitude is a fraction of full scale, so 0.5 peaks near 16384; a value above 1 would
        // not fit in 16 bits.
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
    }
    return samples;
}

void WriteSineWav(const std::string& path, float frequency, float seconds, int sampleRate) {
    const std::vector<std::int16_t> samples = SineSamples(frequency, seconds, sampleRate);
    std::vector<std::uint8_t> bytes;
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (std::int16_t s : samples) PutU16(bytes, static_cast<std::uint16_t>(s));
    WriteWav(path, 1, 16, 1, sampleRate, bytes);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace audio_test
