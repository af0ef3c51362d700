#pragma once
// Clips shared by path, so that every source naming the same file plays one buffer.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipCache {
public:
    // The clip for `path`, loaded on first use. Failed loads are kept too, so a broken file is reported once.
    // Paths that differ only in spelling ("a/./b.wav", "a/b.wav") share a clip.
    std::shared_ptr<AudioClip> Load(const std::string& path);
    bool Contains(const std::string& path) const;
    size_t Size() const { return clips_.size(); }
    // Forgets every clip; sources that hold one keep it alive.
    void Clear() { clips_.clear(); }

private:
    static std::string Key(const std::string& path);
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
