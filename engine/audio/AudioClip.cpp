/*
 * Turns WAV files or ready-made samples into OpenAL buffers. Load decodes through SDL and converts
 * to 16-bit, FromSamples checks its input, and both finish in Upload, which records the format and
 * fills a buffer if a device is live. A failure on the way is logged and still returns a clip, one
 * with no frames. Living clips are listed in a shared registry, so their buffers can be released
 * before the clips themselves die.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlCheck.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void LogLoadError(const std::string& path, const std::string& why) {
    Log::Error("Audio clip \"" + path + "\": " + why + "; it will play as silence");
}

// Converts the decoded WAV data to interleaved 16-bit samples with one or two channels.
bool ConvertToPcm16(const SDL_AudioSpec& wavFormat, const Uint8* data, Uint32 length, std::vector<std::int16_t>& out,
                    int& outChannels, std::string& error) {
    // Mono stays mono and anything wider is mixed to stereo, so a 6-channel file gives 2. Source
    // and target rates are the same below, so nothing is resampled.
    outChannels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(outChannels), wavFormat.freq);
    if (built < 0) {
        error = std::string("cannot convert its sample format (") + SDL_GetError() + ")";
        return false;
    }
    // Only whole frames convert cleanly.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    if (frameBytes == 0) {
        error = "its format names no channels";
        return false;
    }
    // Drops a trailing partial frame: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
    length -= length % frameBytes;
    if (length == 0) {
        out.clear();
        return true;
    }
    if (built == 0) {  // already 16-bit samples: copied once, straight from the decoded file
        const auto* first = reinterpret_cast<const std::int16_t*>(data);
        out.assign(first, first + length / sizeof(std::int16_t));
        return true;
    }
    // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times
    // the input size. 1000 bytes of 8-bit mono, for example, end as 2000 bytes.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    size_t convertedBytes = length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = std::string("cannot convert its samples (") + SDL_GetError() + ")";
            return false;
        }
        convertedBytes = static_cast<size_t>(cvt.len_cvt);
    }
    out.resize(convertedBytes / sizeof(std::int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
    return true;
}

}  // namespace

std::vector<AudioClip*>& AudioClip::Registry() {
    static std::vector<AudioClip*> clips;
    return clips;
}

// The registry holds raw pointers, so each constructor entry must be matched by the erase in the
// destructor.
AudioClip::AudioClip(std::string path) : path_(std::move(path)) { Registry().push_back(this); }

AudioClip::~AudioClip() {
    ReleaseBuffer();
    std::erase(Registry(), this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::shared_ptr<AudioClip> clip(new AudioClip(path));
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        LogLoadError(path, std::string("cannot open the file (") + SDL_GetError() + ")");
        return clip;
    }
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the file, on failure too, so no path here closes it.
    if (SDL_LoadWAV_RW(file, 1, &wavFormat, &data, &length) == nullptr) {
        LogLoadError(path, std::string("not a readable WAV file (") + SDL_GetError() + ")");
        return clip;
    }
    std::vector<std::int16_t> samples;
    int channels = 0;
    std::string error;
    const bool converted = ConvertToPcm16(wavFormat, data, length, samples, channels, error);
    // The samples have been copied by now, so the decoded data is freed before either outcome
    // returns.
    SDL_FreeWAV(data);
    if (!converted) {
        LogLoadError(path, error);
        return clip;
    }
    if (samples.empty()) {
        LogLoadError(path, "the file holds no samples");
        return clip;
    }
    clip->Upload(samples, channels, wavFormat.freq);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int channels, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() < static_cast<size_t>(channels)) {
        LogLoadError(clip->path_, "needs one or two channels, a positive rate and at least one frame");
        return clip;
    }
    // Cuts an unpaired last sample: 5 stereo samples become 4, which is 2 frames.
    const size_t whole = samples.size() - samples.size() % static_cast<size_t>(channels);
    clip->Upload(std::vector<std::int16_t>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(whole)),
                 channels, sampleRate);
    return clip;
}

float AudioClip::Length() const {
    // A clip that was never uploaded has rate 0 and gives 0 instead of dividing by it. 22050
    // frames at 44100 Hz give 0.5 seconds.
    return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(frames_) / sampleRate_) : 0.0f;
}

// Sets the format and frame count before touching OpenAL, so a clip without a device still counts
// as loaded and knows its length. The samples are not kept afterwards. Expects channels to be 1 or
// 2 and samples to hold whole frames.
void AudioClip::Upload(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
    channels_ = channels;
    sampleRate_ = sampleRate;
    frames_ = static_cast<std::int64_t>(samples.size()) / channels;
    if (!AudioDevice::HasLiveContext()) return;
    // Clears an error left by earlier calls, so that the check below reports only this one.
    ClearOpenAlError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!OpenAlSucceeded("creating a buffer for \"" + path_ + "\"")) return;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sampleRate);
    if (!OpenAlSucceeded("filling the buffer of \"" + path_ + "\"")) {
        // buffer_ is still 0 here, so the new buffer must be deleted now or nothing could release
        // it later.
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffer_ = buffer;
}

void AudioClip::ReleaseBuffer() {
    if (buffer_ == 0) return;
    if (AudioDevice::HasLiveContext()) {
        ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
        OpenAlSucceeded("deleting the buffer of \"" + path_ + "\"");
    }
    // Zeroed even without a live context, so a later call, such as the destructor's, returns at
    // once and cannot delete the same id twice.
    buffer_ = 0;
}

}  // namespace engine
