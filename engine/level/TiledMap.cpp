/*
 * Reads a Tiled JSON map and the tilesets it names into a Map with a flat list of layers, refusing
 * whatever the format or the limits below do not allow by throwing LoadError. ReadMap is the way
 * in: it returns the kept map while the files behind it are unchanged, and otherwise runs Read.
 * Read takes the map's own fields first, then the tilesets sorted by first tile number, then the
 * layers, because each cell is checked against the tilesets as its layer is read. A Reading passed
 * down through these steps collects what the result depended on, and the kept map is later
 * compared with it. The helpers carry a "where" text that grows from file to layer to object, so
 * an error names the exact place.
 */
#include "engine/level/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/JsonText.h"

namespace engine::tiled {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kMaxCells = 4096;  // a side of a map or a layer; larger is a broken file, not a level
// Cell positions of layers and chunks stay within this distance of the origin, so sums of positions and sizes
// never overflow; pixel coordinates within kMaxPixels, so they convert to floats without loss of sense.
constexpr int kMaxCellPosition = 1 << 20;
constexpr double kMaxPixels = 1e9;
constexpr int kMaxTilePixels = 4096;     // a side of one tile
constexpr int kMaxTilesPerSet = 1 << 20;

// Since this never returns, code after a failed check can rely on the checked condition, and
// functions such as ReadCells need no value to return on their error branches.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) { throw LoadError(where + ": " + problem); }

// What reading a map depended on besides its path: the bytes of each file read (the map first, then its external
// tilesets) and whether each vector picture looked for beside a tileset's picture was there.
struct Reading {
    std::vector<std::pair<std::string, std::string>> files;  // path, bytes
    // Pictures that were not found are listed too, so adding a vector file later makes the kept
    // map out of date.
    std::vector<std::pair<fs::path, bool>> pictures;          // path, found

    // Every JSON file of a map has to be read through here; one read another way would not be in
    // the list, and a change to it would go unnoticed.
    json Parse(const std::string& file) {
        std::string text = ReadTextFile(file);
        json value = ParseJsonText(text, file);
        // The text is moved only after parsing has used it. These are the very bytes the value
        // came from, so a later comparison is with what was really parsed.
        files.emplace_back(file, std::move(text));
        return value;
    }
};

// The result refers into j, so j must outlive it. The contains test has to come first: reading a
// missing key of a const json object is undefined behaviour rather than an exception.
const json& Need(const json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return j[key];
}

// A number written as 3.0 is a float to the JSON library and is refused here, even though its
// value is whole.
int NeedInt(const json& j, const char* key, const std::string& where) {
    const json& v = Need(j, key, where);
    int out = 0;
    if (!v.is_number_integer() || !JsonToInt(v, out))
        Fail(where, std::string("\"") + key + "\" must be a whole number of 32 bits, not " + JsonExcerpt(v));
    return out;
}

// A layer's or chunk's position in cells.
int NeedCellPosition(const json& j, const char* key, const std::string& where) {
    const int v = NeedInt(j, key, where);
    if (v < -kMaxCellPosition || v > kMaxCellPosition)
        Fail(where, std::string("\"") + key + "\" of " + std::to_string(v) + " cells is out of range");
    return v;
}

// The fallback is for an absent key only and is returned without a range check. Values beyond
// kMaxPixels on either side of zero are refused, which keeps the casts to float made by the
// callers within range.
double NumberOr(const json& j, const char* key, double fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    double out = 0;
    if (!JsonToDouble(v, out)) Fail(where, std::string("\"") + key + "\" must be a number, not " + JsonExcerpt(v));
    if (std::fabs(out) > kMaxPixels) Fail(where, std::string("\"") + key + "\" of " + JsonExcerpt(v) + " is out of range");
    return out;
}

// A key that is present but null is an error, not a reason to use the fallback; StringOr follows
// the same rule.
bool BoolOr(const json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

std::string StringOr(const json& j, const char* key, const std::string& fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
    return j[key].get<std::string>();
}

// Tiled 1.9 calls the class of objects and tiles "class", other versions "type".
std::string ClassOf(const json& j, const std::string& where) {
    // An empty "class" counts as absent, so "type" is still looked at; when both are filled in,
    // "class" wins.
    const std::string c = StringOr(j, "class", "", where);
    return c.empty() ? StringOr(j, "type", "", where) : c;
}

// Keeps the order of the file and does not merge properties of the same name; Find then returns
// the first of them.
Properties ReadProperties(const json& j, const std::string& where) {
    Properties out;
    if (!j.contains("properties")) return out;
    const json& list = j["properties"];
    if (!list.is_array()) Fail(where, "\"properties\" must be a list");
    for (const json& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            Fail(where, "a property needs a \"name\"");
        // A property without a type is a string, as StringOr's fallback says. A missing value
        // becomes null, which a class property accepts while a string, bool or int refuses it.
        Property prop{p["name"].get<std::string>(), StringOr(p, "type", "string", where), p.value("value", json())};
        const std::string here = where + ": property '" + prop.name + "'";
        const json& v = prop.value;
        bool ok = false;
        int whole = 0;  // what the value reads as; read again by the importer, so checked here
        float real = 0;
        if (prop.type == "string" || prop.type == "file" || prop.type == "color") ok = v.is_string();
        else if (prop.type == "int") ok = v.is_number_integer() && JsonToInt(v, whole);
        else if (prop.type == "float") ok = JsonToFloat(v, real);
        else if (prop.type == "bool") ok = v.is_boolean();
        else if (prop.type == "object") ok = v.is_number_integer() && JsonToInt(v, whole);
        else if (prop.type == "class") ok = v.is_object() || v.is_null();
        else Fail(here, "bad property type '" + prop.type + "'");
        if (!ok) Fail(here, "a value of type '" + prop.type + "' cannot be " + JsonExcerpt(v));
        out.push_back(std::move(prop));
    }
    return out;
}

// Compares whole path elements without touching the disk, so both paths must already be resolved.
// With the root /game/assets, /game/assets/maps/a.tmj gives maps/a.tmj and is inside, while
// /game/assets2/a.tmj gives ../assets2/a.tmj and is not, though the text begins the same. An empty
// result means that no relative path exists, as between two drives.
bool IsInside(const fs::path& resolved, const fs::path& root) {
    const fs::path relative = resolved.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// The folder a map's files must stay in: the assets folder, or the map's own folder for a map kept elsewhere
// (a level given on the command line).
fs::path FolderOfFiles(const std::string& mapFile) {
    // The error_code overloads report failure by an empty path instead of a filesystem exception.
    // weakly_canonical also accepts paths whose last parts do not exist, so a missing map gets
    // this far and fails when it is read.
    std::error_code ec;
    const fs::path assets = fs::weakly_canonical(Assets::Root(), ec);
    const fs::path map = fs::weakly_canonical(mapFile, ec);
    return IsInside(map, assets) ? assets : map.parent_path();
}

// Where a path named in a file points, as a path below the assets folder when it lies inside it. A path that
// leaves the map's folder of files is refused: data never reaches other files of the machine.
std::string AssetPath(const std::string& fromFile, const std::string& named, const fs::path& folder,
                      const std::string& where) {
    // A name is relative to the file that contains it, not to the assets folder: levels/one.tmj
    // naming ../art/tiles.png means art/tiles.png.
    const fs::path full = (fs::path(fromFile).parent_path() / named).lexically_normal();
    std::error_code ec;
    // Resolving follows symbolic links, so a link inside the folder that points out of it is
    // refused as well; the normalized path alone would not show this.
    const fs::path resolved = fs::weakly_canonical(full, ec);
    // An absolute name has to be tested on its own because joining it with a folder drops the
    // folder. An empty name would stand for the folder itself.
    if (named.empty() || fs::path(named).is_absolute() || !IsInside(resolved, folder))
        Fail(where, "the path '" + named + "' leads outside the folder " + folder.generic_string());
    const fs::path root = fs::weakly_canonical(Assets::Root(), ec);
    if (IsInside(resolved, root)) return resolved.lexically_relative(root).generic_string();
    return full.generic_string();
}

// Tiled needs a raster picture of the art; the game draws the vector original when one sits beside it.
std::string PreferVectorArt(const std::string& image, Reading& reading) {
    fs::path svg(image);
    if (svg.extension() != ".png") return image;
    svg.replace_extension(".svg");
    // For art inside the assets folder AssetPath gives a path relative to that folder, so the root
    // is put in front before the disk is asked. The returned path stays in the relative form.
    const fs::path onDisk = svg.is_absolute() ? svg : fs::path(Assets::Root()) / svg;
    std::error_code ec;
    // With the error_code overload a failed lookup counts as not found, and the raster picture is
    // used.
    const bool found = fs::is_regular_file(onDisk, ec);
    reading.pictures.emplace_back(onDisk, found);
    return found ? svg.generic_string() : image;
}

// The file is what the image path is relative to: the tileset's own file when it is external, the
// map when it is embedded. Where is only for messages.
TilesetData ReadTileset(const json& j, const std::string& file, const std::string& where, uint32_t firstGid,
                        const fs::path& folder, Reading& reading) {
    if (!j.is_object()) Fail(where, "a tileset must be an object");
    TilesetData t;
    t.file = file;
    t.sheet.firstGid = firstGid;
    t.sheet.name = StringOr(j, "name", "", where);
    if (!j.contains("image"))
        Fail(where, "tilesets made of separate images are not supported; use one image of equal cells");
    t.sheet.image = PreferVectorArt(AssetPath(file, StringOr(j, "image", "", where), folder, where), reading);
    t.sheet.tileWidth = NeedInt(j, "tilewidth", where);
    t.sheet.tileHeight = NeedInt(j, "tileheight", where);
    t.sheet.columns = NeedInt(j, "columns", where);
    t.sheet.tileCount = NeedInt(j, "tilecount", where);
    // This comes before the upper limits because those cast the tile count to unsigned, where a
    // negative count would turn into a huge one.
    if (t.sheet.tileWidth <= 0 || t.sheet.tileHeight <= 0 || t.sheet.columns <= 0 || t.sheet.tileCount <= 0)
        Fail(where, "tile size, columns and tile count must be positive");
    // Tile numbers must fit the low 28 bits that TilesetOf keeps, or a high one would be mistaken
    // for flip bits. With 100 tiles the largest first number allowed is 0x0FFFFFFF - 100 =
    // 0x0FFFFF9B.
    if (t.sheet.tileWidth > kMaxTilePixels || t.sheet.tileHeight > kMaxTilePixels || t.sheet.columns > kMaxCells ||
        t.sheet.tileCount > kMaxTilesPerSet || firstGid > 0x0FFFFFFFu - static_cast<uint32_t>(t.sheet.tileCount))
        Fail(where, "tile size, columns, tile count or first tile number out of range");
    if (NumberOr(j, "margin", 0, where) != 0 || NumberOr(j, "spacing", 0, where) != 0)
        Fail(where, "margins and spacing between cells are not supported");
    if (j.contains("tiles")) {
        if (!j["tiles"].is_array()) Fail(where, "\"tiles\" must be a list");
        for (const json& tile : j["tiles"]) {
            const int id = NeedInt(tile, "id", where);
            const std::string here = where + ": tile " + std::to_string(id);
            if (id < 0 || id >= t.sheet.tileCount) Fail(here, "the id is outside the tileset");
            // Just the tiles listed in the file get an entry, and a second entry with the same id
            // replaces the first.
            t.tiles[id] = {ClassOf(tile, here), ReadProperties(tile, here)};
        }
    }
    return t;
}

std::vector<uint8_t> DecodeBase64(const std::string& text, const std::string& where) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // Each character adds 6 bits at the low end, and a byte is taken from the top of the pending
    // bits once there are 8. "AQAAAA==" gives the bytes 1, 0, 0, 0: "AQ" is 000000 010000, whose
    // first 8 bits are 1, with 4 bits carried on. Bits already used are not cleared; they shift
    // out of the unsigned buffer, and the mask hides them.
    std::vector<uint8_t> out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding carries no data. The bits left over at the end, 4 in the example above, are
        // dropped because no full byte forms.
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        const int v = value(c);
        if (v < 0) Fail(where, "the layer data is not valid Base64");
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Cell data as written: a list of numbers, or Base64 of little-endian 32-bit numbers.
std::vector<uint32_t> ReadCells(const json& holder, const json& layer, size_t count, const std::string& where) {
    // Holder is the layer itself or one of its chunks, while the compression is named on the
    // layer, which is why both are passed. The JSON type of the data decides how it is read; the
    // layer's "encoding" is not consulted.
    const json& data = Need(holder, "data", where);
    std::vector<uint32_t> cells;
    if (data.is_array()) {
        cells.reserve(data.size());
        for (const json& v : data) {
            if (!v.is_number_unsigned() || v.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
                Fail(where, "a cell holds " + JsonExcerpt(v) + ", not a tile number");
            cells.push_back(static_cast<uint32_t>(v.get<uint64_t>()));
        }
    } else if (data.is_string()) {
        const std::string compression = StringOr(layer, "compression", "", where);
        if (!compression.empty())
            Fail(where, "compressed layer data (" + compression +
                            ") is not supported; save the map with the CSV or uncompressed Base64 layer format");
        const std::vector<uint8_t> bytes = DecodeBase64(data.get<std::string>(), where);
        if (bytes.size() % 4 != 0) Fail(where, "the Base64 layer data is cut short");
        // The first byte is the lowest, so 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The top byte is
        // cast before shifting because a flipped tile sets the highest bit, which does not fit a
        // signed int.
        for (size_t i = 0; i < bytes.size(); i += 4)
            cells.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<uint32_t>(bytes[i + 3]) << 24));
    } else {
        Fail(where, "\"data\" must be a list of tile numbers or a Base64 string");
    }
    // ReadTileLayer and the later loops index cells by width and height without further checks, so
    // the count must match exactly.
    if (cells.size() != count)
        Fail(where, "the data holds " + std::to_string(cells.size()) + " cells, not " + std::to_string(count));
    return cells;
}

void ReadTileLayer(const json& j, Layer& layer, bool infinite, const std::string& where) {
    auto checkSize = [&](int w, int h, const std::string& here) {
        if (w < 0 || h < 0 || w > kMaxCells || h > kMaxCells)
            Fail(here, "a size of " + std::to_string(w) + " x " + std::to_string(h) + " cells is out of range");
    };
    if (!j.contains("chunks")) {
        layer.width = NeedInt(j, "width", where);
        layer.height = NeedInt(j, "height", where);
        // The size is checked before it is multiplied: a negative side cast to size_t would become
        // an enormous count.
        checkSize(layer.width, layer.height, where);
        layer.startX = j.contains("x") ? NeedCellPosition(j, "x", where) : 0;
        layer.startY = j.contains("y") ? NeedCellPosition(j, "y", where) : 0;
        layer.gids = ReadCells(j, j, static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height), where);
        return;
    }
    // A map that is not infinite must give each tile layer as one block.
    if (!infinite) Fail(where, "chunks belong to infinite maps");
    const json& chunks = j["chunks"];
    if (!chunks.is_array()) Fail(where, "\"chunks\" must be a list");
    struct Chunk {
        int x, y, w, h;
        std::vector<uint32_t> cells;
    };
    std::vector<Chunk> read;
    // The bounds start inverted, so the first chunk sets all four whatever its position, negative
    // ones included.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const json& c : chunks) {
        Chunk chunk{NeedCellPosition(c, "x", where), NeedCellPosition(c, "y", where), NeedInt(c, "width", where),
                    NeedInt(c, "height", where), {}};
        const std::string here = where + ": chunk at (" + std::to_string(chunk.x) + ", " + std::to_string(chunk.y) + ")";
        checkSize(chunk.w, chunk.h, here);
        chunk.cells = ReadCells(c, j, static_cast<size_t>(chunk.w) * static_cast<size_t>(chunk.h), here);
        x0 = std::min(x0, chunk.x);
        y0 = std::min(y0, chunk.y);
        x1 = std::max(x1, chunk.x + chunk.w);
        y1 = std::max(y1, chunk.y + chunk.h);
        read.push_back(std::move(chunk));
    }
    // Without chunks the bounds are still inverted, and subtracting them below would overflow; the
    // layer simply keeps no cells.
    if (read.empty()) return;
    // Each chunk may be small and yet lie far from the others, so the joined size is checked
    // before memory is taken for it.
    checkSize(x1 - x0, y1 - y0, where);
    layer.startX = x0;
    layer.startY = y0;
    layer.width = x1 - x0;
    layer.height = y1 - y0;
    // Cells that no chunk covers stay 0, which means empty.
    layer.gids.assign(static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height), 0);
    // Moves each chunk from its own position to one counted from the layer's top left. For 16 x 16
    // chunks at (-16, 0) and (0, 0) the layer starts at -16 and is 32 wide, so the first cell of
    // the second chunk goes to column 0 - (-16) = 16. Where chunks overlap, the later one in the
    // file wins.
    for (const Chunk& c : read)
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                layer.gids[static_cast<size_t>((c.y - y0 + y) * layer.width + (c.x - x0 + x))] =
                    c.cells[static_cast<size_t>(y * c.w + x)];
}

Object ReadObject(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "an object must be a JSON object");
    Object o;
    // The id and name are read first because Label uses them in the messages for everything after.
    o.id = NeedInt(j, "id", where);
    o.name = StringOr(j, "name", "", where);
    o.className = ClassOf(j, where + ": " + o.Label());
    // The label is built again now that the class is known, since a nameless object is labelled by
    // its class.
    const std::string here = where + ": " + o.Label();
    if (j.contains("template"))
        Fail(here, "Tiled object templates are not supported; give the object a class instead");
    o.x = NumberOr(j, "x", 0, here);
    o.y = NumberOr(j, "y", 0, here);
    o.width = NumberOr(j, "width", 0, here);
    o.height = NumberOr(j, "height", 0, here);
    o.rotation = NumberOr(j, "rotation", 0, here);
    o.visible = BoolOr(j, "visible", true, here);
    auto readPoints = [&](const json& list) {
        if (!list.is_array()) Fail(here, "the points must be a list");
        // Points stay as offsets in pixels; the object's position and rotation are not applied
        // here.
        for (const json& p : list)
            o.points.push_back({static_cast<float>(NumberOr(p, "x", 0, here)), static_cast<float>(NumberOr(p, "y", 0, here))});
    };
    // The markers are tried in this order and the first match decides. An object with none of them
    // keeps the shape that Object starts with.
    if (BoolOr(j, "point", false, here)) {
        o.shape = Object::Shape::Point;
    } else if (BoolOr(j, "ellipse", false, here)) {
        o.shape = Object::Shape::Ellipse;
    } else if (j.contains("polygon")) {
        o.shape = Object::Shape::Polygon;
        readPoints(j["polygon"]);
    } else if (j.contains("polyline")) {
        o.shape = Object::Shape::Polyline;
        readPoints(j["polyline"]);
    } else if (j.contains("gid")) {
        o.shape = Object::Shape::Tile;
        if (!j["gid"].is_number_unsigned() || j["gid"].get<uint64_t>() > std::numeric_limits<uint32_t>::max())
            Fail(here, "\"gid\" must be a tile number");
        o.gid = static_cast<uint32_t>(j["gid"].get<uint64_t>());
    } else if (j.contains("text")) {
        o.shape = Object::Shape::Text;
    }
    o.properties = ReadProperties(j, here);
    return o;
}

// The prefix, offset, opacity and visibility are the sums of the groups around this list. A layer
// "hills" of opacity 0.5 in a group "far" of opacity 0.5 becomes "far/hills" with 0.25, and a
// hidden group hides all that is inside it.
void ReadLayers(const json& list, Map& map, const std::string& prefix, Vec2 offset, float opacity, bool visible) {
    if (!list.is_array()) Fail(map.file, "\"layers\" must be a list");
    for (const json& j : list) {
        Layer layer;
        if (!j.is_object()) Fail(map.file, "a layer must be an object");
        layer.name = prefix + StringOr(j, "name", "", map.file);
        const std::string where = map.file + ": " + layer.Label();
        const std::string type = StringOr(j, "type", "", where);
        layer.id = j.contains("id") ? NeedInt(j, "id", where) : 0;
        layer.visible = visible && BoolOr(j, "visible", true, where);
        layer.opacity = opacity * static_cast<float>(NumberOr(j, "opacity", 1, where));
        layer.offset = offset + Vec2{static_cast<float>(NumberOr(j, "offsetx", 0, where)),
                                     static_cast<float>(NumberOr(j, "offsety", 0, where))};
        layer.properties = ReadProperties(j, where);
        if (type == "group") {
            if (!layer.properties.empty()) Fail(where, "group layers take no properties; set them on the layers inside");
            // The group is not stored as a layer; its children are added at its place in the list,
            // which keeps the file's order of layers.
            ReadLayers(Need(j, "layers", where), map, layer.name + "/", layer.offset, layer.opacity, layer.visible);
            continue;
        }
        if (type == "tilelayer") {
            layer.kind = Layer::Kind::Tiles;
            ReadTileLayer(j, layer, map.infinite, where);
            // The total runs over all tile layers of the map, so many layers of an allowed size
            // cannot together exceed the limit.
            map.cellCount += layer.gids.size();
            if (map.cellCount > kMaxTotalCells)
                Fail(where, "the tile layers hold more than " + std::to_string(kMaxTotalCells) + " cells in all");
            // Checking each cell here means later code finds a tileset for every cell that is not
            // 0. In the message the index is turned back into map cells: with width 32 and start
            // (-16, 0), index 33 is column 33 % 32 - 16 = -15 and row 1. The width cannot be 0
            // here, as there would be no cells to loop over.
            for (size_t i = 0; i < layer.gids.size(); ++i) {
                int local = 0;
                if (layer.gids[i] != 0 && !map.TilesetOf(layer.gids[i], local))
                    Fail(where + ": cell (" + std::to_string(static_cast<int>(i) % layer.width + layer.startX) + ", " +
                             std::to_string(static_cast<int>(i) / layer.width + layer.startY) + ")",
                         "tile number " + std::to_string(layer.gids[i] & 0x0FFFFFFFu) + " belongs to no tileset");
            }
        } else if (type == "objectgroup") {
            layer.kind = Layer::Kind::Objects;
            const json& objects = Need(j, "objects", where);
            if (!objects.is_array()) Fail(where, "\"objects\" must be a list");
            for (const json& o : objects) {
                // Counted across all object layers, and before the object is read, so reading
                // stops at the first one too many.
                if (++map.objectCount > kMaxObjects)
                    Fail(where, "a map holds at most " + std::to_string(kMaxObjects) + " objects");
                layer.objects.push_back(ReadObject(o, where));
            }
        } else if (type == "imagelayer") {
            // Just the fields common to all layers are kept; the picture is not read.
            layer.kind = Layer::Kind::Image;
        } else {
            Fail(where, "unknown layer type '" + type + "'");
        }
        map.layers.push_back(std::move(layer));
    }
}

}  // namespace

// The pointer is into the given list and lasts only as long as that list is neither changed nor
// destroyed. Null means there is no such property.
const Property* Find(const Properties& properties, const std::string& name) {
    for (const Property& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::string Object::Label() const {
    return "object '" + (name.empty() ? className : name) + "' (id " + std::to_string(id) + ")";
}

const TilesetData* Map::TilesetOf(uint32_t gid, int& localId) const {
    const uint32_t bare = gid & 0x0FFFFFFFu;  // without Tiled's flip and rotation bits
    if (bare == 0) return nullptr;
    // Needs the tilesets in rising order of first number, as Read leaves them: the last one that
    // starts at or below the number is its owner. With sets starting at 1 and 11, number 13
    // belongs to the second as local tile 2.
    const TilesetData* found = nullptr;
    for (const TilesetData& t : tilesets)
        if (t.sheet.firstGid <= bare) found = &t;
    if (!found) return nullptr;
    localId = static_cast<int>(bare - found->sheet.firstGid);
    // A number in a gap after a tileset's last tile belongs to none. localId has been written by
    // then, so callers may use it only when the result is not null.
    return localId < found->sheet.tileCount ? found : nullptr;
}

Vec2 Map::ToWorld(double px, double py) const {
    // One tile is one world unit, and y turns from down to up. With tiles of 32 pixels and a
    // bottom row of 20, pixel (64, 96) becomes (2, 20 - 3) = (2, 17), and the lower edge of the
    // bottom row lies at y = 0.
    return {static_cast<float>(px / tileWidth), static_cast<float>(bottomRow - py / tileHeight)};
}

namespace {

Map Read(const std::string& path, const fs::path& folder, Reading& reading) {
    Map map;
    map.file = path;
    const json j = reading.Parse(path);
    if (!j.is_object()) Fail(path, "a map must be a JSON object");
    if (StringOr(j, "orientation", "orthogonal", path) != "orthogonal") Fail(path, "only orthogonal maps are supported");
    map.infinite = BoolOr(j, "infinite", false, path);
    map.width = NeedInt(j, "width", path);
    map.height = NeedInt(j, "height", path);
    map.tileWidth = NeedInt(j, "tilewidth", path);
    map.tileHeight = NeedInt(j, "tileheight", path);
    if (map.tileWidth <= 0 || map.tileHeight <= 0 || map.tileWidth > kMaxTilePixels || map.tileHeight > kMaxTilePixels)
        Fail(path, "the tile size must be positive and at most " + std::to_string(kMaxTilePixels) + " pixels");
    if (map.width < 0 || map.height < 0 || map.width > kMaxCells || map.height > kMaxCells)
        Fail(path, "the map size is out of range");
    map.properties = ReadProperties(j, path);

    if (j.contains("tilesets")) {
        if (!j["tilesets"].is_array()) Fail(path, "\"tilesets\" must be a list");
        for (const json& t : j["tilesets"]) {
            const int firstGid = NeedInt(t, "firstgid", path + ": tileset");
            // Number 0 stands for an empty cell, so no tileset may start there; a negative number
            // would also turn huge in the cast to unsigned below.
            if (firstGid <= 0) Fail(path + ": tileset", "\"firstgid\" must be at least 1");
            if (t.contains("source")) {
                const std::string source = StringOr(t, "source", "", path);
                const std::string where = path + ": tileset '" + source + "'";
                if (fs::path(source).extension() != ".tsj" && fs::path(source).extension() != ".json")
                    Fail(where, "external tilesets must be saved as JSON (.tsj)");
                // Called for its check alone: it throws when the tileset lies outside the allowed
                // folder. The file is then opened by its path beside the map.
                AssetPath(path, source, folder, where);
                const std::string file = (fs::path(path).parent_path() / source).lexically_normal().string();
                map.tilesets.push_back(
                    ReadTileset(reading.Parse(file), file, file, static_cast<uint32_t>(firstGid), folder, reading));
            } else {
                const std::string where = path + ": tileset '" + StringOr(t, "name", "", path) + "'";
                map.tilesets.push_back(ReadTileset(t, path, where, static_cast<uint32_t>(firstGid), folder, reading));
            }
        }
        // TilesetOf relies on this order, and ReadLayers calls it, so the sort must come before
        // the layers.
        std::sort(map.tilesets.begin(), map.tilesets.end(),
                  [](const TilesetData& a, const TilesetData& b) { return a.sheet.firstGid < b.sheet.firstGid; });
    }

    // The outermost list starts from neutral values: no prefix, no offset, full opacity and
    // visible.
    ReadLayers(Need(j, "layers", path), map, "", {}, 1, true);
    map.bottomRow = map.height;
    // An infinite map has no fixed height to rely on, so its bottom is the lowest row that a tile
    // layer reaches, and stays 0 when no layer has rows.
    if (map.infinite) {
        map.bottomRow = 0;
        bool any = false;
        for (const Layer& l : map.layers)
            if (l.kind == Layer::Kind::Tiles && l.height > 0) {
                // The first layer sets the value outright because it may be negative. A lone layer
                // starting at row -32 with 16 rows ends at -16, and a maximum with the initial 0
                // would lose that.
                map.bottomRow = any ? std::max(map.bottomRow, l.startY + l.height) : l.startY + l.height;
                any = true;
            }
    }
    return map;
}

// The map read last, for reading again: every load reads its map twice (checked, then built) and a restart
// reads it again. It is used only while everything it was read from is as it was. One is kept, not more: a
// kept map of level 1 holds about half a megabyte, and the next level's load replaces it.
struct KeptMap {
    // The root is kept because image paths inside the assets folder are stored relative to it;
    // under another root the same path would mean another file.
    std::string path, root;
    fs::path folder;
    Reading reading;
    std::shared_ptr<const Map> map;

    bool StillHolds(const std::string& wanted, const fs::path& folderNow) const {
        if (wanted != path || root != Assets::Root() || folder != folderNow) return false;
        // The contents are compared, not the file times, so a file saved again without changes
        // keeps the map valid, and a changed external tileset makes it stale even if the map file
        // is the same.
        for (const auto& [file, bytes] : reading.files) {
            std::string now;
            try {
                now = ReadTextFile(file);
            } catch (const LoadError&) {
                // A file that can no longer be read counts as changed; the fresh read that follows
                // then reports the problem.
                return false;
            }
            if (now != bytes) return false;
        }
        std::error_code ec;
        // Only the presence of a picture matters, since the map stores its path and not its
        // content.
        for (const auto& [picture, found] : reading.pictures)
            if (fs::is_regular_file(picture, ec) != found) return false;
        return true;
    }
};

// Guards kept. ReadMap holds it through the comparison and the whole reading, so of two threads
// asking for the same map the second waits and can take the first one's result.
std::mutex keptMutex;
std::optional<KeptMap> kept;

}  // namespace

std::shared_ptr<const Map> ReadMap(const std::string& path) {
    const fs::path folder = FolderOfFiles(path);
    const std::lock_guard lock(keptMutex);
    if (kept && kept->StillHolds(path, folder)) return kept->map;
    KeptMap read{path, Assets::Root(), folder, {}, nullptr};
    // If Read throws, the line below is not reached and the map kept before stays in place.
    read.map = std::make_shared<const Map>(Read(path, folder, read.reading));
    kept = std::move(read);
    // The map is shared and const: callers still holding an older one keep it alive after it is
    // replaced here, and none can alter what others see.
    return kept->map;
}

}  // namespace engine::tiled
