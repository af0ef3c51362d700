/*
 * Opens SDL_ttf fonts on demand and keeps at most 32 open, keyed by the requested name, weight and
 * clamped size. Get returns the cached font or tries the named file and then the default face,
 * storing the result under the requested key. The cache owns the fonts: a pointer from Get lasts
 * until a later Get evicts it or the cache is destroyed, so callers should ask again instead of
 * keeping it.
 */
#include "engine/ui/UIFontCache.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxOpenFonts = 32;
const char* const kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

UIFontCache::UIFontCache() {
    // TTF_Init counts its callers, so each cache takes and gives back one reference.
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("UI text: cannot start SDL_ttf: ") + TTF_GetError());
}

UIFontCache::~UIFontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    if (ready_) TTF_Quit();
}

std::string UIFontCache::DefaultFile(bool bold) {
    const std::string own = Assets::Path(bold ? "fonts/Bold.ttf" : "fonts/Regular.ttf");
    if (IsFile(own)) return own;
    return bold ? kSystemBold : kSystemRegular;
}

TTF_Font* UIFontCache::OpenFile(const std::string& path, bool syntheticBold, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) return nullptr;
    if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

void UIFontCache::EvictOldest() {
    // lastUse comes from a counter raised on each use, so the smallest value marks the font unused
    // for longest.
    auto oldest = std::min_element(open_.begin(), open_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest == open_.end()) return;
    TTF_CloseFont(oldest->second.font);
    open_.erase(oldest);
}

TTF_Font* UIFontCache::Get(const std::string& font, bool bold, int pixelSize) {
    if (!ready_) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(font, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.font;
    }
    TTF_Font* opened = nullptr;
    if (!font.empty()) {
        const std::string path = Assets::IsSafeRelative(font) ? Assets::Path(font) : std::string();
        // A font of the game's own has one weight; bold is drawn by SDL_ttf.
        if (!path.empty()) opened = OpenFile(path, bold, pixelSize);
        // insert succeeds only the first time, so a name is reported once whatever sizes and
        // weights are asked for.
        if (!opened && reported_.insert(font).second)
            Log::Warning("UI text: cannot open the font '" + (path.empty() ? font : path) + "'" +
                         (path.empty() ? " (not a path inside the assets folder)" : std::string(": ") + TTF_GetError()) +
                         "; using the default face");
    }
    if (!opened) {
        const std::string path = DefaultFile(bold);
        opened = OpenFile(path, false, pixelSize);
        // Without a bold file, the regular face is thickened by SDL_ttf.
        if (!opened && bold) opened = OpenFile(DefaultFile(false), true, pixelSize);
        if (!opened) {
            if (reported_.insert("<default>").second)
                Log::Error("UI text: cannot open the default font '" + path + "': " + TTF_GetError() +
                           " (install fonts-dejavu-core or ship assets/fonts/Regular.ttf)");
            return nullptr;
        }
    }
    // Evicting before the insert keeps the limit and cannot pick the new font. A failed open has
    // returned by now, so it costs no cached font.
    if (open_.size() >= kMaxOpenFonts) EvictOldest();
    open_[key] = {opened, ++clock_};
    return opened;
}

}  // namespace engine
