#pragma once
// A sound held in memory as 16-bit mono or stereo samples, uploaded to an OpenAL buffer when a device is live.
//
// Loading never fails hard: a missing or unreadable file logs an error naming the file and gives a clip that
// is not loaded (length 0), which sources play as nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Reads a WAV file in any format SDL reads (8/16/24/32-bit integer, float, ADPCM, ...) and converts it to
    // 16-bit samples at the file's own rate: mono stays mono, two or more channels become stereo.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip from 16-bit samples, interleaved when stereo (generated tones, tests). `name` stands in for the
    // path in messages.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int channels, int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }
    // False when the file could not be read; such a clip has no samples.
    bool IsLoaded() const { return frames_ > 0; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::int64_t FrameCount() const { return frames_; }
    // Seconds at pitch 1.
    float Length() const;

    // The OpenAL buffer, or 0 when silent (no live device when loaded, or the device has closed since).
    unsigned BufferId() const { return buffer_; }

private:
    friend class AudioDevice;
    explicit AudioClip(std::string path);
    void Upload(const std::vector<std::int16_t>& samples, int channels, int sampleRate);
    void ReleaseBuffer();
    // Every clip alive, so that a closing device can take back their buffers.
    static std::vector<AudioClip*>& Registry();

    std::string path_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    unsigned buffer_ = 0;
};

}  // namespace engine
