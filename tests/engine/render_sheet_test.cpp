/*
 * Checks how JSON descriptions become sprite sheets, and that bad ones are refused with a
 * LoadError that says where the problem lies. Parse is handed the JSON, a name and a path, which
 * is enough to test fields, clips and backgrounds. A limit that depends on the picture, such as a
 * frame past its end, is tested by loading through the shared SpriteLibrary. The last test goes
 * one level up and builds scene objects whose fields name sprites and sorting layers, where the
 * error has to lead back to the scene file and the object.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

namespace {

TEST(SpriteSheetParse, ReadsFramesPivotAndClips) {
    const SpriteSheet s = SpriteLibrary::Parse(
        json::parse(R"({"image": "hero.svg", "frameWidth": 128, "frameHeight": 64, "columns": 8, "pixelsPerUnit": 64,
                        "pivot": [0.5, 0.0625], "notes": "free text is allowed",
                        "clips": {"run": {"frames": [4, 5, 6], "fps": 12, "loop": false}}})"),
        "hero", "assets/sprites/hero.json");
    EXPECT_EQ(s.imagePath, "assets/sprites/hero.svg") << "the image sits beside its description";
    // 128 pixels at 64 to the unit make 2 units, and 64 make 1.
    EXPECT_EQ(s.FrameSizeUnits().x, 2);
    EXPECT_EQ(s.FrameSizeUnits().y, 1);
    EXPECT_FLOAT_EQ(s.pivot.y, 0.0625f);
    ASSERT_NE(s.FindClip("run"), nullptr);
    // Three frames at 12 a second last 3 / 12 = 0.25 seconds.
    EXPECT_FLOAT_EQ(s.FindClip("run")->Length(), 0.25f);
    EXPECT_FALSE(s.FindClip("run")->loop);
}

TEST(SpriteSheetParse, ReadsBackgrounds) {
    const SpriteSheet s = SpriteLibrary::Parse(
        json::parse(R"({"image": "sky.svg", "width": 1920, "height": 1080, "parallax": 0.1})"), "sky", "sprites/sky.json");
    // Giving width and height in place of frameWidth and frameHeight is what makes a sheet a
    // background, and the whole picture is then its single frame.
    EXPECT_TRUE(s.background);
    EXPECT_FLOAT_EQ(s.parallax, 0.1f);
    EXPECT_EQ(s.frameCount(), 1);
}

// expected is a fragment that has to occur somewhere in the message, so the wording around it can
// change freely.
struct BadSheet {
    const char* json;
    const char* expected;
};
// GoogleTest finds this by name and prints the expected fragment for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const BadSheet& c, std::ostream* os) { *os << c.expected; }

class SpriteSheetErrors : public ::testing::TestWithParam<BadSheet> {};

TEST_P(SpriteSheetErrors, NameTheFileAndTheProblem) {
    try {
        SpriteLibrary::Parse(json::parse(GetParam().json), "bad", "sprites/bad.json");
        FAIL() << "accepted " << GetParam().json;
    } catch (const LoadError& e) {
        const std::string m = e.what();
        // Searching backwards from position 0 can match only at the very start, so this says that
        // the message begins with the file's path.
        EXPECT_EQ(m.rfind("sprites/bad.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
    }
}

// Errors inside a clip also have to name the clip. The last case gives a width alone and is told
// that "height" is missing, not "frameWidth", so one of the two is enough to be read as a
// background.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteSheetErrors,
    ::testing::Values(BadSheet{R"({"frameWidth": 64, "frameHeight": 64})", "missing \"image\""},
                      BadSheet{R"({"image": "../../secret.svg", "frameWidth": 64, "frameHeight": 64})", "beside the sheet"},
                      BadSheet{R"({"image": "a.svg", "frameWidth": 0, "frameHeight": 64})", "\"frameWidth\" must be a positive integer"},
                      BadSheet{R"({"image": "a.svg", "frameHeight": 64})", "missing \"frameWidth\""},
                      BadSheet{R"({"image": "a.svg", "frameWidth": 64, "frameHeight": 64, "pivot": [0.5]})", "\"pivot\""},
                      BadSheet{R"({"image": "a.svg", "frameWidth": 64, "frameHeight": 64, "pixelsPerUnit": -1})", "\"pixelsPerUnit\""},
                      BadSheet{R"({"image": "a.svg", "frameWidth": 64, "frameHeight": 64, "clips": {"x": {"frames": []}}})",
                               "clip 'x': needs a non-empty \"frames\""},
                      BadSheet{R"({"image": "a.svg", "frameWidth": 64, "frameHeight": 64, "clips": {"x": {"frames": [0], "fps": 0}}})",
                               "clip 'x': \"fps\" must be positive"},
                      BadSheet{R"({"image": "a.svg", "width": 100})", "missing \"height\""}));

TEST(SpriteLibraryLoad, RefusesFramesPastTheEndOfTheImage) {
    // The library is shared by the whole process, and this folder stays among its search roots
    // after the test.
    SpriteLibrary::Global().AddSearchRoot(PLATFORMER_FIXTURES "/sprites");
    // fixture_blocks.svg is 4 columns by 2 rows of 32 pixels.
    try {
        // 4 columns by 2 rows make 8 frames, numbered 0 to 7, so the clip's frame 9 is out of
        // range. The count comes from the picture's size, so the sheet has to be loaded and not
        // just parsed.
        SpriteLibrary::Global().Get("fixture_bad_clip");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("clip 'far': frame 9 is past the sheet's 8 frames"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(SpriteLibrary::Global().Has("no_such_sprite"));
    EXPECT_FALSE(SpriteLibrary::Global().Has("../sprites/fixture_blocks")) << "names never leave the sprite folders";
}

TEST(SpriteFields, ScenesNamingMissingSpritesOrLayersAreRefusedWithThePlace) {
    // The builder looks components up by their type name, so they have to be registered before it
    // meets SpriteRenderer or ParallaxLayer.
    RegisterRenderComponents();
    World world;
    // Pairs of an object and a fragment of its error: a sheet that does not exist, a sorting layer
    // nobody defined, and a number where a sprite name belongs.
    const char* bad[][2] = {
        {R"({"name": "Gem", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "no_such_sheet"}}]})",
         "field 'sprite'"},
        {R"({"name": "Gem", "components": [{"type": "SpriteRenderer", "fields": {"sortingLayer": "Sky"}}]})",
         "unknown sorting layer 'Sky'"},
        {R"({"name": "Gem", "components": [{"type": "ParallaxLayer", "fields": {"sprite": 3}}]})", "expected a sprite name"},
    };
    for (const auto& [text, expected] : bad) {
        // The path serves as a label for the messages here, as the object's JSON is passed in
        // directly below.
        SceneBuilder builder(world, world.scenes().templates(), "scenes/gems.json", false);
        try {
            builder.BuildObject(json::parse(text), nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const LoadError& e) {
            const std::string m = e.what();
            // The file, the object and the problem all have to be in one message, since a scene
            // may hold many objects with the same kind of component.
            EXPECT_NE(m.find("scenes/gems.json"), std::string::npos) << m;
            EXPECT_NE(m.find("'Gem'"), std::string::npos) << m;
            EXPECT_NE(m.find(expected), std::string::npos) << m;
        }
    }
}

}  // namespace
