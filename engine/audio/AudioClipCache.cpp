/*
 * Finds clips in a map under a normalised form of their path and calls AudioClip::Load only for a
 * path that has no entry yet.
 */
#include "engine/audio/AudioClipCache.h"

#include <filesystem>

namespace engine {

// Works on the text alone, without touching the disk: "a/x/../b.wav" becomes "a/b.wav", but a
// symbolic link keeps its own entry.
std::string AudioClipCache::Key(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

std::shared_ptr<AudioClip> AudioClipCache::Load(const std::string& path) {
    const std::string key = Key(path);
    auto found = clips_.find(key);
    if (found != clips_.end()) return found->second;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(path);
    clips_.emplace(key, clip);
    return clip;
}

bool AudioClipCache::Contains(const std::string& path) const { return clips_.contains(Key(path)); }

}  // namespace engine
