#pragma once
// A picture for UI images: an image file below assets/ (PNG, or SVG rasterised at the drawn size), optionally
// a region of it, in the file's own pixels (SVG user units), measured from the top-left corner, and optionally
// 9-slice insets (the corners a sliced image keeps as they are while the middle bands stretch).
//
// In data:  "sprite": "ui/heart.svg"
//      or   "sprite": {"file": "ui/hud.svg", "rect": [x, y, width, height], "slice": [left, top, right, bottom]}
//      or   "sprite": {"atlas": "sprites/ui/ui.json", "name": "panel"}   (insets from the index; "frame": k
//                                                                          picks a cell of a sheet)
//      or   "sprite": null  (no picture: the image is a solid colour)
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

// 9-slice insets in the picture's natural units, measured in from each side of the region.
struct UISlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const UISlice&) const = default;
};

struct UISprite {
    std::string file;                      // relative to the assets folder; empty for none
    float x = 0, y = 0, width = 0, height = 0;  // region; zero size for the whole picture
    UISlice slice;                         // 9-slice insets; none by default

    bool empty() const { return file.empty(); }
    bool hasRegion() const { return width > 0 && height > 0; }
    bool hasSlice() const { return !slice.empty(); }
    bool operator==(const UISprite&) const = default;

    static UISprite File(std::string file) { return UISprite{std::move(file)}; }
    static UISprite Region(std::string file, float x, float y, float width, float height) {
        return UISprite{std::move(file), x, y, width, height};
    }
};

// Refuses paths that leave the assets folder; a file that does not exist is reported once, with the place,
// and the image then shows its colour alone.
template <>
struct FieldCodec<UISprite> {
    static void Read(const json& j, UISprite& out, FieldReader& r);
};

}  // namespace engine
