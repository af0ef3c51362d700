#pragma once
// Pictures of UI images as textures of one renderer. PNG files load once; SVG files are rasterised again when
// they are drawn larger than their texture (in quarter-octave steps, so a growing panel re-rasterises a few
// times, not every frame). A file that cannot be read is reported once and then left alone.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class UIImageCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        Vec2 natural;     // the file's own size: pixels, or SVG user units
        float scale = 1;  // texture pixels per natural unit
    };

    UIImageCache() = default;
    UIImageCache(const UIImageCache&) = delete;
    UIImageCache& operator=(const UIImageCache&) = delete;

    // A picture with at least `pixelsPerUnit` texture pixels per natural unit where the format allows it;
    // null when the file cannot be read. `user` names who asks, for the report.
    const Picture* Get(SDL_Renderer* renderer, const std::string& file, float pixelsPerUnit, const std::string& user);
    // Drops every texture without destroying it: the renderer that owns them is gone (or going).
    void Forget();
    // Destroys every texture (the renderer is still alive).
    void Release();

    static float Bucket(float scale);  // the raster scale chosen for a wanted scale

private:
    struct Entry {
        std::string bytes;
        bool svg = false;
        bool failed = false;
        Picture picture;
    };
    bool Load(Entry& entry, const std::string& path, const std::string& user);
    bool Rasterise(Entry& entry, float scale, const std::string& path);

    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
