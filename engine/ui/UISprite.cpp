/*
 * Reads a sprite from JSON given as null, a file name, an atlas entry or a file with an optional
 * region and slice. Every form but null ends in a file name, and these meet at the shared path and
 * existence checks, atlas pictures included. Wrong data goes to place.Fail, which must not return,
 * since the lines after each call use what was just checked. A missing image is milder: it logs a
 * warning and the sprite keeps its file name.
 */
#include "engine/ui/UISprite.h"

#include <filesystem>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/UISpriteAtlas.h"

namespace engine {

namespace {
float NotNegative(const json& j, const DataPlace& place, const char* what) {
    const float v = detail::ReadFloat(j, place);
    if (v < 0) place.Fail(std::string("sprite ") + what + ": values must not be negative");
    return v;
}
}  // namespace

void FieldCodec<UISprite>::Read(const json& j, UISprite& out, FieldReader& r) {
    // Cleared first, so null or a left-out rect or slice leaves nothing of an earlier sprite
    // behind.
    out = {};
    if (j.is_null()) return;
    std::string file;
    if (j.is_string()) {
        file = j.get<std::string>();
    } else if (j.is_object() && j.contains("atlas")) {
        // Unknown keys are refused so that a misspelt one is reported instead of being silently
        // ignored.
        for (const auto& [key, value] : j.items())
            if (key != "atlas" && key != "name" && key != "frame") r.place.Fail("sprite: unknown key '" + key + "'");
        if (!j["atlas"].is_string() || !j.contains("name") || !j["name"].is_string())
            r.place.Fail("sprite: expected {\"atlas\": index file, \"name\": picture name}");
        UISpriteAtlas atlas;
        // A load error is passed on through the place, tying a broken atlas to the data that names
        // it.
        try {
            atlas = UISpriteAtlas::Load(j["atlas"].get<std::string>());
        } catch (const LoadError& e) {
            r.place.Fail(e.what());
        }
        const std::string name = j["name"].get<std::string>();
        // -1 means that no frame was asked for; it also keeps the frame out of the error message
        // below.
        int frame = -1;
        if (j.contains("frame")) {
            if (!j["frame"].is_number_integer() || j["frame"].get<int>() < 0)
                r.place.Fail("sprite frame: expected a whole number from 0");
            frame = j["frame"].get<int>();
        }
        const std::optional<UISprite> found = atlas.Find(name, frame);
        if (!found)
            r.place.Fail("sprite: the atlas '" + atlas.indexFile() + "' has no picture '" + name + "'" +
                         (frame >= 0 ? " with a frame " + std::to_string(frame) : ""));
        out = *found;
        file = out.file;
    } else if (j.is_object() && j.contains("file") && j["file"].is_string()) {
        file = j["file"].get<std::string>();
        if (j.contains("rect")) {
            const json& rect = j["rect"];
            if (!rect.is_array() || rect.size() != 4) r.place.Fail("sprite rect: expected [x, y, width, height]");
            out.x = detail::ReadFloat(rect[0], r.place);
            out.y = detail::ReadFloat(rect[1], r.place);
            out.width = detail::ReadFloat(rect[2], r.place);
            out.height = detail::ReadFloat(rect[3], r.place);
            // A zero size means the whole picture to hasRegion, so an explicit rect of that size
            // would lose its meaning.
            if (out.width <= 0 || out.height <= 0) r.place.Fail("sprite rect: width and height must be positive");
            if (out.x < 0 || out.y < 0) r.place.Fail("sprite rect: x and y must not be negative");
        }
        if (j.contains("slice")) {
            const json& slice = j["slice"];
            if (!slice.is_array() || slice.size() != 4) r.place.Fail("sprite slice: expected [left, top, right, bottom]");
            out.slice = {NotNegative(slice[0], r.place, "slice"), NotNegative(slice[1], r.place, "slice"),
                         NotNegative(slice[2], r.place, "slice"), NotNegative(slice[3], r.place, "slice")};
        }
        for (const auto& [key, value] : j.items())
            if (key != "file" && key != "rect" && key != "slice") r.place.Fail("sprite: unknown key '" + key + "'");
    } else {
        r.place.Fail("expected a sprite: an image file name, {\"file\": ..., \"rect\": [x, y, w, h]}, "
                     "{\"atlas\": ..., \"name\": ...} or null");
    }
    if (file.empty()) return;
    if (!Assets::IsSafeRelative(file)) r.place.Fail("sprite file '" + file + "' must stay inside the assets folder");
    std::error_code ec;
    static std::set<std::string> reported;  // a scene is checked, then built: say it once
    // The error code overload does not throw, so a path that cannot be examined counts as missing.
    // The key joins place and file, so one missing file named in two places is reported for each.
    if (!std::filesystem::is_regular_file(Assets::Path(file), ec) && reported.insert(r.place.Describe() + file).second)
        Log::Warning(r.place.Describe() + ": no image file '" + Assets::Path(file) + "'; the image shows its colour");
    out.file = std::move(file);
}

}  // namespace engine
