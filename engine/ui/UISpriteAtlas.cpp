/*
 * Turns a JSON index into named sprites and answers lookups by name and frame. Load checks the
 * path, reads and validates the index, and keeps the result in a process-wide map; atlases that
 * name the same path share one read-only block of data. An index that fails validation throws
 * before it is stored, so the next Load reads it again. The codec at the end lets scene data name
 * an atlas by its path.
 */
#include "engine/ui/UISpriteAtlas.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Assets.h"
#include "engine/core/SceneBuilder.h"

namespace engine {

namespace {

// A missing key counts as 0, so a slice may list just the sides it needs. A negative value or a
// non-number throws.
float Number(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return 0;
    float value = 0;
    if (!JsonToFloat(j[key], value) || value < 0) throw LoadError(where + ": \"" + key + "\" must be a number not below 0");
    return value;
}

// A missing key is an error here, unlike in Number: Find divides by the column count, so a 0 must
// not get through.
int Whole(const json& j, const char* key, const std::string& where) {
    int value = 0;
    if (!j.contains(key) || !j[key].is_number_integer() || !JsonToInt(j[key], value) || value <= 0)
        throw LoadError(where + ": \"" + key + "\" must be a whole number above 0");
    return value;
}

UISpriteAtlas::Entry ReadEntry(const json& d, const std::string& folder, const std::string& where) {
    if (!d.is_object()) throw LoadError(where + ": expected an object");
    if (!d.contains("file") || !d["file"].is_string() || d["file"].get<std::string>().empty())
        throw LoadError(where + ": expected \"file\", the picture beside the index");
    // An index at "sprites/ui/ui.json" with "panel.svg" gives "sprites/ui/panel.svg". The joined
    // path is what gets checked, since ".." in the file name counts from the index's folder.
    const std::string file = folder.empty() ? d["file"].get<std::string>() : folder + "/" + d["file"].get<std::string>();
    if (!Assets::IsSafeRelative(file)) throw LoadError(where + ": the file '" + file + "' leaves the assets folder");
    UISpriteAtlas::Entry entry;
    entry.sprite = UISprite::File(file);
    if (d.contains("slice")) {
        const json& s = d["slice"];
        if (!s.is_object()) throw LoadError(where + ": \"slice\" must be {\"left\", \"top\", \"right\", \"bottom\"}");
        entry.sprite.slice = {Number(s, "left", where + " slice"), Number(s, "top", where + " slice"),
                              Number(s, "right", where + " slice"), Number(s, "bottom", where + " slice")};
    }
    // Without "frames" the four numbers stay 0, which Find reads as a picture with no cells.
    if (d.contains("frames")) {
        const json& f = d["frames"];
        if (!f.is_object()) throw LoadError(where + ": \"frames\" must be an object");
        entry.frameWidth = Whole(f, "frameWidth", where + " frames");
        entry.frameHeight = Whole(f, "frameHeight", where + " frames");
        entry.columns = Whole(f, "columns", where + " frames");
        entry.frameCount = Whole(f, "count", where + " frames");
    }
    return entry;
}

}  // namespace

UISpriteAtlas UISpriteAtlas::Load(const std::string& indexFile) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Data>> loaded;  // by full path: tests move the assets root
    if (!Assets::IsSafeRelative(indexFile)) throw LoadError("sprite atlas '" + indexFile + "' must stay inside the assets folder");
    const std::string path = Assets::Path(indexFile);
    // Held while the file is read as well, so two threads asking for one index cannot both load
    // it.
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) {
        UISpriteAtlas atlas;
        atlas.data_ = it->second;
        return atlas;
    }
    const json index = ReadJsonFile(path);
    if (!index.is_object() || !index.contains("images") || !index["images"].is_object())
        throw LoadError(path + ": expected {\"images\": {name: {\"file\": ...}, ...}}");
    auto data = std::make_shared<Data>();
    data->indexFile = indexFile;
    const std::string folder = std::filesystem::path(indexFile).parent_path().generic_string();
    for (const auto& [name, description] : index["images"].items())
        data->entries.emplace(name, ReadEntry(description, folder, path + ": image '" + name + "'"));
    // Reached once every entry has been read. Stored indexes are not replaced, so an edit to the
    // file shows after a restart.
    loaded.emplace(path, data);
    UISpriteAtlas atlas;
    atlas.data_ = std::move(data);
    return atlas;
}

const std::string& UISpriteAtlas::indexFile() const {
    // Static, so the reference returned for an empty atlas stays valid after the call.
    static const std::string none;
    return data_ ? data_->indexFile : none;
}

bool UISpriteAtlas::Contains(std::string_view name) const { return FindEntry(name) != nullptr; }

std::vector<std::string> UISpriteAtlas::Names() const {
    std::vector<std::string> names;
    if (data_)
        for (const auto& [name, entry] : data_->entries) names.push_back(name);
    return names;
}

// The pointer leads into the shared data, so it must not outlive that data.
const UISpriteAtlas::Entry* UISpriteAtlas::FindEntry(std::string_view name) const {
    if (!data_) return nullptr;
    auto it = data_->entries.find(name);
    return it == data_->entries.end() ? nullptr : &it->second;
}

std::optional<UISprite> UISpriteAtlas::Find(std::string_view name, int frame) const {
    const Entry* entry = FindEntry(name);
    if (!entry) return std::nullopt;
    if (frame < 0) return entry->sprite;
    // A plain picture has no cells, so even frame 0 finds nothing there; a negative frame was
    // answered above with the whole picture.
    if (entry->frameCount <= 0 || frame >= entry->frameCount) return std::nullopt;
    UISprite cell = entry->sprite;
    // With 6 columns of 200 by 200 cells, frame 8 is column 2 of row 1, so x = 400 and y = 200.
    cell.x = static_cast<float>((frame % entry->columns) * entry->frameWidth);
    cell.y = static_cast<float>((frame / entry->columns) * entry->frameHeight);
    cell.width = static_cast<float>(entry->frameWidth);
    cell.height = static_cast<float>(entry->frameHeight);
    // The insets were measured from the whole picture's edges and do not fit a single cell.
    cell.slice = {};
    return cell;
}

void FieldCodec<UISpriteAtlas>::Read(const json& j, UISpriteAtlas& out, FieldReader& r) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) r.place.Fail("expected a sprite atlas: the path of its index, e.g. \"sprites/ui/ui.json\"");
    // Load knows the file at fault but not the field that named it; reporting through r.place adds
    // that.
    try {
        out = UISpriteAtlas::Load(j.get<std::string>());
    } catch (const LoadError& e) {
        r.place.Fail(e.what());
    }
}

}  // namespace engine
