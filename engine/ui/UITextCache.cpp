#include "engine/ui/UITextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UIFontCache.h"
#include "engine/ui/UIImageCache.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {
// 0 left, 1 centre, 2 right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks a text into lines no wider than wrapPixels (0: only at line breaks), between words; a word longer
// than the width gets a line of its own. Spaces at line ends are dropped, so aligned lines line up.
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapPixels) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapPixels <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= paragraph.size()) {
                const size_t space = paragraph.find(' ', i);
                const std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && WidthOf(font, candidate) > wrapPixels) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::string::npos) break;
                i = space + 1;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The whole block in white on transparent, each line placed by the alignment. With an outline, the same lines
// grown by `outline` pixels on every side, in a block that much larger all round, so that the plain block laid
// `outline` pixels in from its corner covers it exactly.
SDL_Surface* RenderBlock(TTF_Font* font, const std::vector<std::string>& lines, int column, int outline) {
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> plain;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
        plain.push_back(s);
    }
    std::vector<SDL_Surface*> grown(lines.size(), nullptr);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) grown[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        TTF_SetFontOutline(font, 0);
    }
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    const int border = std::max(outline, 0);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * border, height + 2 * border, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < plain.size(); ++i) {
        SDL_Surface* s = plain[i];
        if (!s) continue;
        const int x = column == 0 ? 0 : column == 1 ? (width - s->w) / 2 : width - s->w;
        SDL_Surface* drawn = outline > 0 ? grown[i] : s;
        if (block && drawn) {
            SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);  // copy the glyphs' coverage as it is
            SDL_Rect to{x, static_cast<int>(i) * skip, drawn->w, drawn->h};
            SDL_BlitSurface(drawn, nullptr, block, &to);
        }
    }
    for (SDL_Surface* s : plain) SDL_FreeSurface(s);
    for (SDL_Surface* s : grown) SDL_FreeSurface(s);
    return block;
}
}  // namespace

namespace {
void DestroyTextures(UITextCache::Raster& raster) {
    if (raster.texture) SDL_DestroyTexture(raster.texture);
    if (raster.outlineTexture) SDL_DestroyTexture(raster.outlineTexture);
    raster.texture = raster.outlineTexture = nullptr;
}

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

void UITextCache::Forget() { entries_.clear(); }

void UITextCache::Release() {
    for (auto& [label, entry] : entries_) DestroyTextures(entry.raster);
    entries_.clear();
}

void UITextCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.label) {
            DestroyTextures(it->second.raster);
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
        DestroyTextures(entry.raster);
        entry = Entry{const_cast<UIText*>(&label), {}, {}};
    }
    const std::string signature = shown + '\x1f' + label.font + '\x1f' + (label.bold ? "b" : "r") + (label.wrap ? "w" : "n") + '\x1f' +
                                  std::to_string(label.fontSize) + '\x1f' + std::to_string(std::lround(wrapWidth * 4)) +
                                  '\x1f' + std::to_string(Column(label.alignment)) + '\x1f' +
                                  std::to_string(std::lround(std::max(label.outline, 0.0f) * 16));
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
    const int wrapPixels = label.wrap && wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * actual))) : 0;
    const std::vector<std::string> lines = BreakLines(font, shown, wrapPixels);
    SDL_Surface* surface = RenderBlock(font, lines, Column(label.alignment), 0);
    if (!surface) {
        Log::Warning(label.Who() + ": cannot render the text: " + TTF_GetError());
        return nullptr;
    }
    const int outlinePixels = label.outline > 0 ? std::max(1, static_cast<int>(std::lround(label.outline * actual))) : 0;
    SDL_Surface* grown = outlinePixels > 0 ? RenderBlock(font, lines, Column(label.alignment), outlinePixels) : nullptr;
    SDL_Texture* texture = ToTexture(renderer, surface);
    SDL_Texture* outlineTexture = grown ? ToTexture(renderer, grown) : nullptr;
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (grown) SDL_FreeSurface(grown);
    if (!texture) {
        if (outlineTexture) SDL_DestroyTexture(outlineTexture);
        return nullptr;
    }
    DestroyTextures(entry.raster);
    entry.signature = signature;
    entry.raster = {texture, w, h, actual, outlineTexture, outlineTexture ? outlinePixels : 0};
    return &entry.raster;
}

}  // namespace engine
