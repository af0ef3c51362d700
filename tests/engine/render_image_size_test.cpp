// Picture sizes read from file headers agree with what SDL_image decodes, and a header that says too little
// leaves the decision to the decoder.
#include <unistd.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/render/ImageSize.h"

namespace {

// The size SDL_image decodes the bytes at, or false.
bool DecodedSize(const std::string& bytes, int& w, int& h) {
    // The final 1 has IMG_Load_RW close the stream itself, also on failure, so just the surface is
    // left to free. The stream reads straight from the string's memory, which outlives the call.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

// The rest of the document stays the same, so cases built with it differ in the attributes of the
// root tag alone. The rect has a width and height of its own, which must not be mistaken for the
// picture's.
std::string Svg(const std::string& rootAttributes) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
           "><rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#fff\"/></svg>";
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    bool readable;  // whether the header alone tells the size
};

class ImageHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeader, TellsTheDecodedSizeOrNothing) {
    int w = 0, h = 0;
    const bool read = engine::ReadImageSize(GetParam().bytes, w, h);
    EXPECT_EQ(read, GetParam().readable);
    int dw = 0, dh = 0;
    // Sizes are compared when the header gave one and the decoder accepts the bytes. For the
    // unreadable cases the refusal itself is the whole check.
    if (read && DecodedSize(GetParam().bytes, dw, dh)) {
        EXPECT_EQ(w, dw);
        EXPECT_EQ(h, dh);
    }
}

// Plain numbers and px are readable, in either quote style and either order. A viewBox alone,
// percentages, other units, zero, words and cut-off data have to be refused, not guessed at. The
// PNG case ends after its 8-byte signature, before any size.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImageHeader,
    testing::Values(HeaderCase{"PlainNumbers", Svg("width=\"48\" height=\"20\" viewBox=\"0 0 48 20\""), true},
                    HeaderCase{"Pixels", Svg("width=\"48px\" height=\"20px\""), true},
                    HeaderCase{"FractionRoundsUp", Svg("width=\"10.5\" height=\"7.25\""), true},
                    HeaderCase{"SingleQuotes", Svg("height='30' width='12'"), true},
                    HeaderCase{"StrokeWidthIsNotWidth", Svg("stroke-width=\"3\" width=\"9\" height=\"9\""), true},
                    HeaderCase{"OnlyAViewBox", Svg("viewBox=\"0 0 64 32\""), false},
                    HeaderCase{"Percent", Svg("width=\"100%\" height=\"100%\" viewBox=\"0 0 8 8\""), false},
                    HeaderCase{"Centimetres", Svg("width=\"2cm\" height=\"1cm\""), false},
                    HeaderCase{"ZeroWide", Svg("width=\"0\" height=\"5\""), false},
                    HeaderCase{"NotANumber", Svg("width=\"wide\" height=\"5\""), false},
                    HeaderCase{"UnclosedTag", std::string("<svg width=\"5\" height=\"5\""), false},
                    HeaderCase{"Empty", std::string(), false},
                    HeaderCase{"TruncatedPng", std::string("\x89PNG\r\n\x1a\n", 8), false}),
    [](const testing::TestParamInfo<HeaderCase>& p) { return std::string(p.param.name); });

TEST(ImageHeader, APngTellsItsSizeFromItsHeader) {
    // The sides differ, so reading width and height the wrong way round would fail.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // The process id keeps test runs that share the temp folder from overwriting each other's
    // picture.
    const std::string path = (std::filesystem::temp_directory_path() / ("image-size-test-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The bytes are in memory by now. Removing the file before the assertions means a failed one
    // leaves nothing behind.
    std::filesystem::remove(path);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::ReadImageSize(bytes.str(), w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 11);
}

TEST(ImageHeader, EveryShippedSvgTellsTheSizeItDecodesAt) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Assets::Path(""))) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        int w = 0, h = 0, dw = 0, dh = 0;
        // A shipped picture that does not decode ends the test here, and the trace above names the
        // file.
        ASSERT_TRUE(DecodedSize(bytes.str(), dw, dh));
        if (!engine::ReadImageSize(bytes.str(), w, h)) continue;  // decoded instead: slower, still right
        EXPECT_EQ(w, dw);
        EXPECT_EQ(h, dh);
        ++checked;
    }
    // Without this the test would pass when no SVG was found, or when none could be read from its
    // header.
    EXPECT_GT(checked, 0);
}

}  // namespace
