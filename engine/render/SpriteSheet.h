#pragma once
// Sprite sheets and background images described by JSON beside their image (assets/sprites/<name>.json):
//   sheet:      {"image": "hero.svg", "frameWidth": 64, "frameHeight": 64, "columns": 8, "pixelsPerUnit": 64,
//                "pivot": [0.5, 0.0], "clips": {"idle": {"frames": [0, 1], "fps": 8, "loop": true}}}
//   background: {"image": "hills.svg", "width": 1920, "height": 1080, "parallax": 0.1}
// The image is cut into equal cells, row-major from the top-left; the pivot is in fractions of a frame from its
// bottom-left corner. A sprite name may also be an image file ("gem.svg"): one frame, pivot at its centre.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct SheetClip {
    std::vector<int> frames;
    float fps = 10;
    bool loop = true;
    float Length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

struct SpriteSheet {
    std::string name;        // as data names it ("player")
    std::string file;        // the JSON file (for messages), or the image for a bare image
    std::string imagePath;   // the image on disk
    int frameWidth = 0;      // pixels of one cell in the image's own units (the SVG viewBox)
    int frameHeight = 0;
    int columns = 1;
    int rows = 1;
    float pixelsPerUnit = 64;
    Vec2 pivot{0.5f, 0.0f};
    std::map<std::string, SheetClip, std::less<>> clips;
    bool background = false;  // a background image (one frame) with its parallax factor
    float parallax = 0;

    int frameCount() const { return columns * rows; }
    Vec2 FrameSizeUnits() const { return {frameWidth / pixelsPerUnit, frameHeight / pixelsPerUnit}; }
    const SheetClip* FindClip(std::string_view clip) const {
        auto it = clips.find(clip);
        return it == clips.end() ? nullptr : &it->second;
    }
};

// Loads sheets once per process. Names are looked up below assets/sprites/ first, then below the extra roots
// that code (tests) adds; data can never name a path outside those folders.
class SpriteLibrary {
public:
    static SpriteLibrary& Global();

    // Throws LoadError naming the file and the problem.
    const SpriteSheet& Get(const std::string& name);
    bool Has(const std::string& name);
    // Registers a sheet built in code (tests, generated art).
    void Add(SpriteSheet sheet);
    void AddSearchRoot(const std::string& directory);
    // Parses one sheet description; file is used in messages and to find the image beside it.
    static SpriteSheet Parse(const json& description, const std::string& name, const std::string& file);

private:
    std::string Locate(const std::string& relative) const;
    std::map<std::string, SpriteSheet, std::less<>> sheets_;
    std::vector<std::string> roots_;
};

// A sprite named by data: validated when read, so a scene naming a missing sheet is refused with its place.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

template <>
struct FieldCodec<SpriteRef> {
    static void Read(const json& j, SpriteRef& out, FieldReader& r);
};

}  // namespace engine
