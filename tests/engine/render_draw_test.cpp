#include <unistd.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/level/TileLayer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/TextRenderer.h"
#include "render_test_support.h"

using namespace engine;
using render_test::Near;
using render_test::PixelAt;
using render_test::Rgb;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kMagenta{255, 0, 255},
    kCyan{0, 255, 255}, kBlack{0, 0, 0};

class Drawing : public render_test::Stage {};

TEST_F(Drawing, FillsTheViewWithTheCamerasBackground) {
    SDL_Surface* s = Draw();
    EXPECT_EQ(PixelAt(s, 0, 0), kBackground);
    EXPECT_EQ(PixelAt(s, kWidth - 1, kHeight - 1), kBackground);
}

TEST_F(Drawing, DrawsThroughTheCameraTaggedMainCameraElseTheFirstEnabledOne) {
    cameraObject->tag = "Untagged";
    auto* other = world.CreateObject("Second")->AddComponent<Camera>();
    other->backgroundColor = {1, 0, 0, 1};
    other->orthographicSize = camera->orthographicSize;
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kBackground) << "no tag: the first";
    other->gameObject()->tag = "MainCamera";
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kRed);
    other->SetEnabled(false);
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kBackground);
}

TEST_F(Drawing, PlacesASpriteWithItsPivotOnItsPosition) {
    AddSprite("Block", {1, 0}, 0);  // red, 1 x 1 unit, pivot at the middle of its bottom edge
    Draw();
    EXPECT_EQ(At({1.0f, 0.5f}), kRed);
    EXPECT_EQ(At({0.55f, 0.95f}), kRed);
    EXPECT_EQ(At({1.0f, -0.1f}), kBackground) << "nothing below the pivot";
    EXPECT_EQ(At({1.6f, 0.5f}), kBackground) << "half a unit each side";
    EXPECT_EQ(render->lastFrameStats().sprites, 1);
}

TEST_F(Drawing, FollowsTheCamera) {
    AddSprite("Block", {5, 2}, 1);
    cameraObject->transform.localPosition = {5, 2, -10};
    SDL_Surface* s = Draw();
    EXPECT_EQ(PixelAt(s, kWidth / 2, kHeight / 2 - 4), kGreen);
}

TEST_F(Drawing, SkipsDisabledAndInactiveSpritesAndSpritesOutOfView) {
    AddSprite("Off", {0, 0}, 0)->SetEnabled(false);
    AddSprite("Hidden", {0, 0}, 0)->gameObject()->SetActive(false);
    AddSprite("Far", {100, 0}, 0);
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kBackground);
    EXPECT_EQ(render->lastFrameStats().sprites, 0);
}

// The fixture's frame 4 is four quarters: white | magenta over cyan | black.
struct Quarters {
    Rgb topLeft, topRight, bottomLeft, bottomRight;
};
Quarters ReadQuarters(render_test::Stage& stage, Vec2 centre, float h,
                      const std::function<Rgb(Vec2)>& at) {
    (void)stage;
    return {at({centre.x - h, centre.y + h}), at({centre.x + h, centre.y + h}), at({centre.x - h, centre.y - h}),
            at({centre.x + h, centre.y - h})};
}

TEST_F(Drawing, MirrorsByFlipXAndByAHalfTurnAboutTheVerticalAxis) {
    SpriteRenderer* flipped = AddSprite("Flipped", {-2, 0}, 4);
    flipped->flipX = true;
    SpriteRenderer* turned = AddSprite("Turned", {2, 0}, 4);
    turned->transform().localEulerAngles = {0, 180, 0};
    SpriteRenderer* both = AddSprite("Both", {0, 2}, 4);
    both->flipX = true;
    both->transform().localEulerAngles = {0, 180, 0};
    Draw();
    auto at = [&](Vec2 p) { return At(p); };
    for (Vec2 centre : {Vec2{-2, 0.5f}, Vec2{2, 0.5f}}) {
        const Quarters q = ReadQuarters(*this, centre, 0.25f, at);
        EXPECT_EQ(q.topLeft, kMagenta);
        EXPECT_EQ(q.topRight, kWhite);
        EXPECT_EQ(q.bottomLeft, kBlack);
        EXPECT_EQ(q.bottomRight, kCyan);
    }
    const Quarters q = ReadQuarters(*this, {0, 2.5f}, 0.25f, at);
    EXPECT_EQ(q.topLeft, kWhite) << "two mirrors cancel";
}

TEST_F(Drawing, TurnsWithRotationAboutTheViewAxisAndSizesWithScale) {
    SpriteRenderer* turned = AddSprite("Turned", {-2, 0}, 4);
    turned->transform().localEulerAngles = {0, 0, 90};  // a quarter turn anticlockwise about the pivot
    SpriteRenderer* big = AddSprite("Big", {2, -2}, 0);
    big->transform().localScale = {2, 2, 1};
    Draw();
    // Turned anticlockwise, the frame lies to the left of the pivot; its top-left quarter (white) is bottom-left.
    EXPECT_EQ(At({-2.75f, -0.25f}), kWhite);
    EXPECT_EQ(At({-2.75f, 0.25f}), kMagenta);
    // Scaled twice, the unit block at (2, -2) spans x 1..3 and y -2..0.
    EXPECT_EQ(At({2.9f, -1.0f}), kRed) << "twice as wide";
    EXPECT_EQ(At({3.1f, -1.0f}), kBackground);
    EXPECT_EQ(At({2.0f, -0.1f}), kRed) << "twice as tall";
    EXPECT_EQ(At({2.0f, 0.1f}), kBackground);
}

TEST_F(Drawing, SortsByLayerThenOrderThenHeight) {
    SpriteRenderer* low = AddSprite("Low", {0, 0}, 0);
    SpriteRenderer* high = AddSprite("High", {0, 0.1f}, 1);
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kRed) << "same layer and order: the lower one stands in front";
    high->sortingOrder = 1;
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kGreen) << "a higher order draws later";
    low->sortingLayer = SortingLayer::Named("Foreground");
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kRed) << "a later layer beats any order";
}

TEST_F(Drawing, TintsAndBlendsWithAlpha) {
    AddSprite("Blue", {-1, 0}, 2)->color = {1, 0, 0, 1};  // blue tinted red: black
    AddSprite("Glass", {1, 0}, 3);                         // yellow at half opacity over the background
    AddSprite("Faded", {3, 0}, 0)->color = {1, 1, 1, 0.5f};
    Draw();
    EXPECT_EQ(At({-1, 0.5f}), kBlack);
    EXPECT_TRUE(Near(At({1, 0.5f}), {(255 + kBackground.r) / 2, (255 + kBackground.g) / 2, kBackground.b / 2}))
        << At({1, 0.5f});
    EXPECT_TRUE(Near(At({3, 0.5f}), {(255 + kBackground.r) / 2, kBackground.g / 2, kBackground.b / 2})) << At({3, 0.5f});
}

TEST_F(Drawing, ReportsAFrameOutsideTheSheetOnceAndDrawsNothingForIt) {
    Log::ClearCapture();
    AddSprite("Wrong", {0, 0}, 42);
    Draw();
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kBackground);
    int lines = 0;
    for (const LogLine& l : Log::Captured()) lines += l.text.find("frame 42") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Tiles: the fixture tileset's first tile is brown, its second is four quarters red | green over blue | white.
class Tiles : public render_test::Stage {
protected:
    TileLayer* AddLayer(std::vector<uint32_t> gids, int width, int height, Vec2 origin) {
        GameObject* o = world.CreateObject("Tiles");
        auto* layer = o->AddComponent<TileLayer>();
        layer->layerName = "Ground";
        layer->width = width;
        layer->height = height;
        layer->origin = origin;
        layer->gids = std::move(gids);
        Tileset set;
        set.firstGid = 1;
        set.name = "fixture";
        set.image = PLATFORMER_FIXTURES "/tiles/fixture_tiles.svg";
        set.columns = 2;
        set.tileCount = 2;
        set.tileWidth = set.tileHeight = 32;
        layer->tilesets.push_back(set);
        return layer;
    }
};

TEST_F(Tiles, DrawsCellsFromTheTopLeftWithWorldYUp) {
    // Two rows: brown, empty / empty, quarters. Cell (0, 0) spans x 0..1, y 1..2.
    AddLayer({1, 0, 0, 2}, 2, 2, {0, 2});
    Draw();
    EXPECT_EQ(At({0.5f, 1.5f}), (Rgb{0x80, 0x60, 0x40}));
    EXPECT_EQ(At({1.5f, 1.5f}), kBackground);
    EXPECT_EQ(At({0.5f, 0.5f}), kBackground);
    EXPECT_EQ(At({1.25f, 0.75f}), kRed);
    EXPECT_EQ(render->lastFrameStats().tiles, 2);
}

struct FlipCase {
    const char* name;
    uint32_t bits;
    Quarters expected;
};
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class TileFlips : public Tiles, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(TileFlips, FollowTiledsFlipBits) {
    AddLayer({2u | GetParam().bits}, 1, 1, {0, 1});
    Draw();
    const Quarters q = ReadQuarters(*this, {0.5f, 0.5f}, 0.25f, [&](Vec2 p) { return At(p); });
    EXPECT_EQ(q.topLeft, GetParam().expected.topLeft);
    EXPECT_EQ(q.topRight, GetParam().expected.topRight);
    EXPECT_EQ(q.bottomLeft, GetParam().expected.bottomLeft);
    EXPECT_EQ(q.bottomRight, GetParam().expected.bottomRight);
}

constexpr uint32_t H = TileLayer::kFlipHorizontal, V = TileLayer::kFlipVertical, D = TileLayer::kFlipDiagonal;
INSTANTIATE_TEST_SUITE_P(
    Bits, TileFlips,
    ::testing::Values(FlipCase{"none", 0, {kRed, kGreen, kBlue, kWhite}},
                      FlipCase{"horizontal", H, {kGreen, kRed, kWhite, kBlue}},
                      FlipCase{"vertical", V, {kBlue, kWhite, kRed, kGreen}},
                      FlipCase{"both: half turn", H | V, {kWhite, kBlue, kGreen, kRed}},
                      FlipCase{"diagonal: swapped axes", D, {kRed, kBlue, kGreen, kWhite}},
                      FlipCase{"diagonal and horizontal: quarter turn clockwise", D | H, {kBlue, kRed, kWhite, kGreen}},
                      FlipCase{"diagonal and vertical: quarter turn anticlockwise", D | V, {kGreen, kWhite, kRed, kBlue}},
                      FlipCase{"all three", D | H | V, {kWhite, kGreen, kBlue, kRed}}));

TEST_F(Tiles, DrawsOnlyTheCellsInView) {
    std::vector<uint32_t> gids(400 * 50, 1);
    AddLayer(std::move(gids), 400, 50, {-200, 25});
    Draw();
    // 10 x 5.625 units in view: at most 11 x 7 cells touch it.
    EXPECT_LE(render->lastFrameStats().tiles, 11 * 7);
    EXPECT_GE(render->lastFrameStats().tiles, 10 * 5);
}

class Parallax : public render_test::Stage {};

TEST_F(Parallax, CoversTheViewAndScrollsByItsFactor) {
    GameObject* o = world.CreateObject("Sky");
    auto* layer = o->AddComponent<ParallaxLayer>();
    layer->sprite.name = "fixture_sky";  // 320 x 180: the left half's hill is lower; factor 0.25
    SDL_Surface* s = Draw();
    EXPECT_EQ(PixelAt(s, 10, 5), (Rgb{0x30, 0x60, 0xa0}));
    EXPECT_EQ(PixelAt(s, 150, 130), (Rgb{0x20, 0x50, 0x30}));
    EXPECT_EQ(PixelAt(s, 170, 110), (Rgb{0x30, 0x60, 0x40}));
    // The camera moves 4 units right: the picture moves a quarter of that, 32 pixels, left.
    cameraObject->transform.localPosition = {4, 0, 0};
    s = Draw();
    EXPECT_EQ(PixelAt(s, 130, 110), (Rgb{0x30, 0x60, 0x40}));
    EXPECT_EQ(PixelAt(s, 125, 110), (Rgb{0x30, 0x60, 0xa0}));
    // And it repeats: the next copy's left half starts 320 pixels after the first.
    EXPECT_EQ(PixelAt(s, 300, 130), (Rgb{0x20, 0x50, 0x30}));
}

TEST_F(Parallax, LayersOverEachOtherThroughTheirTransparentParts) {
    auto* sky = world.CreateObject("Sky")->AddComponent<ParallaxLayer>();
    sky->sprite.name = "fixture_sky";
    sky->sortingOrder = -2;
    auto* hills = world.CreateObject("Hills")->AddComponent<ParallaxLayer>();
    hills->sprite.name = "fixture_hills";  // empty above row 60, half white to row 100, solid green below
    hills->sortingOrder = -1;
    SDL_Surface* s = Draw();
    EXPECT_EQ(PixelAt(s, 10, 30), (Rgb{0x30, 0x60, 0xa0})) << "the sky shows through the empty top";
    EXPECT_TRUE(Near(PixelAt(s, 10, 80), {(0x30 + 255) / 2, (0x60 + 255) / 2, (0xa0 + 255) / 2})) << PixelAt(s, 10, 80);
    EXPECT_EQ(PixelAt(s, 10, 150), kGreen);
    hills->color = {1, 1, 1, 0.5f};  // a faded layer blends its solid part too
    s = Draw();
    EXPECT_TRUE(Near(PixelAt(s, 10, 170), {0x20 / 2, (0x50 + 255) / 2, 0x30 / 2})) << PixelAt(s, 10, 170);
}

TEST_F(Parallax, DrawsBehindSpritesOfEveryOrder) {
    AddSprite("Block", {0, 0}, 0)->sortingOrder = -100;
    auto* layer = world.CreateObject("Sky")->AddComponent<ParallaxLayer>();
    layer->sprite.name = "fixture_sky";
    Draw();
    EXPECT_EQ(At({0, 0.5f}), kRed);
}

// A background is copied only where nearer things leave it to be seen: above the solid band of a nearer layer
// and above solid ground. What shows is the same picture as when it is all drawn.
struct CoverCase {
    const char* name;
    bool hills;          // the fixture hills in front: solid from row 100 down
    float hillsAlpha;    // a faded layer hides nothing
    bool ground;         // two rows of solid cells along the bottom, with one empty column
    long atMost;         // pixels of backgrounds copied, at most
    long atLeast;        // and at least: what is left in sight
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class BackgroundCover : public Tiles, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(BackgroundCover, CopiesOnlyWhatShows) {
    const CoverCase& c = GetParam();
    constexpr long kWhole = kWidth * kHeight;
    auto* sky = world.CreateObject("Sky")->AddComponent<ParallaxLayer>();
    sky->sprite.name = "fixture_sky";
    sky->sortingOrder = -2;
    // What the view shows with the sky alone: the reference for every pixel the sky still shows.
    SDL_Surface* s = Draw();
    ASSERT_EQ(render->lastFrameStats().backgroundPixels, kWhole);
    std::vector<Rgb> alone;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) alone.push_back(PixelAt(s, x, y));

    if (c.hills) {
        auto* hills = world.CreateObject("Hills")->AddComponent<ParallaxLayer>();
        hills->sprite.name = "fixture_hills";
        hills->sortingOrder = -1;
        hills->color = {1, 1, 1, c.hillsAlpha};
    }
    if (c.ground) {
        // Ten cells across the view's ten units, rows from y -0.8125 down to the view's bottom edge; x -1..0 empty.
        std::vector<uint32_t> gids(20, 1);
        gids[4] = gids[14] = 0;
        AddLayer(std::move(gids), 10, 2, {-5, -0.8125f});
    }
    s = Draw();
    EXPECT_LE(render->lastFrameStats().backgroundPixels, c.atMost);
    EXPECT_GE(render->lastFrameStats().backgroundPixels, c.atLeast);
    if (c.ground) {
        EXPECT_EQ(PixelAt(s, 100, 150), (Rgb{0x80, 0x60, 0x40})) << "the ground";
        EXPECT_EQ(PixelAt(s, 140, 150), c.hills ? kGreen : alone[150 * kWidth + 140]) << "the background in the gap";
    }
    if (!c.hills && c.ground) {
        for (int y = 0; y < 116; ++y)
            for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(PixelAt(s, x, y), alone[y * kWidth + x]) << x << ", " << y;
    }
    if (c.hills && c.hillsAlpha >= 1) {
        EXPECT_EQ(PixelAt(s, 10, 30), (Rgb{0x30, 0x60, 0xa0})) << "above the hills";
    }
}

// The sky is 320 x 180; the hills' picture is empty above row 60 and solid from row 100; the ground hides
// the 64 rows along the bottom but for a column 32 pixels wide.
constexpr long kSky = 320 * 180, kSkyAboveHills = 320 * 100, kHills = 320 * 120, kGround = 320 * 64,
               kGap = 32 * 64;
INSTANTIATE_TEST_SUITE_P(
    Nearer, BackgroundCover,
    ::testing::Values(CoverCase{"solid hills", true, 1, false, kSkyAboveHills + kHills, kSkyAboveHills + kHills},
                      CoverCase{"faded hills", true, 0.5f, false, kSky + kHills, kSky + kHills},
                      // The gap's column may be drawn a little wider than the gap, to keep the copies few.
                      CoverCase{"ground with a gap", false, 1, true, kSky - kGround + 3 * kGap, kSky - kGround + kGap},
                      CoverCase{"hills and ground", true, 1, true, kSkyAboveHills + kHills - kGround + 3 * kGap,
                                kSkyAboveHills + kHills - kGround + kGap}));

// A label in the world: its letters in its colour with a rim of the outline's colour around them, over the view.
class WorldText : public render_test::Stage {
protected:
    TextRenderer* AddLabel() {
        auto* label = world.CreateObject("Hint")->AddComponent<TextRenderer>();
        label->text = "I";
        label->fontSize = 2;  // 64 pixels: a rim of 4
        label->color = {1, 1, 1, 1};
        label->outlineColor = {1, 0, 0, 1};
        return label;
    }
    // Going left from the middle of the letter: its last pixel of ink, then the rim's pixels.
    static int InkEdge(SDL_Surface* s, int y) {
        int x = kWidth / 2;
        while (x > 0 && PixelAt(s, x - 1, y) == kWhite) --x;
        return x;
    }
};

TEST_F(WorldText, DrawsTheLettersWithARimAroundThem) {
    AddLabel();
    SDL_Surface* s = Draw();
    const int y = kHeight / 2;
    ASSERT_EQ(PixelAt(s, kWidth / 2, y), kWhite) << "the middle of the I";
    const int edge = InkEdge(s, y);
    EXPECT_GT(edge, kWidth / 2 - 12);
    EXPECT_EQ(PixelAt(s, edge - 3, y), kRed) << "the rim beside the letter";
    EXPECT_EQ(PixelAt(s, edge - 8, y), kBackground) << "past the rim";
    EXPECT_EQ(PixelAt(s, kWidth / 2, 5), kBackground);
}

TEST_F(WorldText, FadesLettersAndRimTogether) {
    TextRenderer* label = AddLabel();
    SDL_Surface* s = Draw();
    const int y = kHeight / 2, edge = InkEdge(s, y);
    label->color.a = 0.5f;
    s = Draw();
    EXPECT_TRUE(Near(PixelAt(s, kWidth / 2, y), {(255 + kBackground.r) / 2, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2}))
        << PixelAt(s, kWidth / 2, y);
    EXPECT_TRUE(Near(PixelAt(s, edge - 3, y), {(255 + kBackground.r) / 2, kBackground.g / 2, kBackground.b / 2}))
        << PixelAt(s, edge - 3, y);
    label->color.a = 0;
    EXPECT_EQ(PixelAt(Draw(), kWidth / 2, y), kBackground);
}

// The picture fills outputs of every shape from 4:3 to 2560x1080, and the camera shows the level accordingly:
// the same height and more width on a wide screen, the same width and more height on a narrow one. Beyond
// those shapes the long side gets bars.
struct ShapeCase {
    const char* name;
    int width, height;
    SDL_Rect viewport;
    engine::Vec2 shown;  // the world rectangle's width and height, in units (32 pixels a unit at 16:9)
};

class ScreenShapes : public render_test::Stage, public ::testing::WithParamInterface<ShapeCase> {
protected:
    int OutputWidth() const override { return GetParam().width; }
    int OutputHeight() const override { return GetParam().height; }
};

TEST_P(ScreenShapes, CameraShowsTheScreensShape) {
    const ShapeCase& c = GetParam();
    cameraObject->transform.localPosition = {3, 1};
    AddSprite("Block", {0, 0}, 0);
    SDL_Surface* s = Draw();
    const SDL_Rect vp = render->viewport();
    EXPECT_EQ(vp.x, c.viewport.x);
    EXPECT_EQ(vp.y, c.viewport.y);
    EXPECT_EQ(vp.w, c.viewport.w);
    EXPECT_EQ(vp.h, c.viewport.h);
    const engine::View& v = render->view();
    EXPECT_NEAR(v.Right() - v.Left(), c.shown.x, 0.1f);
    EXPECT_NEAR(v.Top() - v.Bottom(), c.shown.y, 0.1f);
    EXPECT_NEAR((v.Left() + v.Right()) / 2, 3, 0.05f) << "centred on the camera";
    EXPECT_NEAR((v.Top() + v.Bottom()) / 2, 1, 0.05f);
    // The follow camera's idea of the view is the one drawn.
    EXPECT_NEAR(camera->HalfExtents().x * 2, c.shown.x, 0.2f);
    EXPECT_NEAR(camera->HalfExtents().y * 2, c.shown.y, 0.2f);
    // The background reaches every corner of the viewport; bars only outside it.
    const int corners[4][2] = {{vp.x, vp.y}, {vp.x + vp.w - 1, vp.y}, {vp.x, vp.y + vp.h - 1}, {vp.x + vp.w - 1, vp.y + vp.h - 1}};
    for (const auto& p : corners) EXPECT_EQ(PixelAt(s, p[0], p[1]), kBackground) << p[0] << "," << p[1];
    if (vp.x > 0) {
        EXPECT_EQ(PixelAt(s, 0, c.height / 2), kBlack);
    }
    if (vp.y > 0) {
        EXPECT_EQ(PixelAt(s, c.width / 2, 0), kBlack);
    }
    EXPECT_EQ(At({0, 0.5f}), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ScreenShapes,
    ::testing::Values(ShapeCase{"Hd16x9", 320, 180, {0, 0, 320, 180}, {10, 5.625f}},
                      ShapeCase{"Phone20x9", 400, 180, {0, 0, 400, 180}, {12.5f, 5.625f}},
                      ShapeCase{"Wide21x9", 426, 180, {0, 0, 426, 180}, {13.3125f, 5.625f}},
                      ShapeCase{"Tablet4x3", 320, 240, {0, 0, 320, 240}, {10, 7.5f}},
                      ShapeCase{"Ultrawide32x9", 640, 180, {106, 0, 427, 180}, {13.33f, 5.625f}},
                      ShapeCase{"Square", 300, 300, {0, 37, 300, 225}, {10, 7.5f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

TEST_F(Drawing, WritesTheLastFrameAsAPng) {
    AddSprite("Block", {0, 0}, 1);
    Draw();
    FrameGrab grab;
    ASSERT_TRUE(grab.Take(render->renderer()));
    const std::string path = (std::filesystem::temp_directory_path() / ("render_draw_test_shot_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(grab.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, kWidth);
    EXPECT_EQ(argb->h, kHeight);
    EXPECT_EQ(PixelAt(argb, kWidth / 2, kHeight / 2 - 8), kGreen);
    EXPECT_EQ(PixelAt(argb, 0, 0), kBackground);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST(FrameGrabWithoutFrame, RefusesToWriteAndSaysSo) {
    Log::ClearCapture();
    FrameGrab grab;
    EXPECT_FALSE(grab.SavePng("/nonexistent/never.png"));
    EXPECT_TRUE(Log::Contains("no frame was drawn"));
}

}  // namespace

namespace {

class Overlay : public render_test::Stage {};

TEST_F(Overlay, OutlinesCollidersWhileOnSolidsGreenTriggersOrange) {
    engine::RegisterPhysicsTypes();
    GameObject* ground = world.CreateObject("Ground");
    auto* box = ground->AddComponent<BoxCollider2D>();
    box->size = {4, 2};  // x -2..2, y -1..1
    GameObject* zone = world.CreateObject("Zone");
    zone->transform.localPosition = {3.5f, 0, 0};
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    Draw();
    EXPECT_EQ(At({-2, 0}), kBackground) << "the overlay is off by default";
    render->SetDebugOverlay(true);
    Draw();
    const Rgb left = At({-2, 0});
    EXPECT_GT(left.g, 200);
    EXPECT_LT(left.r, 150);
    EXPECT_EQ(At({0, 0}), kBackground) << "outlines only";
    const Rgb zoneEdge = At({3.0f, 0});
    EXPECT_GT(zoneEdge.r, 200);
    EXPECT_GT(zoneEdge.g, 100);
    EXPECT_LT(zoneEdge.b, 100);
}

}  // namespace
