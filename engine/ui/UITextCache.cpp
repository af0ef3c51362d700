#include "engine/ui/UITextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UIFontCache.h"
#include "engine/ui/UIImageCache.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {
int WrapAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

void UITextCache::Forget() { entries_.clear(); }

void UITextCache::Release() {
    for (auto& [label, entry] : entries_)
        if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
    entries_.clear();
}

void UITextCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.label) {
            if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const UITextCache::Raster* UITextCache::Get(SDL_Renderer* renderer, const UIText& label, const std::string& shown,
                                            float wrapWidth, float pixelsPerUnit, UIFontCache& fonts) {
    if (renderer != renderer_) {
        Forget();
        renderer_ = renderer;
    }
    if (shown.empty() || label.fontSize <= 0 || pixelsPerUnit <= 0) return nullptr;
    Entry& entry = entries_[&label];
    if (entry.label.get() != &label) {  // a new label where a destroyed one was
        if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
        entry = Entry{const_cast<UIText*>(&label), {}, {}};
    }
    const std::string signature = shown + '\x1f' + label.font + '\x1f' + (label.bold ? "b" : "r") + '\x1f' +
                                  std::to_string(label.fontSize) + '\x1f' + std::to_string(std::lround(wrapWidth * 4)) +
                                  '\x1f' + std::to_string(WrapAlign(label.alignment));
    const float have = entry.raster.pixelsPerUnit;
    const bool sharpEnough = entry.raster.texture && pixelsPerUnit <= have * 1.01f && pixelsPerUnit >= have * 0.5f;
    if (entry.signature == signature && sharpEnough) return &entry.raster;

    // Rendered in the same quarter-octave steps as pictures, so a label that grows re-renders a few times.
    // A new text at a size that still fits keeps its size, so a clock that changes every frame keeps its look.
    const float scale = sharpEnough ? have : UIImageCache::Bucket(pixelsPerUnit);
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * scale));
    TTF_Font* font = fonts.Get(label.font, label.bold, pixelSize);
    if (!font) return nullptr;
    const float actual = static_cast<float>(std::clamp(pixelSize, 1, UIFontCache::kMaxPixelSize)) / label.fontSize;
    TTF_SetFontWrappedAlign(font, WrapAlign(label.alignment));
    const Uint32 wrapPixels = label.wrap && wrapWidth > 0 ? static_cast<Uint32>(std::floor(wrapWidth * actual)) : 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, wrapPixels);
    if (!surface) {
        Log::Warning(label.Who() + ": cannot render the text: " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
    entry.signature = signature;
    entry.raster = {texture, w, h, actual};
    return &entry.raster;
}

}  // namespace engine
