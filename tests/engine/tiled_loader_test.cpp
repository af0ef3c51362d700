// Levels from Tiled maps: merged tile colliders, surfaces, objects from templates, errors.
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Scenes.h"
#include "engine/level/TileLayer.h"
#include "engine/level/TiledLevelLoader.h"
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"
#include "tests/support/PhysicsScene.h"
#include "../support/SourceDir.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;
using json = nlohmann::json;

namespace {

// A behaviour for fixtures: a text and a reference to set from map data.
class TiledTestProbe : public engine::Behaviour {
public:
    std::string label;
    engine::Ref<GameObject> target;
    // These strings are the names by which map properties and templates reach the fields, as in
    // "TiledTestProbe.colour", which a test below expects to be refused because no such field is
    // described here.
    static void Describe(engine::TypeBuilder<TiledTestProbe>& t) {
        t.Field("label", &TiledTestProbe::label).Field("target", &TiledTestProbe::target);
    }
};

// An empty name gives the fixture folder itself with a trailing slash, which SetUp uses as the
// asset root.
std::string FixturePath(const std::string& name) { return std::string(PLATFORMER_FIXTURES) + "/tiled/" + name; }

// A missing or malformed file makes parse throw, so a broken fixture stops the test here and not
// in a later comparison.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Runs each test with the asset root on the fixture folder, so template names in the maps resolve
// there, and with log echo off because many tests provoke messages. TearDown undoes this in
// reverse order, leaving the process as it was for other fixtures.
class TiledLoader : public testsupport::PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        // The type registry is global while SetUp runs once per test, and several times in the
        // layout test. The static initialiser makes the registration happen a single time per
        // process.
        static const bool registered = [] {
            engine::TypeRegistry::Global().Add<TiledTestProbe>("TiledTestProbe");
            return true;
        }();
        (void)registered;
        previousRoot_ = engine::Assets::Root();
        engine::Assets::SetRoot(FixturePath(""));
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Assets::SetRoot(previousRoot_);
        PhysicsScene::TearDown();
    }

    // The fixture map, changed by `change`, written beside a copy of its tileset; returns the error text of
    // loading it, or "" when it loads.
    std::string ErrorOf(const std::function<void(json& map, json& tileset)>& change, const std::string& text = "") {
        // Both files are read afresh on each call, so one case's change never leaks into the next.
        json map = ReadJson(FixturePath("small.tmj"));
        json tileset = ReadJson(FixturePath("small.tsj"));
        change(map, tileset);
        const std::filesystem::path dir = ScratchDir();
        std::filesystem::create_directories(dir);
        // Set before the load, so a test can hand the same map to another loader call even when
        // this one refuses it.
        lastMap_ = (dir / "small.tmj").string();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the loader reads it. Repeated calls within a test overwrite the same two
        // files.
        std::ofstream(dir / "small.tsj") << tileset.dump();
        // A non-empty text replaces the whole map, which is how a test writes something that is
        // not JSON at all; a json value could not express that.
        std::ofstream(dir / "small.tmj") << (text.empty() ? map.dump() : text);
        try {
            // With true the map is checked and nothing is built, so the world stays unchanged even
            // for a valid map. To get the objects, a test loads lastMap_ again with false.
            engine::LoadTiledLevel(*world, (dir / "small.tmj").string(), true);
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }

    template <class C>
    std::vector<C*> CollidersOf(const std::string& objectName) {
        // A missing object is recorded as a failure and gives an empty list, so a caller's size
        // check or at(0) stops the test before a null pointer is used.
        GameObject* o = world->Find(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        return o ? o->GetComponents<C>() : std::vector<C*>{};
    }

    // A folder of this test's own: tests run side by side.
    static std::filesystem::path ScratchDir() {
        return std::filesystem::path(testing::TempDir()) /
               (std::string("tiled_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::string previousRoot_;
    std::string lastMap_;  // the map ErrorOf wrote last
};

// The ASSERT leaves this helper alone; the calling test goes on with its next check. Exact
// comparison works because the expected numbers are halves, quarters and eighths, which a float
// holds without rounding.
void ExpectBox(const BoxCollider2D* box, Vec2 center, Vec2 size) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->offset, center);
    EXPECT_EQ(box->size, size);
}

// The fixture is 8 cells wide and 6 high, one world unit a cell, with y upward from the map's
// bottom edge. Map rows count from the top, so row 4 covers y from 1 to 2. The bottom row splits
// by surface: the wall column takes x 0 to 1, solid cells 1 to 5, the pit 5 to 7 and a last solid
// cell 7 to 8.
TEST_F(TiledLoader, TilesMergeIntoFewCollidersOnTheirSurfaceLayers) {
    engine::LoadTiledLevel(*world, FixturePath("small.tmj"), false);

    const auto solid = CollidersOf<BoxCollider2D>("Ground Solid");
    ASSERT_EQ(solid.size(), 3u) << "a row of 7, a run of 4 beside the pit and one cell after it";
    // The indices rely on the order in which the boxes are made: the upper row first, then left to
    // right. This one spans x 1 to 8 and y 1 to 2.
    ExpectBox(solid[0], {4.5f, 1.5f}, {7, 1});
    ExpectBox(solid[1], {3, 0.5f}, {4, 1});
    ExpectBox(solid[2], {7.5f, 0.5f}, {1, 1});
    GameObject* ground = world->Find("Ground Solid");
    EXPECT_EQ(ground->layer, Layer("Ground"));
    EXPECT_EQ(ground->tag, "Foreground");

    // Two half-height slope cells in a row make one triangle.
    const auto slopes = CollidersOf<engine::PolygonCollider2D>("Ground Solid");
    ASSERT_EQ(slopes.size(), 1u);
    // The run rises 1 unit over 2, half a unit per cell. At x = 7.5 the surface is therefore at 2
    // + 1.5 * 0.5 = 2.75, and its angle is atan(1/2), about 26.565 degrees, which the ray below
    // confirms.
    EXPECT_EQ(slopes[0]->points, (std::vector<Vec2>{{6, 2}, {8, 2}, {8, 3}}));
    const engine::RaycastHit2D onSlope = Physics2D::Raycast({7.5f, 5}, {0, -1}, 10, Mask({"Ground"}));
    ASSERT_TRUE(onSlope);
    EXPECT_NEAR(onSlope.point.y, 2.75f, 1e-5);
    EXPECT_NEAR(std::acos(onSlope.normal.y) * engine::math::Rad2Deg, 26.565f, 1e-3);

    // A wall-slide column: solid, and again on the layer the wall-slide probe looks for.
    ExpectBox(CollidersOf<BoxCollider2D>("Ground WallSlide").at(0), {0.5f, 3}, {1, 6});
    // The layer belongs to the object and not to the collider, so being on two layers takes two
    // objects with the same box.
    ExpectBox(CollidersOf<BoxCollider2D>("Ground WallSlide (slide)").at(0), {0.5f, 3}, {1, 6});
    EXPECT_EQ(world->Find("Ground WallSlide")->layer, Layer("Ground"));
    EXPECT_EQ(world->Find("Ground WallSlide (slide)")->layer, Layer("WallSlide"));

    // One-way cells: a thin strip at the top of the row.
    ExpectBox(CollidersOf<BoxCollider2D>("Ground OneWay").at(0), {5.5f, 3.875f}, {3, 0.25f});
    EXPECT_EQ(world->Find("Ground OneWay")->layer, Layer("OneWay"));

    const auto pit = CollidersOf<BoxCollider2D>("Ground DeadZone");
    ASSERT_EQ(pit.size(), 1u);
    // The two pit cells merge like solid ones, but into a trigger. Its layer differs from the
    // solid cells' layer, so a query masked to Ground does not find it.
    ExpectBox(pit[0], {6, 0.5f}, {2, 1});
    EXPECT_TRUE(pit[0]->isTrigger);
    EXPECT_EQ(world->Find("Ground DeadZone")->tag, "DeadZone");
    EXPECT_EQ(world->Find("Ground DeadZone")->layer, engine::Layers::kIgnoreRaycast);

    // What the renderer draws.
    auto* tiles = world->Find("Ground")->GetComponent<engine::TileLayer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->width, 8);
    EXPECT_EQ(tiles->height, 6);
    // The origin is the upper left corner of the map in world units, hence y = 6 for six rows.
    EXPECT_EQ(tiles->origin, (Vec2{0, 6}));
    EXPECT_EQ(tiles->opacity, 0.5f);
    // Column 6 of row 3 counted from the top, the first of the two slope cells. Tile numbers in a
    // map start at the tileset's firstgid, 1 here, so 4 means tile 3 of the tileset.
    EXPECT_EQ(tiles->GidAt(6, 3), 4u);
    ASSERT_EQ(tiles->tilesets.size(), 1u);
    // The fixture lies directly in the asset root, and its picture is expected as a bare name; the
    // tests that write to a scratch folder expect the full path.
    EXPECT_EQ(tiles->tilesets[0].image, "small.png");
    EXPECT_EQ(tiles->tilesets[0].tileWidth, 32);
}

// Tiled shows the PNG picture of the tiles; the game draws the SVG original when it sits beside the PNG.
TEST_F(TiledLoader, APngTilesetPictureWithItsSvgBesideIsDrawnFromTheSvg) {
    struct Case {
        const char* name;
        const char* picture;
        bool svgBeside;
        const char* drawn;
    } cases[] = {{"SvgBeside", "art.png", true, "art.svg"},
                 {"PngAlone", "art.png", false, "art.png"},
                 {"SvgNamed", "art.svg", true, "art.svg"}};
    // Each case has its own folder, because an art.svg left by the first case would change the
    // answer of the second.
    for (const Case& c : cases) {
        const std::filesystem::path dir = ScratchDir() / c.name;
        std::filesystem::create_directories(dir);
        json tileset = ReadJson(FixturePath("small.tsj"));
        tileset["image"] = c.picture;
        std::ofstream(dir / "small.tsj") << tileset.dump();
        std::ofstream(dir / "small.tmj") << ReadJson(FixturePath("small.tmj")).dump();
        // The contents are not a real PNG and the load must still succeed, so the choice of
        // picture has to come from file names and from which files exist.
        std::ofstream(dir / "art.png") << "picture";
        if (c.svgBeside) std::ofstream(dir / "art.svg") << "<svg/>";
        // Removes the previous case's level, so Find below cannot return that level's "Ground".
        world->UnloadSceneObjects();
        engine::LoadTiledLevel(*world, (dir / "small.tmj").string(), false);
        GameObject* ground = world->Find("Ground");
        ASSERT_NE(ground, nullptr) << c.name;
        auto* tiles = ground->GetComponent<engine::TileLayer>();
        ASSERT_NE(tiles, nullptr) << c.name;
        EXPECT_EQ(tiles->tilesets[0].image, (dir / c.drawn).generic_string()) << c.name;
    }
}

// A map once read is kept for the next load of it (a restart), so every change to what it was read from must
// reach the next load: the map's own bytes, its tileset's, a vector picture put beside the tileset's picture or
// taken away. The changes keep each file's size, as a quick edit in Tiled can within one tick of the file clock.
TEST_F(TiledLoader, ALoadAfterAChangeToTheMapOrWhatItUsesSeesTheChange) {
    const std::filesystem::path dir = ScratchDir();
    std::filesystem::create_directories(dir);
    const std::string mapFile = (dir / "small.tmj").string();
    json map = ReadJson(FixturePath("small.tmj")), tileset = ReadJson(FixturePath("small.tsj"));
    tileset["image"] = "art.png";
    std::ofstream(dir / "art.png") << "picture";
    std::string brokenText;  // when set, the map's file holds this instead
    // Captures by reference, so it writes whatever the steps have made of the two values so far.
    // Both files are rewritten in each step, even when nothing changed.
    auto write = [&] {
        std::ofstream(mapFile) << (brokenText.empty() ? map.dump() : brokenText);
        std::ofstream(dir / "small.tsj") << tileset.dump();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* walker;  // the walker's name, or "" where the map is refused
        const char* tilesetName;
        const char* picture;
    };
    // The steps build on each other: after the rename, "Walker 9" is expected in every later step
    // that loads. The replacements have equal length, "small" and "large" for example, and the
    // broken map is a run of spaces as long as the real text, so file size alone cannot reveal a
    // change.
    const Step steps[] = {
        {"as written", [] {}, "Walker 1", "small", "art.png"},
        {"read again unchanged", [] {}, "Walker 1", "small", "art.png"},
        {"an object renamed in the map", [&] { map["layers"][1]["objects"][1]["name"] = "Walker 9"; }, "Walker 9",
         "small", "art.png"},
        {"the tileset renamed", [&] { tileset["name"] = "large"; }, "Walker 9", "large", "art.png"},
        {"an SVG put beside the picture", [&] { std::ofstream(dir / "art.svg") << "<svg/>"; }, "Walker 9", "large",
         "art.svg"},
        {"the SVG taken away", [&] { std::filesystem::remove(dir / "art.svg"); }, "Walker 9", "large", "art.png"},
        {"the map broken", [&] { brokenText = std::string(map.dump().size(), ' '); }, "", "", ""},
        {"the map mended", [&] { brokenText.clear(); }, "Walker 9", "large", "art.png"},
    };
    for (const Step& step : steps) {
        step.change();
        write();
        world->UnloadSceneObjects();
        // The empty walker name marks the step where the load must fail. A kept copy of the
        // earlier, good map must not be used in place of the broken text.
        if (!*step.walker) {
            EXPECT_THROW(engine::LoadTiledLevel(*world, mapFile, true), engine::LoadError) << step.what;
            continue;
        }
        // Checked first and then built, so the second call may find what the first one read. The
        // check creates no objects; those looked for below come from the build.
        engine::LoadTiledLevel(*world, mapFile, true);
        engine::LoadTiledLevel(*world, mapFile, false);
        EXPECT_NE(world->Find(step.walker), nullptr) << step.what;
        // Looks for whichever of the two names this step should not have. Finding it would mean
        // that an older reading of the map was used.
        EXPECT_EQ(world->Find(std::string(step.walker) == "Walker 1" ? "Walker 9" : "Walker 1"), nullptr) << step.what;
        GameObject* ground = world->Find("Ground");
        ASSERT_NE(ground, nullptr) << step.what;
        const auto* tiles = ground->GetComponent<engine::TileLayer>();
        ASSERT_TRUE(tiles && tiles->tilesets.size() == 1) << step.what;
        EXPECT_EQ(tiles->tilesets[0].name, step.tilesetName) << step.what;
        EXPECT_EQ(tiles->tilesets[0].image, (dir / step.picture).generic_string()) << step.what;
    }
}

TEST_F(TiledLoader, TheShippedTilesetShowsAPngInTiledAndTheGameDrawsTheSvg) {
    const std::string assets = testing_support::SourceDir() + "/assets/";
    const json tileset = ReadJson(assets + "levels/tiles.tsj");
    const std::filesystem::path picture = std::filesystem::path(assets + "levels") / tileset["image"].get<std::string>();
    EXPECT_EQ(picture.extension(), ".png") << "Tiled opens a PNG without plugins";
    std::ifstream png(picture, std::ios::binary);
    ASSERT_TRUE(png) << picture;
    // A PNG begins with an 8-byte signature, then a 4-byte chunk length and the 4-byte chunk type,
    // so the width is at byte 16 and the height at byte 20; 24 bytes reach just past both. The
    // array starts as zeros, so a shorter file gives sizes that do not match.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers have the high byte first: the bytes 0, 0, 2, 0 give 2 * 256 = 512. The array is
    // unsigned so that bytes above 127 do not turn negative before they are shifted.
    const auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(big(16), tileset["imagewidth"].get<int>()) << "the picture has the tileset's size";
    EXPECT_EQ(big(20), tileset["imageheight"].get<int>());
    std::filesystem::path svg = picture;
    // replace_extension changes the path it is called on, hence the separate copy of picture.
    EXPECT_TRUE(std::filesystem::exists(svg.replace_extension(".svg"))) << "and the art it was drawn from beside it";
}

// Covers the object layer from map to world: pixel positions become units with y turned upward,
// classes pick a template or a built-in shape, and properties land in component fields.
TEST_F(TiledLoader, ObjectsBecomeTemplatesGeometryAndThePlayer) {
    engine::LoadTiledLevel(*world, FixturePath("small.tmj"), false);

    GameObject* walker = world->Find("Walker 1");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->transform.position(), (engine::Vec3{3, 2, 0}));
    EXPECT_EQ(walker->GetComponent<game::PatrolController2D>()->maxClimbAngle, 30) << "Component.field";
    EXPECT_EQ(walker->GetComponent<BoxCollider2D>()->size, (Vec2{0.5f, 0.75f})) << "field, from a class value";
    // The map stores the reference as an object id, which the loader has to turn into the object
    // built for that id.
    GameObject* other = walker->GetComponent<TiledTestProbe>()->target.get();
    ASSERT_NE(other, nullptr) << "object reference";
    EXPECT_EQ(other->name, "Walker") << "no name in the map: the template's";
    // A rectangle places its template at its middle, turned as drawn (clockwise in the map).
    EXPECT_NEAR(other->transform.position().x, 3.5f, 1e-5);
    EXPECT_NEAR(other->transform.position().y, 4, 1e-5);
    // Rotation in Tiled grows clockwise, while the engine's z angle grows counterclockwise, so the
    // sign changes.
    EXPECT_EQ(other->transform.localEulerAngles.z, -90);

    const auto ramp = CollidersOf<engine::PolygonCollider2D>("Ramp");
    ASSERT_EQ(ramp.size(), 1u);
    const engine::RaycastHit2D onRamp = Physics2D::Raycast({6, 8}, {0, -1}, 10, Mask({"Ground"}));
    ASSERT_TRUE(onRamp);
    EXPECT_NEAR(std::acos(onRamp.normal.y) * engine::math::Rad2Deg, 30, 1e-2);
    // tan(30 degrees) is about 0.577, so the hit is expected near y = 4.577: a 30 degree slope one
    // unit past a foot at height 4.
    EXPECT_NEAR(onRamp.point.y, 4 + std::tan(30 * engine::math::Deg2Rad), 1e-4);

    ASSERT_EQ(CollidersOf<engine::EdgeCollider2D>("Ledge").size(), 1u);
    EXPECT_EQ(world->Find("Ledge")->layer, Layer("OneWay"));
    // The ray covers y from 5 down to 3 and is masked to OneWay, so solid tiles cannot answer for
    // the ledge.
    EXPECT_TRUE(Physics2D::Raycast({3, 5}, {0, -1}, 2, Mask({"OneWay"})));
    const auto pit = CollidersOf<BoxCollider2D>("Pit");
    ASSERT_EQ(pit.size(), 1u);
    EXPECT_TRUE(pit[0]->isTrigger);
    EXPECT_EQ(world->Find("Pit")->tag, "DeadZone");
    // The point lies below the map's bottom edge at y = 0, so the pit made of tiles, which covers
    // y 0 to 1, cannot be mistaken for the object's. The mask takes in every layer because the
    // zone need not be on one used for ground.
    EXPECT_EQ(Physics2D::OverlapPoint({6, -0.5f}, engine::LayerMask::Everything()), pit[0]);

    // An object without a class is no error: the rest of the level loads, and a log message naming
    // the object is the trace it leaves.
    EXPECT_EQ(world->Find("Note"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("object 'Note' (id 7) has no class and is left out"));

    // The shared objects, with the map's properties.
    GameObject* common = world->Find("LevelCommon");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GetComponent<TiledTestProbe>()->label, "from the map");
    EXPECT_NE(world->Find("Main Camera"), nullptr);

    // The player at its start, and it stands on the ground there.
    GameObject* start = world->Find("PlayerStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transform.position(), (engine::Vec3{2, 2, 0}));
    GameObject* player = world->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform.position(), start->transform.position());
    world->Step(1.0f / 60);
    auto* controller = player->GetComponent<game::Controller2D>();
    // A small push downward makes the controller look for ground. The start is at y = 2, the top
    // of the row of seven solid cells, so the move must be stopped at once and leave the height
    // unchanged.
    controller->Move({0, -0.1f}, {0, 0});
    EXPECT_TRUE(controller->collision.below);
    EXPECT_NEAR(player->transform.position().y, 2, 1e-4);
}

// Writes the same level in four layouts and compares the colliders that come out. The first layout
// is the fixture as it stands and sets the expected list.
TEST_F(TiledLoader, EveryLayoutTiledWritesGivesTheSameLevel) {
    // Packs each cell as four bytes, low byte first, and turns the bytes into Base64. A single
    // cell of 1 becomes the bytes 1, 0, 0, 0 and then "AQAAAA==". The fixture's 48 cells make 192
    // bytes, which divide evenly into 64 groups, so no padding appears there.
    auto encode = [](const json& cells) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        for (const json& c : cells)
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((c.get<uint32_t>() >> (8 * i)) & 0xFF));
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            // The cast to an unsigned byte comes first: a plain char may be signed, and a value
            // above 127 would otherwise fill the higher bits with ones.
            uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
            if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
            if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[n & 63] : '=';
        }
        return out;
    };
    using Change = std::function<void(json&, json&)>;
    const std::pair<const char*, Change> layouts[] = {
        {"external tileset, cells as a list", [](json&, json&) {}},
        {"embedded tileset",
         [](json& m, json& t) {
             json embedded = t;
             // In a tileset file there is no first tile number, since it belongs to the map's
             // entry. An embedded tileset replaces that entry and so has to carry the number
             // itself.
             embedded["firstgid"] = 1;
             embedded["image"] = "small.png";
             m["tilesets"][0] = embedded;
         }},
        {"cells in Base64", [&](json& m, json&) {
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["data"] = encode(m["layers"][0]["data"]);
         }},
        {"an infinite map in chunks", [](json& m, json&) {
             json& layer = m["layers"][0];
             // A copy and not a reference, because the layer's "data" is erased before the cells
             // are stored again in the chunks.
             const json cells = layer["data"];
             json top = json::array(), bottom = json::array();
             // 24 cells are three rows of eight, so the six rows split into two equal chunks.
             for (size_t i = 0; i < cells.size(); ++i) (i < 24 ? top : bottom).push_back(cells[i]);
             layer.erase("data");
             // The upper chunk starts at row -3, which tests that the loader takes the map's top
             // from the chunks and not from row 0. The objects are moved by 3 * 32 = 96 pixels to
             // keep their place relative to the tiles.
             layer["chunks"] = {{{"x", 0}, {"y", -3}, {"width", 8}, {"height", 3}, {"data", top}},
                                {{"x", 0}, {"y", 0}, {"width", 8}, {"height", 3}, {"data", bottom}}};
             m["infinite"] = true;
             for (json& o : m["layers"][1]["objects"]) o["y"] = o["y"].get<double>() - 96;  // the map moved up 3 rows
         }},
    };
    // Reduces the world to sorted lines of object name, collider type and bounds. Sorting makes
    // the order of creation irrelevant, and three decimals hide small float differences. Two
    // shapes with equal bounds compare as equal.
    auto shapes = [&] {
        std::vector<std::string> out;
        for (GameObject* o : world->AllObjects())
            for (engine::Collider2D* c : o->GetComponents<engine::Collider2D>()) {
                const engine::Bounds2D b = c->bounds();
                char line[160];
                std::snprintf(line, sizeof line, "%s %s %.3f %.3f %.3f %.3f", o->name.c_str(), c->TypeName().c_str(),
                              b.min().x, b.min().y, b.max().x, b.max().y);
                out.push_back(line);
            }
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<std::string> expected;
    for (const auto& [what, change] : layouts) {
        // Called by hand inside the test; the framework's own TearDown at the end then closes the
        // last SetUp, so the pairs stay balanced.
        TearDown();  // a fresh world for each
        SetUp();
        // This writes and checks the changed map; the load that follows builds it.
        ASSERT_EQ(ErrorOf(change), "") << what;
        engine::LoadTiledLevel(*world, lastMap_, false);
        const std::vector<std::string> got = shapes();
        if (expected.empty()) {
            expected = got;
            // Guards against four empty levels passing as equal. An empty list would also make the
            // next layout the new baseline.
            EXPECT_GT(expected.size(), 8u);
        } else {
            EXPECT_EQ(got, expected) << what;
        }
    }
}

// Shrinks the map to two cells in one row, covering x 0 to 2 and y 0 to 1, with the same slope
// tile flipped once in each direction.
TEST_F(TiledLoader, FlippedSlopeTilesMirror) {
    const std::string error = ErrorOf([](json& map, json&) {
        auto& layer = map["layers"][0];
        layer["width"] = 2;
        layer["height"] = 1;
        map["width"] = 2;
        map["height"] = 1;
        // Flip flags are high bits in the same number as the tile, so the loader must mask them
        // off before it looks the tile up.
        layer["data"] = json::array({8u | engine::TileLayer::kFlipHorizontal, 8u | engine::TileLayer::kFlipVertical});
        // Without the fixture's objects, nothing but the two cells can cover the points tested
        // below.
        map["layers"][1]["objects"] = json::array();
        map.erase("properties");
    });
    ASSERT_EQ(error, "");
    engine::LoadTiledLevel(*world, lastMap_, false);
    // On a slope from corner to corner that is high on the left, the surface is at 0.8 for x = 0.2
    // and at 0.2 for x = 0.8, so height 0.5 is inside at the first point and outside at the
    // second.
    EXPECT_TRUE(Physics2D::OverlapPoint({0.2f, 0.5f})) << "flipped left to right: high on the left";
    EXPECT_FALSE(Physics2D::OverlapPoint({0.8f, 0.5f}));
    // In the second cell the solid part hangs from above: at 0.8 across it reaches down to about
    // 0.2, and at 0.2 across down to about 0.8. That puts (1.8, 0.8) inside and (1.2, 0.2) in the
    // open.
    EXPECT_TRUE(Physics2D::OverlapPoint({1.8f, 0.8f})) << "flipped top to bottom: a ceiling slope";
    EXPECT_FALSE(Physics2D::OverlapPoint({1.2f, 0.2f}));
}

// Breaks the fixture in one way per case and looks for pieces of the message, so that a map's
// author is told the file, the layer, the object or cell and the reason. Rewording a loader
// message means changing the text here too.
TEST_F(TiledLoader, BadDataIsRefusedWithThePlace) {
    using Change = std::function<void(json&, json&)>;
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> expected;
    };
    // The explicit return type matters: a plain auto would return a copy, and the changes would
    // never reach the map. In the fixture an object's index is its id less one, so index 1 is
    // 'Walker 1' with id 2.
    auto object = [](json& map, int index) -> json& { return map["layers"][1]["objects"][static_cast<size_t>(index)]; };
    // Cells are indexed row by row, eight to a row: index 9 is cell (1, 1), and index 30 is 3 * 8
    // + 6, the slope at cell (6, 3). Erasing one of the 48 cells gives the 47 in the message.
    const Case cases[] = {
        {"unknown class",
         [&](json& m, json&) { object(m, 1)["type"] = "Dragon"; },
         {"small.tmj: layer 'Objects': object 'Walker 1' (id 2): unknown class 'Dragon': there is no template templates/Dragon.json"}},
        {"a class naming a path",
         [&](json& m, json&) { object(m, 1)["type"] = "../Walker"; },
         {"object 'Walker 1' (id 2): '../Walker' cannot name a template"}},
        {"a refused template",
         [&](json& m, json&) { object(m, 1)["type"] = "Broken"; },
         {"object 'Walker 1' (id 2)", "Broken.json", "unknown behaviour 'NoSuchBehaviour'"}},
        {"bad property type",
         [&](json& m, json&) { object(m, 1)["properties"][0]["type"] = "vector"; },
         {"object 'Walker 1' (id 2): property 'PatrolController2D.maxClimbAngle': bad property type 'vector'"}},
        {"property value of the wrong kind",
         [&](json& m, json&) { object(m, 1)["properties"][0] = {{"name", "x"}, {"type", "int"}, {"value", "three"}}; },
         {"property 'x': a value of type 'int' cannot be \"three\""}},
        {"a property no component has",
         [&](json& m, json&) { object(m, 1)["properties"][0]["name"] = "jumpHeight"; },
         {"layer 'Objects': object 'Walker 1' (id 2)", "field 'jumpHeight': no component of the object has this field"}},
        {"a property of the wrong type for its field",
         [&](json& m, json&) { object(m, 1)["properties"][0] = {{"name", "maxClimbAngle"}, {"type", "string"}, {"value", "steep"}}; },
         {"object 'Walker 1' (id 2)", "field 'maxClimbAngle': expected a number"}},
        {"a dangling object reference",
         [&](json& m, json&) { object(m, 1)["properties"][2]["value"] = 99; },
         {"dangling reference to object id 99"}},
        {"a map property no component has",
         [&](json& m, json&) { m["properties"][0]["name"] = "TiledTestProbe.colour"; },
         {"small.tmj: map properties", "field 'colour': no component"}},
        {"a tile of no tileset",
         [&](json& m, json&) { m["layers"][0]["data"][9] = 40; },
         {"small.tmj: layer 'Ground': cell (1, 1): tile number 40 belongs to no tileset"}},
        {"too few cells",
         [&](json& m, json&) { m["layers"][0]["data"].erase(0); },
         {"layer 'Ground': the data holds 47 cells, not 48"}},
        {"compressed cells",
         [&](json& m, json&) {
             m["layers"][0]["data"] = "eJxjYBgFo2AUjIJRMAoGAgAAEAAB";
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["compression"] = "zlib";
         },
         {"layer 'Ground': compressed layer data (zlib) is not supported"}},
        {"unknown surface",
         [&](json&, json& t) { t["tiles"][0]["properties"][0]["value"] = "Lava"; },
         {"small.tsj: tile 0: unknown surface 'Lava'"}},
        {"slope height out of range",
         [&](json&, json& t) { t["tiles"][3]["properties"][2]["value"] = 1.5; },
         {"small.tsj: tile 3: the property 'heightRight' must lie between 0 and 1"}},
        {"a rotated slope tile",
         [&](json& m, json&) { m["layers"][0]["data"][30] = 4u | engine::TileLayer::kFlipDiagonal; },
         {"layer 'Ground': cell (6, 3): a sloped tile cannot be rotated"}},
        {"an XML tileset",
         [&](json& m, json&) { m["tilesets"][0]["source"] = "small.tsx"; },
         {"small.tmj: tileset 'small.tsx': external tilesets must be saved as JSON (.tsj)"}},
        {"a missing tileset",
         [&](json& m, json&) { m["tilesets"][0]["source"] = "gone.tsj"; },
         {"gone.tsj: cannot open the file"}},
        {"a Tiled object template",
         [&](json& m, json&) { object(m, 2)["template"] = "walker.tx"; },
         {"object 'Walker' (id 3): Tiled object templates are not supported"}},
        {"a geometry shape with properties",
         [&](json& m, json&) { object(m, 3)["properties"] = {{{"name", "speed"}, {"type", "int"}, {"value", 1}}}; },
         {"object 'Ramp' (id 4): property 'speed': a Solid shape takes no properties"}},
        {"a trigger zone without an area",
         [&](json& m, json&) { object(m, 5)["polyline"] = {{{"x", 0}, {"y", 0}}, {{"x", 9}, {"y", 0}}}; },
         {"object 'Pit' (id 6): a DeadZone shape must be a rectangle or a polygon"}},
        {"two player starts",
         [&](json& m, json&) { m["layers"][1]["objects"].push_back({{"id", 9}, {"type", "PlayerStart"}, {"point", true}, {"x", 1}, {"y", 1}}); },
         {"object 'PlayerStart' (id 9): the map has a second PlayerStart (the first is layer 'Objects': object 'PlayerStart' (id 1))"}},
        {"an unknown layer property",
         [&](json& m, json&) { m["layers"][0]["properties"] = {{{"name", "parallax"}, {"type", "float"}, {"value", 0.5}}}; },
         {"layer 'Ground': property 'parallax': tile layers take only 'collision' (bool) and 'sortingOrder' (int)"}},
        {"a map that is not orthogonal",
         [&](json& m, json&) { m["orientation"] = "isometric"; },
         {"small.tmj: only orthogonal maps are supported"}},
    };
    // Uses EXPECT throughout, so one failing case does not hide the ones after it. When a map is
    // wrongly accepted the error is empty, and its missing pieces are reported as well.
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.change);
        EXPECT_FALSE(error.empty()) << c.what << ": accepted";
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.what << ":\n  " << error;
    }
    // The doubled comma cannot come from a json value, so this case passes its text directly and
    // leaves the change empty.
    const std::string syntax = ErrorOf([](json&, json&) {}, "{\"width\": 8,, }");
    EXPECT_NE(syntax.find("small.tmj: is not valid JSON"), std::string::npos) << syntax;
}

// Goes through the scene manager, where a load normally replaces the current scene. A refused map
// has to be found out before the old objects are removed.
TEST_F(TiledLoader, RefusedMapsLeaveTheSceneAsItWas) {
    engine::RegisterTiledLoader(world->scenes());
    world->scenes().LoadNow({-1, "small", FixturePath("small.tmj")});
    const size_t objects = world->ObjectCount();
    ASSERT_NE(world->Find("Walker 1"), nullptr);
    // Called to write the bad map to lastMap_; the returned error is not needed. The call checks
    // without building, so the object count taken above still holds.
    ErrorOf([](json& m, json&) { m["layers"][1]["objects"][1]["type"] = "Dragon"; });
    EXPECT_THROW(world->scenes().LoadNow({-1, "bad", lastMap_}), engine::LoadError);
    // Equal counts rule out half-built leftovers as well as removed objects.
    EXPECT_EQ(world->ObjectCount(), objects);
    EXPECT_NE(world->Find("Walker 1"), nullptr);
    EXPECT_EQ(world->scenes().activeSceneName(), "small");
}

TEST_F(TiledLoader, CheckingAMapBuildsNothing) {
    const size_t before = world->ObjectCount();
    // The map is a valid one, so an unchanged count shows that checking stops short of building,
    // not that it failed early.
    engine::LoadTiledLevel(*world, FixturePath("small.tmj"), true);
    EXPECT_EQ(world->ObjectCount(), before);
}

// Templates that the loader wants on its own account may be absent with just a warning, unlike a
// template named by an object's class, which is an error in the tests above.
TEST_F(TiledLoader, MissingPlayerAndSharedTemplatesAreWarnings) {
    const std::filesystem::path emptyAssets = ScratchDir() / "assets";
    std::filesystem::create_directories(emptyAssets);
    // Has to come before ErrorOf, because templates are looked up under the root. TearDown puts
    // the earlier root back.
    engine::Assets::SetRoot(emptyAssets.string());
    // Takes out both walkers: after the first erase the second one moves down to index 1. They
    // name a template that the empty root lacks, and the map would be refused because of them.
    const std::string error = ErrorOf([](json& m, json&) { m["layers"][1]["objects"].erase(1); m["layers"][1]["objects"].erase(1); });
    ASSERT_EQ(error, "");
    engine::LoadTiledLevel(*world, lastMap_, false);
    EXPECT_TRUE(engine::Log::Contains("there is no template templates/LevelCommon.json; the map's properties are not used"));
    EXPECT_TRUE(engine::Log::Contains("there is no template templates/Player.json; the player is not created"));
    EXPECT_NE(world->Find("PlayerStart"), nullptr);
    EXPECT_NE(world->Find("Ground Solid"), nullptr);
}

// The test level of the build list: every kind of surface the importer makes.
class TestLevel : public testsupport::PhysicsScene {};

// Runs on the real asset root and the build list, not on the fixtures, so editing the test level
// can break the positions written here. The x values below each pick out one feature of that
// level.
TEST_F(TestLevel, HasEveryKindOfSurfaceAndAnOpenStart) {
    world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    // The loader must be registered before LoadNow, since the level is loaded through the scene
    // manager.
    engine::RegisterTiledLoader(world->scenes());
    ASSERT_GE(world->scenes().sceneCountInBuildSettings(), 3);
    EXPECT_EQ(world->scenes().buildList()[0].name, "mainmenu");
    EXPECT_EQ(world->scenes().buildList()[1].name, "levelselect");
    engine::Log::SetEcho(false);
    world->scenes().LoadNow(world->scenes().Resolve("test"));
    engine::Log::SetEcho(true);
    // Warnings are allowed, errors are not.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);

    const engine::LayerMask solid = Mask({"Ground"});
    // Gives the slope of the first Ground surface below a point, in degrees from level. The clamp
    // is needed because rounding can put normal.y just above 1, where acos gives NaN. A miss
    // returns -1, which is near none of the expected angles.
    auto angleBelow = [&](float x, float fromY) {
        const engine::RaycastHit2D hit = Physics2D::Raycast({x, fromY}, {0, -1}, 20, solid);
        EXPECT_TRUE(hit) << x;
        return hit ? std::acos(std::clamp(hit.normal.y, -1.0f, 1.0f)) * engine::math::Rad2Deg : -1.0f;
    };
    EXPECT_NEAR(angleBelow(6, 10), 0, 1e-3) << "flat ground";
    EXPECT_NEAR(angleBelow(14.5f, 10), 45, 1e-3);
    EXPECT_NEAR(angleBelow(23, 10), 26.565f, 1e-3);
    EXPECT_NEAR(angleBelow(30, 10), 30, 1e-3);
    // Cast sideways because a ray from above could pass a nearly vertical face. A normal more than
    // 80 degrees from upright means a wall, not a slope.
    const engine::RaycastHit2D steep = Physics2D::Raycast({33, 5}, {1, 0}, 5, solid);
    ASSERT_TRUE(steep);
    EXPECT_GT(std::acos(steep.normal.y) * engine::math::Rad2Deg, 80);
    EXPECT_TRUE(Physics2D::Raycast({40, 6}, {0, -1}, 3, Mask({"OneWay"}))) << "one-way platform";
    // The ray stops at y = 6 - 3.9 = 2.1, just short of the ground, so a hit would mean that the
    // platform itself is solid.
    EXPECT_FALSE(Physics2D::Raycast({40, 6}, {0, -1}, 3.9f, solid)) << "nothing solid under it but the ground";
    EXPECT_TRUE(Physics2D::Raycast({3, 5}, {-1, 0}, 2, Mask({"WallSlide"}))) << "a wall to slide on";
    // This ray runs from y = 5 to y = -5, well past the level's ground, so a miss means a real
    // hole and not a low floor.
    EXPECT_FALSE(Physics2D::Raycast({49, 5}, {0, -1}, 10, solid)) << "a gap";
    // Asks on every layer, since the zone is not on one that the ground checks use.
    engine::Collider2D* pit = Physics2D::OverlapPoint({49, 0.5f}, engine::LayerMask::Everything());
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->gameObject()->tag, "DeadZone");

    GameObject* start = world->Find("PlayerStart");
    ASSERT_NE(start, nullptr);
    const Vec2 at = start->transform.position().xy();
    // Starts half a unit above the start point and ends half a unit below it, so the ray does not
    // begin exactly on the surface it has to hit.
    const engine::RaycastHit2D ground = Physics2D::Raycast(at + Vec2{0, 0.5f}, {0, -1}, 1, solid);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground.point.y, at.y, 1e-4) << "the start stands on the ground";
    // The player now stands at the start: only the level's geometry counts here.
    const engine::LayerMask geometry = Mask({"Ground", "OneWay", "WallSlide"});
    // Begins 0.1 above the start to keep clear of the floor and looks up to 2.6 units above it.
    EXPECT_FALSE(Physics2D::Raycast(at + Vec2{0, 0.1f}, {0, 1}, 2.5f, geometry)) << "open above";
    EXPECT_FALSE(Physics2D::Raycast(at + Vec2{0, 0.5f}, {1, 0}, 3, geometry)) << "open to the right";
    ASSERT_NE(world->FindWithTag("Player"), nullptr) << "the player is created at the start";
    EXPECT_NEAR(world->FindWithTag("Player")->transform.position().y, at.y, 1e-4);

    // The tile layer's own colliders: the level's objects bring theirs.
    size_t colliders = 0;
    GameObject* tiles = world->Find("Ground");
    ASSERT_NE(tiles, nullptr);
    // The colliders sit on child objects of the tile layer, one child per kind of surface, such as
    // "Ground Solid" in the fixture, and not on "Ground" itself.
    for (engine::Transform* child : tiles->transform.children())
        colliders += child->gameObject()->GetComponents<engine::Collider2D>().size();
    EXPECT_LT(colliders, 40u) << "merged, not one a tile";
}

}  // namespace
