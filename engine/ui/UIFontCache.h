#pragma once
// Open fonts by file, weight and pixel size. The default face is assets/fonts/Regular.ttf (Bold.ttf for bold)
// when the game ships one, else DejaVu Sans from the system (fonts-dejavu-core). A font named by a text that
// cannot be opened is reported once and replaced by the default.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine {

class UIFontCache {
public:
    UIFontCache();
    ~UIFontCache();
    UIFontCache(const UIFontCache&) = delete;
    UIFontCache& operator=(const UIFontCache&) = delete;

    // `font` is a file below the assets folder, or empty for the default face. Null when no font at all opens.
    TTF_Font* Get(const std::string& font, bool bold, int pixelSize);

    // The default face's file for a weight (the game's own, else the system's).
    static std::string DefaultFile(bool bold);
    static constexpr int kMaxPixelSize = 512;

private:
    struct Open {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    TTF_Font* OpenFile(const std::string& path, bool syntheticBold, int pixelSize);
    void EvictOldest();

    bool ready_ = false;
    uint64_t clock_ = 0;
    std::map<std::tuple<std::string, bool, int>, Open> open_;
    std::set<std::string> reported_;
};

}  // namespace engine
