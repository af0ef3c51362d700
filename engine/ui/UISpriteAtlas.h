#pragma once
// A named set of UI pictures, read from an index file below assets/ such as sprites/ui/ui.json:
//
//   {"images": {"panel": {"file": "panel.svg", "slice": {"left": 72, "top": 72, "right": 72, "bottom": 72}},
//               "ad_countdown_fill": {"file": "ad_countdown_fill.svg",
//                                     "frames": {"frameWidth": 200, "frameHeight": 200, "columns": 6, "count": 24}}}}
//
// Files are relative to the index's folder. Other keys of an entry (size, notes, pivot, ...) are left to the
// art's own tools. An index is read once per process and shared by every atlas that names it.
//
// In data an atlas is the index's path: "atlas": "sprites/ui/ui.json".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/UISprite.h"

namespace engine {

class UISpriteAtlas {
public:
    struct Entry {
        UISprite sprite;          // the whole picture, with its 9-slice insets when it has them
        int frameWidth = 0, frameHeight = 0, columns = 0, frameCount = 0;  // a sheet of equal cells, row-major
    };

    UISpriteAtlas() = default;
    // Reads an index (relative to the assets folder). Throws LoadError naming the file and the entry at fault.
    static UISpriteAtlas Load(const std::string& indexFile);

    bool empty() const { return !data_; }
    const std::string& indexFile() const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The named picture; `frame` picks one cell of a sheet (counted from 0, row by row). Nothing for an unknown
    // name or a frame outside the sheet.
    std::optional<UISprite> Find(std::string_view name, int frame = -1) const;
    const Entry* FindEntry(std::string_view name) const;

private:
    struct Data {
        std::string indexFile;
        std::map<std::string, Entry, std::less<>> entries;
    };
    std::shared_ptr<const Data> data_;
};

template <>
struct FieldCodec<UISpriteAtlas> {
    static void Read(const json& j, UISpriteAtlas& out, FieldReader& r);
};

}  // namespace engine
