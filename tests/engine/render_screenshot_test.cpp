// --screenshot from the executable: a headless run draws offscreen at 1280 x 720, or at --size, and writes the
// last frame; the menus and a level at every screen shape fill the picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "../support/SourceDir.h"

namespace {

// Runs the game through the shell and waits for it. The dummy drivers let it start without a
// display or sound device. Its output goes to out.json and its messages to stderr.txt in dir,
// replaced on each run, so a test reads them before calling again. The result is "ok" or the raw
// status, which a failed assertion then prints.
std::string RunGame(const engine::test::TempDir& dir, const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                testing_support::GameBinary() + " --data-dir " + dir.Path().string() + " " + args +
                                " 2>" + (dir / "stderr.txt").string() + " >" + (dir / "out.json").string();
    const int status = std::system(command.c_str());
    return status == 0 ? "ok" : "status " + std::to_string(status);
}

TEST(Screenshot, AHeadlessRunWritesThePictureOfItsLastFrame) {
    engine::test::TempDir dir;
    const auto shot = dir / "shot.png";
    ASSERT_EQ(RunGame(dir, "--headless --frames 2 --scene " PLATFORMER_FIXTURES "/scenes/render_camera.json --screenshot " +
                               shot.string()),
              "ok");
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to 32 bits a pixel, because the file may load in another format and the read below
    // takes whole Uint32 values.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    Uint8 r, g, b;
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the length of a row in pixels.
    // Row 360, column 640 is the middle of the picture.
    const Uint32 pixel = static_cast<const Uint32*>(s->pixels)[720 / 2 * (s->pitch / 4) + 640];
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    EXPECT_EQ(r, 0x33);
    EXPECT_EQ(g, 0x66);
    EXPECT_EQ(b, 0x99);
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
}

TEST(Screenshot, AFileThatCannotBeWrittenIsCountedAsAnError) {
    engine::test::TempDir dir;
    // The run still has to exit with status 0: a screenshot that cannot be written shows up in the
    // summary's error count, not in the exit status.
    ASSERT_EQ(RunGame(dir, "--headless --frames 1 --scene " PLATFORMER_FIXTURES
                           "/scenes/render_camera.json --screenshot /nonexistent/folder/shot.png"),
              "ok");
    std::ifstream in(dir / "out.json");
    const nlohmann::json summary = nlohmann::json::parse(in);
    EXPECT_GE(summary["errors"].get<int>(), 1);
}

// The main menu, the level select and a level, run by the game at the shapes of a 16:9 screen, a 20:9 and a
// 21:9 phone and a 4:3 tablet: the picture has the size asked for and no black bars at its edges.
struct ShapeRun {
    // A borrowed pointer: its text has to live until the test names have been made from it.
    const char* name;
    const char* scene;
    int width, height;
};

class GameAtScreenShapes : public ::testing::TestWithParam<ShapeRun> {};

// Walks count pixels from x0, y0 in steps of dx, dy and stops at the first that is not black.
// Steps of 0, 1 follow a column and 1, 0 a row. The surface must have 32 bits a pixel, and the
// caller keeps the line inside it.
bool BlackLine(SDL_Surface* s, int x0, int y0, int dx, int dy, int count) {
    for (int i = 0; i < count; ++i) {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[(y0 + i * dy) * (s->pitch / 4) + x0 + i * dx];
        // The mask drops the alpha byte, so black counts as black at any opacity.
        if ((p & 0xFFFFFFu) != 0) return false;
    }
    return true;
}

TEST_P(GameAtScreenShapes, ThePictureFillsTheScreen) {
    const ShapeRun& c = GetParam();
    engine::test::TempDir dir;
    const auto shot = dir / "shot.png";
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    ASSERT_EQ(RunGame(dir, "--headless --frames 90 --scene " + std::string(c.scene) + " --size " + size +
                               " --screenshot " + shot.string()),
              "ok");
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    // Just the outermost line on each side is tested, and it has to be black from end to end to
    // count as a bar. Dark scenery along part of an edge passes.
    EXPECT_FALSE(BlackLine(s, 0, 0, 0, 1, s->h)) << "a bar on the left";
    EXPECT_FALSE(BlackLine(s, s->w - 1, 0, 0, 1, s->h)) << "a bar on the right";
    EXPECT_FALSE(BlackLine(s, 0, 0, 1, 0, s->w)) << "a bar at the top";
    EXPECT_FALSE(BlackLine(s, 0, s->h - 1, 1, 0, s->w)) << "a bar at the bottom";
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
}

// Pairs each of the three scenes with each of the four shapes, giving twelve cases with names such
// as MainMenuAtPhone20x9.
std::vector<ShapeRun> ShapeRuns() {
    const struct {
        const char* name;
        int width, height;
    } shapes[] = {{"Hd16x9", 1280, 720}, {"Phone20x9", 2400, 1080}, {"Wide21x9", 2560, 1080}, {"Tablet4x3", 2048, 1536}};
    const struct {
        const char* name;
        const char* scene;
    } scenes[] = {{"MainMenu", "mainmenu"}, {"LevelSelect", "levelselect"}, {"Level1", "level1"}};
    std::vector<ShapeRun> runs;
    static std::vector<std::string> names;  // the case names outlive the cases
    // The runs keep c_str() pointers into these strings, so the vector must not reallocate while
    // it fills. 12 is 3 scenes times 4 shapes and has to grow with either list.
    names.reserve(12);
    for (const auto& scene : scenes)
        for (const auto& shape : shapes) {
            names.push_back(std::string(scene.name) + "At" + shape.name);
            runs.push_back({names.back().c_str(), scene.scene, shape.width, shape.height});
        }
    return runs;
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the shapes
// are spelled like Hd16x9.
INSTANTIATE_TEST_SUITE_P(Screens, GameAtScreenShapes, ::testing::ValuesIn(ShapeRuns()),
                         [](const ::testing::TestParamInfo<ShapeRun>& shape) { return std::string(shape.param.name); });

TEST(Screenshot, ABadSizeIsRefusedWithItsReason) {
    engine::test::TempDir dir;
    // In turn: no height, a zero, an empty height, no numbers, a third number and a width that is
    // too large.
    for (const char* bad : {"1280", "0x720", "1280x", "axb", "1280x720x3", "99999x720"}) {
        // On Linux std::system gives a wait status with the exit code in its second byte, so exit
        // code 2 arrives as 2 << 8 = 512.
        EXPECT_EQ(RunGame(dir, std::string("--headless --frames 1 --size ") + bad), "status " + std::to_string(2 << 8)) << bad;
        std::ifstream err(dir / "stderr.txt");
        const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        // The message has to name the option, so that the user can tell which argument was
        // refused.
        EXPECT_NE(text.find("--size"), std::string::npos) << bad << ": " << text;
    }
}

}  // namespace
