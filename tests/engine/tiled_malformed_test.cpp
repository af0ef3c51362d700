// Broken Tiled maps and tilesets: each is refused with a message naming the file and the place, and never
// wraps a number, leaves the map's folder or runs for minutes.
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Errors.h"
#include "engine/level/TiledLevelLoader.h"
#include "engine/level/TiledMap.h"
#include "tests/support/PhysicsScene.h"

using json = nlohmann::json;

namespace {

std::string FixturePath(const std::string& name) { return std::string(PLATFORMER_FIXTURES) + "/tiled/" + name; }

// Parses the file afresh on each call, so a case can damage its copy without touching the next
// one's. A missing fixture gives an empty stream, which json::parse answers with an exception, so
// the test fails there instead of going on with an empty map.
json ReadFixture(const std::string& name) { return json::parse(std::ifstream(FixturePath(name))); }

// Both helpers return a reference into the caller's document, so what a case writes through them
// ends up in the map that is saved. They go by position: the fixture must keep its tile layer
// first and its object layer second.
json& GroundLayer(json& map) { return map["layers"][0]; }
json& ObjectLayer(json& map) { return map["layers"][1]; }

struct BrokenMap {
    const char* name;
    // Edits the parsed documents in memory before they are written out; a case leaves the one it
    // does not need unnamed.
    std::function<void(json& map, json& tileset)> change;
    std::string expected;     // a fragment of the message
    bool inTileset = false;   // the message names the tileset's file rather than the map's
};

class TiledMalformed : public testsupport::PhysicsScene, public ::testing::WithParamInterface<BrokenMap> {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        // Every case provokes a refusal, so log echo is off while it runs; TearDown turns it back
        // on for the tests that follow.
        engine::Log::SetEcho(false);
        // The case's name is part of the path, so two cases do not write into the same folder.
        folder = std::filesystem::path(testing::TempDir()) / (std::string("tiled_malformed_") + GetParam().name);
        // Makes the outer folder and "maps" in one call. It has to come before the test body,
        // since an ofstream does not create missing directories.
        std::filesystem::create_directories(folder / "maps");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        engine::Log::SetEcho(true);
        PhysicsScene::TearDown();
    }
    std::filesystem::path folder;
};

// Damages a good map in one way, writes it to disk and loads it. A case passes when LoadError is
// thrown with a text that begins with the right file and contains the expected fragment; any other
// exception escapes the catch and fails the test.
TEST_P(TiledMalformed, IsRefusedNamingTheFileAndThePlace) {
    json map = ReadFixture("small.tmj"), tileset = ReadFixture("small.tsj");
    map.erase("properties");  // they set a field of a behaviour only the importer's own tests know
    // Runs after the erase above, so the cases that put their own "properties" on the map keep
    // them.
    GetParam().change(map, tileset);
    // The map sits one folder down, so that "../" paths still find something to reach for.
    const std::string mapFile = (folder / "maps/small.tmj").string();
    const std::string tilesetFile = (folder / "maps/small.tsj").string();
    // Each ofstream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the loader opens them.
    std::ofstream(mapFile) << map.dump();
    std::ofstream(tilesetFile) << tileset.dump();
    // A sound tileset just outside the map's folder. "../secret.tsj" therefore names a file that
    // exists, and the refusal has to come from the path, not from a failed open.
    std::ofstream(folder / "secret.tsj") << ReadFixture("small.tsj").dump();
    try {
        engine::LoadTiledLevel(*world, mapFile, true);
        ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
        const std::string message = e.what();
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with the file's path.
        EXPECT_EQ(message.rfind(GetParam().inTileset ? tilesetFile : mapFile, 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << "bad values are quoted short: " << message;
    }
}

// The large values are picked for what they would turn into if cut to 32 bits: 4294967360 is 2^32
// + 64 and would pass as a width of 64, 4294967297 would pass as tile 1. By contrast 2147483000
// and 1 << 30 do fit in 32 bits, so those cases reach the range checks instead.
const BrokenMap kBrokenMaps[] = {
    {"WidthPast32Bits", [](json& m, json&) { m["width"] = 4294967360ull; }, "\"width\" must be a whole number of 32 bits"},
    {"LayerWidthPast32Bits", [](json& m, json&) { GroundLayer(m)["width"] = 4294967360ull; },
     "layer 'Ground': \"width\" must be a whole number of 32 bits, not 4294967360"},
    {"LayerPositionFarOut", [](json& m, json&) { GroundLayer(m)["x"] = 2147483000; },
     "layer 'Ground': \"x\" of 2147483000 cells is out of range"},
    {"TileSizeTooLarge", [](json& m, json&) { m["tilewidth"] = 1 << 30; }, "the tile size must be positive and at most"},
    {"LayerIdNotWhole", [](json& m, json&) { GroundLayer(m)["id"] = 1.5; }, "\"id\" must be a whole number of 32 bits, not 1.5"},
    {"OffsetFarOut", [](json& m, json&) { GroundLayer(m)["offsetx"] = 1e300; }, "\"offsetx\" of 1e+300 is out of range"},
    {"ObjectPositionFarOut", [](json& m, json&) { ObjectLayer(m)["objects"][0]["x"] = -1e300; }, "\"x\" of -1e+300 is out of range"},
    {"SortingOrderPast32Bits",
     [](json& m, json&) { GroundLayer(m)["properties"] = json::array({{{"name", "sortingOrder"}, {"type", "int"}, {"value", 1ll << 40}}}); },
     "property 'sortingOrder': a value of type 'int' cannot be 1099511627776"},
    {"SortingOrderPast64Bits",
     [](json& m, json&) { GroundLayer(m)["properties"] = json::array({{{"name", "sortingOrder"}, {"type", "int"}, {"value", 1e30}}}); },
     "a value of type 'int' cannot be 1e+30"},
    {"FloatPropertyPastItsRange",
     [](json& m, json&) { m["properties"] = json::array({{{"name", "TiledTestProbe.label"}, {"type", "float"}, {"value", 1e300}}}); },
     "property 'TiledTestProbe.label': a value of type 'float' cannot be 1e+300"},
    {"ObjectTileNumberPast32Bits",
     [](json& m, json&) {
         // The object stops being a point before it gets a "gid", which is what makes it a tile
         // object in Tiled.
         ObjectLayer(m)["objects"][0].erase("point");
         ObjectLayer(m)["objects"][0]["gid"] = 4294967297ull;
     },
     "\"gid\" must be a tile number"},
    {"CellPast32Bits", [](json& m, json&) { GroundLayer(m)["data"][0] = 4294967297ull; }, "a cell holds 4294967297, not a tile number"},
    {"TilesetOutsideTheFolder", [](json& m, json&) { m["tilesets"][0]["source"] = "../../../../../../etc/secret.tsj"; },
     "tileset '../../../../../../etc/secret.tsj': the path '../../../../../../etc/secret.tsj' leads outside the folder"},
    {"TilesetBesideTheFolder", [](json& m, json&) { m["tilesets"][0]["source"] = "../secret.tsj"; }, "leads outside the folder"},
    {"TilesetImageOutsideTheFolder", [](json&, json& t) { t["image"] = "../../../../../../etc/passwd"; },
     "the path '../../../../../../etc/passwd' leads outside the folder", true},
    {"TilesetImageAbsolute", [](json&, json& t) { t["image"] = "/etc/passwd"; }, "leads outside the folder", true},
    {"TileCountPast32Bits", [](json&, json& t) { t["tilecount"] = 4294967300ull; }, "\"tilecount\" must be a whole number of 32 bits", true},
    {"FirstTileNumberOverflows", [](json& m, json&) { m["tilesets"][0]["firstgid"] = 0x0FFFFFF0; },
     "first tile number out of range", true},
    {"TooManyObjects",
     [](json& m, json&) {
         json& objects = ObjectLayer(m)["objects"];
         // The fixture already has an object, so adding kMaxObjects more goes past the limit. The
         // ids count up from 1000 and differ from each other.
         for (int i = 0; i < engine::tiled::kMaxObjects; ++i)
             objects.push_back({{"id", 1000 + i}, {"type", "Walker"}, {"x", 64}, {"y", 64}, {"width", 32}, {"height", 32}});
     },
     "a map holds at most 20000 objects"},
    {"CheckerboardOfSolidCells",
     [](json& m, json&) {
         // 400 x 400 is 160000 cells, half of them filled: 80000. Filled cells meet only at their
         // corners, so no two can be joined into a larger box, and the count passes 50000.
         json& ground = GroundLayer(m);
         // The layer's size changes together with its data, so the number of cells still agrees
         // with width times height and the collider limit is what stops the load.
         ground["width"] = ground["height"] = 400;
         ground["data"] = json::array();
         for (int y = 0; y < 400; ++y)
             for (int x = 0; x < 400; ++x) ground["data"].push_back((x + y) % 2 == 0 ? 1 : 0);
     },
     "layer 'Ground': the tile layers make more than 50000 colliders"},
    {"NestedTooDeep", [](json& m, json&) { json deep = 1; for (int i = 0; i < 100; ++i) deep = json::array({deep}); m["properties"] = deep; },
     "nested deeper than 64 levels"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenMap. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BrokenMap& map, std::ostream* out) { *out << map.name; }

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, TiledMalformed, ::testing::ValuesIn(kBrokenMaps),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

}  // namespace
