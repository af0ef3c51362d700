#pragma once
// The rendered texture of each text label, made again only when what it shows changes or when it is drawn
// noticeably larger (or much smaller) than it was rendered.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class UIFontCache;
class UIText;

class UITextCache {
public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   // texture pixels
        float pixelsPerUnit = 1;     // texture pixels per canvas unit of the label's space
        SDL_Texture* outlineTexture = nullptr;  // the letters grown by the outline, or null
        int outlinePixels = 0;       // the outline's width in texture pixels
    };

    UITextCache() = default;
    UITextCache(const UITextCache&) = delete;
    UITextCache& operator=(const UITextCache&) = delete;

    // The label's text rendered for `pixelsPerUnit` screen pixels per unit, wrapped at wrapWidth units (0: only at
    // line breaks). Null for an empty text or when no font opens.
    const Raster* Get(SDL_Renderer* renderer, const UIText& label, const std::string& shown, float wrapWidth,
                      float pixelsPerUnit, UIFontCache& fonts);
    // Destroys the textures of labels that are gone.
    void Prune();
    void Forget();
    void Release();

private:
    struct Entry {
        Ref<UIText> label;
        std::string signature;
        Raster raster;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::map<const UIText*, Entry> entries_;
};

}  // namespace engine
