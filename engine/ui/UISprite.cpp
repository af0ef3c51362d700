#include "engine/ui/UISprite.h"

#include <filesystem>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

void FieldCodec<UISprite>::Read(const json& j, UISprite& out, FieldReader& r) {
    out = {};
    if (j.is_null()) return;
    std::string file;
    if (j.is_string()) {
        file = j.get<std::string>();
    } else if (j.is_object() && j.contains("file") && j["file"].is_string()) {
        file = j["file"].get<std::string>();
        if (j.contains("rect")) {
            const json& rect = j["rect"];
            if (!rect.is_array() || rect.size() != 4) r.place.Fail("sprite rect: expected [x, y, width, height]");
            out.x = detail::ReadFloat(rect[0], r.place);
            out.y = detail::ReadFloat(rect[1], r.place);
            out.width = detail::ReadFloat(rect[2], r.place);
            out.height = detail::ReadFloat(rect[3], r.place);
            if (out.width <= 0 || out.height <= 0) r.place.Fail("sprite rect: width and height must be positive");
            if (out.x < 0 || out.y < 0) r.place.Fail("sprite rect: x and y must not be negative");
        }
        for (const auto& [key, value] : j.items())
            if (key != "file" && key != "rect") r.place.Fail("sprite: unknown key '" + key + "'");
    } else {
        r.place.Fail("expected a sprite: an image file name, {\"file\": ..., \"rect\": [x, y, w, h]} or null");
    }
    if (file.empty()) return;
    if (!Assets::IsSafeRelative(file)) r.place.Fail("sprite file '" + file + "' must stay inside the assets folder");
    std::error_code ec;
    static std::set<std::string> reported;  // a scene is checked, then built: say it once
    if (!std::filesystem::is_regular_file(Assets::Path(file), ec) && reported.insert(r.place.Describe() + file).second)
        Log::Warning(r.place.Describe() + ": no image file '" + Assets::Path(file) + "'; the image shows its colour");
    out.file = std::move(file);
}

}  // namespace engine
