/*
 * Loads sprite sheets by name, checks them and keeps them for later requests. Get answers from the
 * map or else finds the file, lets Parse check the JSON by itself, and then measures the picture
 * to test the JSON's claims against it. A sheet is stored only after these checks, so a name that
 * failed is tried afresh next time. Problems travel as LoadError, which Has turns into false and
 * the field reader into a failure at the place in the data.
 */
#include "engine/render/SpriteSheet.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/ImageSize.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    // The length test comes first because sizes are unsigned: for a name shorter than the suffix
    // the subtraction would wrap round and compare would throw.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

bool IsImageName(const std::string& name) { return EndsWith(name, ".svg") || EndsWith(name, ".png"); }

[[noreturn]] void Fail(const std::string& file, const std::string& problem) {
    throw LoadError(file + ": " + problem);
}

int ReadPositiveInt(const json& d, const char* key, const std::string& file) {
    if (!d.contains(key)) Fail(file, std::string("missing \"") + key + "\"");
    if (!d[key].is_number_integer() || d[key].get<int>() <= 0)
        Fail(file, std::string("\"") + key + "\" must be a positive integer");
    return d[key].get<int>();
}

// The natural size of an image (for bare images and for checking sheets against their picture): read from
// its header, decoded only when the header says too little.
bool ImageSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; trimming to what arrived keeps the
    // padding away from the header reader.
    head.resize(static_cast<size_t>(in.gcount()));
    if (ReadImageSize(head, w, h)) return true;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Global() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::AddSearchRoot(const std::string& directory) {
    if (std::find(roots_.begin(), roots_.end(), directory) == roots_.end()) roots_.push_back(directory);
}

std::string SpriteLibrary::Locate(const std::string& relative) const {
    const std::string primary = Assets::Path("sprites/" + relative);
    if (std::filesystem::exists(primary)) return primary;
    for (const std::string& root : roots_) {
        const std::string candidate = root + "/" + relative;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    // Found nowhere: the standard path is returned anyway, so the caller's error names the place
    // where the file is expected.
    return primary;
}

void SpriteLibrary::Add(SpriteSheet sheet) {
    const std::string name = sheet.name;
    // A sheet already held under this name is overwritten in place, so references given out
    // earlier show the new contents.
    sheets_[name] = std::move(sheet);
}

bool SpriteLibrary::Has(const std::string& name) {
    try {
        // Has loads the sheet in full, so after a true answer the next Get comes straight from the
        // map.
        Get(name);
        return true;
    } catch (const LoadError&) {
        return false;
    }
}

SpriteSheet SpriteLibrary::Parse(const json& d, const std::string& name, const std::string& file) {
    if (!d.is_object()) Fail(file, "expected a sprite sheet object");
    SpriteSheet sheet;
    sheet.name = name;
    sheet.file = file;
    if (!d.contains("image") || !d["image"].is_string()) Fail(file, "missing \"image\"");
    const std::string image = d["image"].get<std::string>();
    // Checked before the join below, since joining an absolute path would discard the sheet's
    // folder.
    if (!Assets::IsSafeRelative(image)) Fail(file, "\"image\" must be a file beside the sheet, not '" + image + "'");
    sheet.imagePath = (std::filesystem::path(file).parent_path() / image).string();
    if (d.contains("pixelsPerUnit")) {
        if (!d["pixelsPerUnit"].is_number() || d["pixelsPerUnit"].get<float>() <= 0)
            Fail(file, "\"pixelsPerUnit\" must be a positive number");
        sheet.pixelsPerUnit = d["pixelsPerUnit"].get<float>();
    }
    if (d.contains("pivot")) {
        const json& p = d["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            Fail(file, "\"pivot\" must be [x, y] in fractions of a frame");
        // The fractions are not limited to 0..1, so a pivot may lie outside the frame.
        sheet.pivot = {p[0].get<float>(), p[1].get<float>()};
    }

    // Either key makes the sheet a background. Both sizes are then required, columns and rows stay
    // 1, and clips are not read.
    if (d.contains("width") || d.contains("parallax")) {
        // A background: one frame covering the whole image.
        sheet.background = true;
        sheet.frameWidth = ReadPositiveInt(d, "width", file);
        sheet.frameHeight = ReadPositiveInt(d, "height", file);
        if (d.contains("parallax")) {
            if (!d["parallax"].is_number()) Fail(file, "\"parallax\" must be a number");
            sheet.parallax = d["parallax"].get<float>();
        }
        // The struct's own default is the bottom centre, which suits figures standing on the
        // ground; a background without a pivot is centred instead.
        if (!d.contains("pivot")) sheet.pivot = {0.5f, 0.5f};
        return sheet;
    }

    sheet.frameWidth = ReadPositiveInt(d, "frameWidth", file);
    sheet.frameHeight = ReadPositiveInt(d, "frameHeight", file);
    sheet.columns = d.contains("columns") ? ReadPositiveInt(d, "columns", file) : 1;
    // Zero means "not given" until Get works the rows out from the picture's height, so
    // frameCount() is 0 on such a sheet straight from Parse.
    sheet.rows = d.contains("rows") ? ReadPositiveInt(d, "rows", file) : 0;
    if (d.contains("clips")) {
        if (!d["clips"].is_object()) Fail(file, "\"clips\" must be an object of clips");
        for (const auto& [clipName, c] : d["clips"].items()) {
            const std::string where = "clip '" + clipName + "': ";
            if (!c.is_object() || !c.contains("frames") || !c["frames"].is_array() || c["frames"].empty())
                Fail(file, where + "needs a non-empty \"frames\" list");
            SheetClip clip;
            for (const json& f : c["frames"]) {
                // Only the lower bound can be tested here, as the number of rows may still be
                // unknown; Get tests the upper one.
                if (!f.is_number_integer() || f.get<int>() < 0) Fail(file, where + "frames must be indices >= 0");
                clip.frames.push_back(f.get<int>());
            }
            if (c.contains("fps")) {
                if (!c["fps"].is_number() || c["fps"].get<float>() <= 0) Fail(file, where + "\"fps\" must be positive");
                clip.fps = c["fps"].get<float>();
            }
            if (c.contains("loop")) {
                if (!c["loop"].is_boolean()) Fail(file, where + "\"loop\" must be true or false");
                clip.loop = c["loop"].get<bool>();
            }
            sheet.clips.emplace(clipName, std::move(clip));
        }
    }
    return sheet;
}

const SpriteSheet& SpriteLibrary::Get(const std::string& name) {
    // The map is asked before the name is judged, so a sheet registered through Add is found
    // whatever its name looks like.
    if (auto it = sheets_.find(name); it != sheets_.end()) return it->second;
    if (name.empty()) throw LoadError("no sprite named");
    if (!Assets::IsSafeRelative(name)) throw LoadError("sprite '" + name + "': not a sprite name");

    SpriteSheet sheet;
    if (IsImageName(name)) {
        // A bare image: one frame of its natural size.
        sheet.name = name;
        sheet.file = Locate(name);
        sheet.imagePath = sheet.file;
        if (!ImageSize(sheet.imagePath, sheet.frameWidth, sheet.frameHeight))
            Fail(sheet.file, std::string("cannot read the image: ") + IMG_GetError());
        sheet.pivot = {0.5f, 0.5f};
    } else {
        const std::string file = Locate(name + ".json");
        sheet = Parse(ReadJsonFile(file), name, file);
        int w = 0, h = 0;
        if (!ImageSize(sheet.imagePath, w, h))
            Fail(file, "cannot read the image '" + sheet.imagePath + "': " + IMG_GetError());
        if (!sheet.background) {
            // Only whole rows count: with cells 64 high, a picture 512 high has 8 rows and one 500
            // high has 7. A picture lower than one cell still counts as one row.
            const int derivedRows = std::max(1, h / sheet.frameHeight);
            if (sheet.rows == 0) sheet.rows = derivedRows;
            // 8 columns of 64 need at least 512 pixels; a wider picture is accepted.
            if (w < sheet.columns * sheet.frameWidth)
                Fail(file, "the image is " + std::to_string(w) + " wide, less than " + std::to_string(sheet.columns) +
                               " columns of " + std::to_string(sheet.frameWidth));
            // With 8 columns and 2 rows, the frames 0 to 15 are valid and 16 is refused.
            for (const auto& [clipName, clip] : sheet.clips)
                for (int f : clip.frames)
                    if (f >= sheet.frameCount())
                        Fail(file, "clip '" + clipName + "': frame " + std::to_string(f) + " is past the sheet's " +
                                       std::to_string(sheet.frameCount()) + " frames");
        }
    }
    // References into a std::map stay valid as other sheets are added, which SpriteRenderer relies
    // on when it keeps the address.
    return sheets_.emplace(name, std::move(sheet)).first->second;
}

void FieldCodec<SpriteRef>::Read(const json& j, SpriteRef& out, FieldReader& r) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) r.place.Fail("expected a sprite name");
    out.name = j.get<std::string>();
    // An empty name means no sprite, just as null does, and is not an error.
    if (out.name.empty()) return;
    try {
        SpriteLibrary::Global().Get(out.name);
    } catch (const LoadError& e) {
        r.place.Fail(std::string("sprite '") + out.name + "': " + e.what());
    }
}

}  // namespace engine
