#include "engine/ui/UIImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ImageSize.h"

namespace engine {

namespace {
bool EndsWithSvg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        return std::min(info.max_texture_width, info.max_texture_height);
    return 8192;
}
}  // namespace

float UIImageCache::Bucket(float scale) {
    scale = std::max(scale, 0.25f);  // tiny first draws (a panel popping in from zero) start at a usable size
    return std::exp2(std::ceil(std::log2(scale) * 4.0f - 1e-4f) / 4.0f);
}

void UIImageCache::Forget() {
    for (auto& [file, entry] : entries_) entry.picture.texture = nullptr;
}

void UIImageCache::Release() {
    for (auto& [file, entry] : entries_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
        entry.picture.texture = nullptr;
    }
}

bool UIImageCache::Load(Entry& entry, const std::string& path, const std::string& user) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("UI image '" + path + "' (for " + user + "): cannot open the file");
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    entry.bytes = bytes.str();
    entry.svg = EndsWithSvg(path);
    return true;
}

bool UIImageCache::Rasterise(Entry& entry, float scale, const std::string& path) {
    SDL_Surface* surface = nullptr;
    if (!entry.svg) {
        surface = IMG_Load_RW(SDL_RWFromConstMem(entry.bytes.data(), static_cast<int>(entry.bytes.size())), 1);
    } else if (entry.picture.natural.x <= 0) {
        SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
        surface = IMG_LoadSVG_RW(rw);  // a size the header does not tell: rasterise once to learn it
        SDL_RWclose(rw);
    } else {
        const int w = std::max(1, static_cast<int>(std::lround(entry.picture.natural.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(entry.picture.natural.y * scale)));
        surface = ArtCache::LoadSizedSvg(entry.bytes, w, h);
    }
    if (!surface) {
        Log::Error("UI image '" + path + "': cannot decode: " + IMG_GetError());
        return false;
    }
    if (entry.picture.natural.x <= 0) {
        entry.picture.natural = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        entry.picture.scale = 1;
    } else {
        entry.picture.scale = static_cast<float>(surface->w) / entry.picture.natural.x;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("UI image '" + path + "': cannot make a texture: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entry.picture.texture = texture;
    return true;
}

const UIImageCache::Picture* UIImageCache::Get(SDL_Renderer* renderer, const std::string& file, float pixelsPerUnit,
                                               const std::string& user) {
    if (renderer != renderer_) {
        Forget();
        renderer_ = renderer;
    }
    auto it = entries_.find(file);
    if (it == entries_.end()) it = entries_.emplace(file, Entry{}).first;
    Entry& entry = it->second;
    if (entry.failed) return nullptr;
    const std::string path = Assets::Path(file);
    if (entry.bytes.empty()) {
        if (!Assets::IsSafeRelative(file) || !Load(entry, path, user)) {
            if (!Assets::IsSafeRelative(file)) Log::Error("UI image '" + file + "' (for " + user + "): not a path inside the assets folder");
            entry.failed = true;
            return nullptr;
        }
    }
    if (entry.svg && entry.picture.natural.x <= 0) {
        int w = 0, h = 0;
        if (ReadImageSize(entry.bytes, w, h)) entry.picture.natural = {static_cast<float>(w), static_cast<float>(h)};
    }
    // An SVG whose size is known is rasterised straight at the scale it is drawn at; asked only for its size
    // (before it is drawn), it is not rasterised at all.
    if (entry.svg && entry.picture.natural.x > 0 && pixelsPerUnit <= 0) return &entry.picture;
    const bool direct = entry.svg && entry.picture.natural.x > 0 && pixelsPerUnit > 0;
    if (!entry.picture.texture && !direct && !Rasterise(entry, 1, path)) {
        entry.failed = true;
        return nullptr;
    }
    if (entry.svg && pixelsPerUnit > 0) {
        const float have = entry.picture.scale;  // 1 before the first raster
        const bool outgrown = pixelsPerUnit > have * 1.01f || pixelsPerUnit < have * 0.5f;
        if (outgrown || !entry.picture.texture) {
            const float biggest = static_cast<float>(MaxTextureSide(renderer)) /
                                  std::max({entry.picture.natural.x, entry.picture.natural.y, 1.0f});
            // The first picture of one drawn at half to full size is made at exactly the size it is drawn (a
            // backdrop drawn at two thirds is not kept at full size and scaled down every frame); one that
            // grows later steps up in quarter octaves, so a growing panel is rasterised again a few times only.
            const float wanted = outgrown                  ? std::min(Bucket(pixelsPerUnit), biggest)
                                 : !entry.picture.texture ? std::min(pixelsPerUnit, biggest)
                                                          : have;
            if (!entry.picture.texture || std::fabs(wanted - have) > have * 0.01f) {
                // A failure keeps the old picture; with none at all the image cannot be drawn.
                if (!Rasterise(entry, wanted, path) && !entry.picture.texture) {
                    entry.failed = true;
                    return nullptr;
                }
            }
        }
    }
    return &entry.picture;
}

}  // namespace engine
