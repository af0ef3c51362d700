// --screenshot from the executable: a headless run draws offscreen at 1280 x 720 and writes the last frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

std::string RunGame(const engine::test::TempDir& dir, const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                std::string(PLATFORMER_BINARY) + " --data-dir " + dir.Path().string() + " " + args +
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
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    Uint8 r, g, b;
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
    ASSERT_EQ(RunGame(dir, "--headless --frames 1 --scene " PLATFORMER_FIXTURES
                           "/scenes/render_camera.json --screenshot /nonexistent/folder/shot.png"),
              "ok");
    std::ifstream in(dir / "out.json");
    const nlohmann::json summary = nlohmann::json::parse(in);
    EXPECT_GE(summary["errors"].get<int>(), 1);
}

}  // namespace
