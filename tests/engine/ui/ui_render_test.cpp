// What the canvas draws, read back from a software renderer: colours and canvas-group alpha, texts, filled
// images, pictures from SVG and PNG files, particle bursts, and clipping to a letterboxed viewport.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UIFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIParticleBurst.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Draws the UI into a 960x540 software target whose pixels the tests read back. The viewport is
// set from the target before the canvas is made, and tests may change it later because each Draw
// passes the current one.
class UIDrawing : public UITest {
protected:
    UIDrawing() : target(960, 540) {
        viewport = target.full();
        // Starts each test with an empty log capture, since some tests check the exact number of
        // errors logged.
        Log::ClearCapture();
        canvas = MakeCanvas();
    }
    void Draw() {
        // Clearing first makes each picture stand alone, so an element that stopped drawing cannot
        // pass on pixels left from the previous Draw.
        target.Clear();
        ui.Draw(target.renderer(), viewport);
    }
    // The screen pixel of a canvas point (the fixture's 960x540 target is half the reference size).
    SDL_Color At(Vec2 canvasPoint) const {
        const Vec2 s = ScreenOf(canvasPoint);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The box of the screen covering a canvas rectangle given by its lower-left corner and size.
    SDL_Rect Box(Vec2 lowerLeft, Vec2 size) const {
        // Canvas rectangles are given from their lower-left corner, SDL ones from the upper left,
        // so the top edge is converted. Box({400, 450}, {200, 100}) becomes {200, 265, 100, 50} at
        // half scale.
        const Vec2 topLeft = ScreenOf({lowerLeft.x, lowerLeft.y + size.y});
        const float s = viewport.h / 1080.0f;
        return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x * s), static_cast<int>(size.y * s)};
    }

    SoftwareTarget target;
    GameObject* canvas = nullptr;
};

// Compares colour channels only, not alpha. The default tolerance absorbs rounding in blending;
// pictures rasterised from SVG are checked with a wider one.
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 2) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST_F(UIDrawing, ImagesFillTheirRectangleInTheirColour) {
    MakeImage(canvas, "Red", {500, 500}, {200, 100}, Color::Red());
    Draw();
    EXPECT_TRUE(Near(At({500, 500}), 255, 0, 0));
    EXPECT_TRUE(Near(At({410, 460}), 255, 0, 0));
    EXPECT_TRUE(Near(At({390, 500}), 0, 0, 0)) << "left of the rectangle";
    EXPECT_TRUE(Near(At({500, 560}), 0, 0, 0)) << "above it";
    // The rectangle is 200x100 canvas units, so 100x50 pixels. Requiring the same count for the
    // whole target proves that it is filled completely and that nothing spills over its edges.
    const int inside = target.CountChanged(Box({400, 450}, {200, 100}));
    EXPECT_EQ(inside, 100 * 50);
    EXPECT_EQ(target.CountChanged(target.full()), inside);
}

// Canvas groups multiply their alpha into every element below them, nested groups multiplying again.
TEST_F(UIDrawing, CanvasGroupAlphaFadesEveryChild) {
    GameObject* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* inner = MakeElement(panel, "Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* a = MakeImage(panel, "A", {300, 300}, {100, 100}, Color::White());
    GameObject* b = MakeImage(inner, "B", {800, 300}, {100, 100}, {1, 1, 1, 0.5f});
    struct Case {
        float panelAlpha, innerAlpha;
        int a, b;
    };
    // White over black makes a channel equal the combined alpha times 255. In the third row B has
    // 0.5 of its own times 0.5 times 0.5, which is 32, while A is outside the inner group and
    // stays at 128.
    for (const Case c : {Case{1, 1, 255, 128}, Case{0.5f, 1, 128, 64}, Case{0.5f, 0.5f, 128, 32}, Case{0, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "groups " << c.panelAlpha << " and " << c.innerAlpha);
        // The groups are added in the first round and reused afterwards, so later rows change the
        // alpha of existing components.
        if (!panel->GetComponent<CanvasGroup>()) panel->AddComponent<CanvasGroup>();
        if (!inner->GetComponent<CanvasGroup>()) inner->AddComponent<CanvasGroup>();
        panel->GetComponent<CanvasGroup>()->alpha = c.panelAlpha;
        inner->GetComponent<CanvasGroup>()->alpha = c.innerAlpha;
        Draw();
        EXPECT_NEAR(At({300, 300}).g, c.a, 2);
        EXPECT_NEAR(At({800, 300}).g, c.b, 2);
    }
    // The last row left the panel's alpha at 0, so B can show only if the parent group is really
    // skipped. Its own 0.5 times the inner group's 1 gives 128.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    Draw();
    EXPECT_NEAR(At({800, 300}).g, 128, 2) << "a group that ignores its parents keeps its own alpha";
    (void)a;
    (void)b;
}

TEST_F(UIDrawing, TextDrawsInsideItsRectangleAndFadesWithItsAlpha) {
    GameObject* label = MakeElement(canvas, "Label", {0, 0}, {0, 0}, {960, 540}, {800, 200});
    auto* text = label->AddComponent<UIText>();
    text->text = "Level complete";
    text->fontSize = 72;
    text->color = {1, 1, 0, 1};
    Draw();
    const SDL_Rect box = Box({560, 440}, {800, 200});
    const int inside = target.CountChanged(box);
    // A loose lower bound, because the exact number of glyph pixels depends on the font and its
    // smoothing.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(target.CountChanged(target.full()), inside) << "nothing outside the label's rectangle";

    text->color.a = 0;
    Draw();
    EXPECT_EQ(target.CountChanged(target.full()), 0);
    // Alpha is restored so that the empty string alone accounts for the blank picture that
    // follows.
    text->color.a = 1;
    text->text.clear();
    Draw();
    EXPECT_EQ(target.CountChanged(target.full()), 0);
}

TEST_F(UIDrawing, TextAlignmentPlacesTheBlockAndLongLinesWrap) {
    GameObject* label = MakeElement(canvas, "Label", {0, 0}, {0, 0}, {960, 540}, {1200, 600});
    auto* text = label->AddComponent<UIText>();
    text->text = "Hi";
    text->fontSize = 80;
    // Finds the leftmost and rightmost lit pixel columns of a fresh picture. The starting values
    // are swapped extremes, so a picture without text returns (960, -1) and fails the checks on
    // both edges.
    auto columnsOf = [&] {
        Draw();
        int first = target.width(), last = -1;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (target.Pixel(x, y).r > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    // The label spans canvas x 360..1560, which is pixel columns 180 to 780, so the text should
    // start near one or end near the other.
    text->alignment = TextAnchor::MiddleLeft;
    const auto left = columnsOf();
    text->alignment = TextAnchor::MiddleRight;
    const auto right = columnsOf();
    // Glyphs keep a few pixels of side bearing from the rectangle's edges.
    EXPECT_NEAR(left.first, 360 / 2, 6);
    EXPECT_NEAR(right.second, 1560 / 2, 6);

    // Measures the height of the lit block in pixel rows, to compare one unwrapped line with the
    // wrapped paragraph.
    auto rowsOf = [&] {
        Draw();
        int first = target.height(), last = -1;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (target.Pixel(x, y).r > 0) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
        return last - first;
    };
    text->text = "one two three four five six seven eight nine ten eleven twelve";
    text->wrap = false;
    const int oneLine = rowsOf();
    text->wrap = true;
    const int wrapped = rowsOf();
    EXPECT_GT(wrapped, oneLine * 2) << "wrapped at the rectangle's width into several lines";
    // Right-aligned lines end together at the rectangle's edge, whatever spaces the breaks fell on.
    std::vector<int> lineEnds;
    // The rightmost lit column of the text line being scanned, or -1 between lines. Lit rows raise
    // it and the next blank row stores and resets it: rows ending at 770, 778 and 775 followed by
    // a blank one add 778.
    int lineEnd = -1;
    // Runs one row past the target on purpose. That row reads no pixels and counts as blank, which
    // stores a last line reaching the bottom edge.
    for (int y = 0; y <= target.height(); ++y) {
        int rowEnd = -1;
        for (int x = 0; y < target.height() && x < target.width(); ++x)
            if (target.Pixel(x, y).r > 0) rowEnd = x;
        if (rowEnd >= 0) lineEnd = std::max(lineEnd, rowEnd);
        else if (lineEnd >= 0) lineEnds.push_back(std::exchange(lineEnd, -1));
    }
    // Stops here when too few lines were found, since the loop below would pass without checking
    // anything on an empty list.
    ASSERT_GE(lineEnds.size(), 3u);
    for (int end : lineEnds) EXPECT_NEAR(end, 1560 / 2, 6);
}

TEST_F(UIDrawing, LocalisedTextsFollowTheLanguage) {
    GameObject* label = MakeElement(canvas, "Label", {0, 0}, {0, 0}, {960, 540}, {1800, 200});
    auto* text = label->AddComponent<UIText>();
    text->key = "menu.play";
    text->text = "Play";
    std::string language = "en";
    // The translate hook is static and the lambda below refers to local variables, so it must not
    // outlive this test. Declared after language, this guard is destroyed first and clears the
    // hook however the test is left.
    struct Unhook {
        ~Unhook() { UIText::translate = nullptr; }
    } unhook;  // other tests run without translations
    UIText::translate = [&](const std::string& key) {
        return key == "menu.play" ? (language == "en" ? std::string("Play") : std::string("Jouer maintenant")) : key;
    };
    EXPECT_EQ(text->DisplayedText(), "Play");
    Draw();
    const int english = target.CountChanged(target.full());
    // Changes what the hook would answer, since it captured the variable by reference, but the
    // label keeps the text it already resolved until RefreshAll.
    language = "fr";
    EXPECT_EQ(text->DisplayedText(), "Play") << "until the language change is announced";
    UIText::RefreshAll();
    EXPECT_EQ(text->DisplayedText(), "Jouer maintenant");
    Draw();
    // The French text has four times as many characters, so the drawn picture and not just the
    // returned string must have been refreshed.
    EXPECT_GT(target.CountChanged(target.full()), english * 2);
    text->SetText("12/40");
    EXPECT_EQ(text->DisplayedText(), "12/40") << "a text set by the game replaces the key";
    UIText::translate = nullptr;
    // Giving the label a new key has nothing to look it up with, so the previous text must survive
    // rather than be replaced by the bare key.
    text->SetKey("menu.quit");
    EXPECT_EQ(text->DisplayedText(), "12/40") << "without translations the label keeps its text";
}

TEST_F(UIDrawing, FilledImagesShowPartOfTheirRectangle) {
    GameObject* barObject = MakeImage(canvas, "Health", {960, 540}, {800, 200}, Color::Red());
    auto* bar = barObject->GetComponent<UIImage>();
    bar->type = UIImageType::Filled;
    // The bar spans canvas x 560..1360, so a quarter from the left ends at 760, between the two
    // points sampled.
    bar->fillAmount = 0.25f;
    Draw();
    EXPECT_TRUE(Near(At({600, 540}), 255, 0, 0));
    EXPECT_TRUE(Near(At({800, 540}), 0, 0, 0));
    // The origin's meaning depends on the fill method: 1 is the right edge here, 0 is the bottom
    // for the vertical fill, and 2 is the top for the radial one.
    bar->fillOrigin = 1;  // from the right
    Draw();
    EXPECT_TRUE(Near(At({600, 540}), 0, 0, 0));
    EXPECT_TRUE(Near(At({1300, 540}), 255, 0, 0));
    bar->fillMethod = UIFillMethod::Vertical;
    bar->fillOrigin = 0;  // from the bottom
    // Half of y 440..640 ends at 540, so 480 is filled and 600 is not.
    bar->fillAmount = 0.5f;
    Draw();
    EXPECT_TRUE(Near(At({960, 480}), 255, 0, 0));
    EXPECT_TRUE(Near(At({960, 600}), 0, 0, 0));

    // A quarter of a radial fill from the top, clockwise, is the upper-right quarter.
    bar->fillMethod = UIFillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->fillAmount = 0.25f;
    Draw();
    EXPECT_TRUE(Near(At({1200, 600}), 255, 0, 0));
    EXPECT_TRUE(Near(At({700, 600}), 0, 0, 0));
    EXPECT_TRUE(Near(At({1200, 480}), 0, 0, 0));
    // Only the direction changes, so the same quarter must appear mirrored on the upper left.
    bar->fillClockwise = false;
    Draw();
    EXPECT_TRUE(Near(At({700, 600}), 255, 0, 0));
    EXPECT_TRUE(Near(At({1200, 600}), 0, 0, 0));
    bar->fillAmount = 0.75f;  // three quarters counter-clockwise leaves the upper-right quarter empty
    Draw();
    EXPECT_TRUE(Near(At({700, 480}), 255, 0, 0));
    EXPECT_TRUE(Near(At({1200, 480}), 255, 0, 0));
    EXPECT_TRUE(Near(At({1200, 600}), 0, 0, 0));
}

// Rectangles at arbitrary float positions and scales: texture coordinates a rounding error past 0..1 would
// make SDL refuse the whole draw.
TEST(Painter, DrawsTexturedQuadsAtAnyPosition) {
    SoftwareTarget target(320, 200);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffff);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target.renderer(), white);
    // The texture holds its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(white);
    UIPainter painter(target.renderer());
    painter.Begin(target.full());
    int drawn = 0;
    for (int i = 0; i < 200; ++i) {
        // Scales run from 0.37 to about 2.96, and the odd fractions for position and size below
        // make edges fall between pixels, where rounding errors in the texture coordinates arise.
        const float s = 0.37f + 0.013f * static_cast<float>(i);
        const UIRect rect{3.7f * static_cast<float>(i % 13) + 0.1f, 911.3f / 10 + 0.77f * static_cast<float>(i % 5),
                          74.7457f + static_cast<float>(i % 9), 9.8237f + 0.11f * static_cast<float>(i)};
        // Centred on the target's middle row.
        const Affine2 toScreen{s, 0, 0, -s, 0.3f * static_cast<float>(i % 7), 100 + s * rect.center().y};
        target.Clear();
        painter.Quad(toScreen, rect, texture, {0, 0, 1, 1}, Color::White());
        // A part of the texture whose far edges come to exactly 1 (0.25 + 0.75 and 0.5 + 0.5), so
        // the slightest overshoot leaves the valid range.
        painter.Quad(toScreen, rect, texture, {0.25f, 0.5f, 0.75f, 0.5f}, Color::White());
        // Counts the rounds that left a mark on the target. Together with the failure count this
        // catches draws that SDL refused and draws that succeeded without showing anything.
        if (target.CountChanged(target.full()) > 0) ++drawn;
    }
    painter.End();
    EXPECT_EQ(painter.failures(), 0);
    EXPECT_EQ(drawn, 200);
}

TEST(RadialOutline, PassesTheCornersItSweepsOver) {
    const UIRect r{0, 0, 100, 100};
    EXPECT_TRUE(UIImage::RadialOutline(r, 0, 0, true).empty());
    // The outline holds the points along the edge and leaves out the centre. From the middle of a
    // square's side the corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn, so 0.25 passes one corner
    // and 0.99 all four.
    const auto quarter = UIImage::RadialOutline(r, 2, 0.25f, true);  // top to right, through the top-right corner
    ASSERT_EQ(quarter.size(), 3u);
    ExpectNear(quarter[0], {50, 100}, 1e-3f);
    ExpectNear(quarter[1], {100, 100}, 1e-3f);
    ExpectNear(quarter[2], {100, 50}, 1e-3f);
    EXPECT_EQ(UIImage::RadialOutline(r, 0, 0.99f, false).size(), 6u);  // start, four corners, end
}

TEST_F(UIDrawing, SelectableTintsShowTheState) {
    UIButton* button = MakeButton(canvas, "Button", {960, 540});
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {0.25f, 0.25f, 0.25f, 1};
    const Vec2 at = ScreenOf({960, 540});
    Send(MouseDown(at.x, at.y));
    // Drawn between press and release, the only time the pressed tint shows. The tint multiplies
    // the image's colour: 0.5 gives 128, and the disabled 0.25 gives 64.
    Draw();
    EXPECT_TRUE(Near(At({960, 540}), 128, 128, 128));
    Send(MouseUp(at.x, at.y));
    button->interactable = false;
    Draw();
    EXPECT_TRUE(Near(At({960, 540}), 64, 64, 64));
}

// Clipped to the viewport: a full-screen image leaves the letterbox bars alone.
TEST_F(UIDrawing, NothingIsDrawnInTheLetterboxBars) {
    viewport = {0, 67, 960, 405};  // a 16:9 picture inside a taller window
    // The image overhangs the canvas by 200 units on each side, so without clipping it would paint
    // into both bars.
    MakeElement(canvas, "Everything", {0, 0}, {1, 1}, {0, 0}, {400, 400})->AddComponent<UIImage>();
    Draw();
    EXPECT_EQ(target.CountChanged({0, 0, 960, 67}), 0);
    // The lower bar starts at 67 + 405 = 472 and takes the remaining 68 rows of the 540.
    EXPECT_EQ(target.CountChanged({0, 472, 960, 68}), 0);
    EXPECT_EQ(target.CountChanged(viewport), 960 * 405);
}

// --- pictures from files ---------------------------------------------------------------------------------------

class Pictures : public UIDrawing {
protected:
    // Points the assets root, which is shared by the whole process, at a private folder and fills
    // it with small pictures. The process id in the name keeps test processes running side by side
    // out of each other's files.
    Pictures() {
        previousRoot = Assets::Root();
        root = std::filesystem::temp_directory_path() / ("ui_pictures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "ui");
        Assets::SetRoot(root.string());
        // A sheet: the left half red, the right half blue.
        std::ofstream(root / "ui" / "sheet.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
               "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/><rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>";
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 255, 0, 255));
        IMG_SavePNG(png, (root / "ui" / "green.png").string().c_str());
        SDL_FreeSurface(png);
    }
    ~Pictures() override {
        // Runs before the target is destroyed, because a destructor's body precedes the
        // destruction of members and base classes; pictures are thus released while their renderer
        // still exists. The shared root is put back before the folder is deleted.
        ui.ReleaseGraphics();
        Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(Pictures, SpritesComeFromSvgAndPngFilesAndTheirRegions) {
    auto* whole = MakeImage(canvas, "Whole", {500, 540}, {400, 200})->GetComponent<UIImage>();
    whole->sprite = UISprite::File("ui/sheet.svg");
    auto* blue = MakeImage(canvas, "Blue", {1100, 540}, {200, 200})->GetComponent<UIImage>();
    // The region is in the sheet's own units: x 10 to 20, which is the blue half. Sampling the
    // centre would show red or a mixture if the region were ignored.
    blue->sprite = UISprite::Region("ui/sheet.svg", 10, 0, 10, 10);
    auto* green = MakeImage(canvas, "Green", {1600, 540}, {200, 100})->GetComponent<UIImage>();
    green->sprite = UISprite::File("ui/green.png");
    green->color = {1, 1, 1, 0.5f};
    Draw();
    // The whole sheet covers canvas x 300..700 with its colours meeting at 500, so 400 is red and
    // 600 is blue.
    EXPECT_TRUE(Near(At({400, 540}), 255, 0, 0, 8));
    EXPECT_TRUE(Near(At({600, 540}), 0, 0, 255, 8));
    EXPECT_TRUE(Near(At({1100, 540}), 0, 0, 255, 8));
    EXPECT_TRUE(Near(At({1600, 540}), 0, 128, 0, 3)) << "tinted by a half-transparent white";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(Pictures, PreserveAspectFitsThePictureInsideTheRectangle) {
    auto* image = MakeImage(canvas, "Sheet", {960, 540}, {800, 800})->GetComponent<UIImage>();
    image->sprite = UISprite::File("ui/sheet.svg");  // twice as wide as high
    // A picture twice as wide as high in an 800x800 rectangle becomes 800x400, centred at y
    // 340..740. The point at y 860 is inside the rectangle but above the picture.
    image->preserveAspect = true;
    Draw();
    EXPECT_TRUE(Near(At({760, 540}), 255, 0, 0, 8));
    EXPECT_TRUE(Near(At({960, 860}), 0, 0, 0)) << "above the fitted picture";
    EXPECT_EQ(target.CountChanged(Box({560, 340}, {800, 400})), target.CountChanged(target.full()));
}

TEST_F(Pictures, AMissingPictureIsReportedOnceAndTheColourShows) {
    auto* image = MakeImage(canvas, "Lost", {960, 540}, {200, 200}, Color::Red())->GetComponent<UIImage>();
    image->sprite = UISprite::File("ui/nothing.svg");
    Draw();
    // The second Draw would log a second error if the failed load were tried again or reported on
    // every frame.
    Draw();
    EXPECT_TRUE(Near(At({960, 540}), 255, 0, 0));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("nothing.svg"));
    // The message has to name both the file and the object using it, so that the scene can be
    // corrected.
    EXPECT_TRUE(Log::Contains("'Lost'"));
}

TEST_F(Pictures, ScenesRefuseSpritesOutsideTheAssetsFolder) {
    std::ofstream(root / "bad.json") << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Thief", "components": [{"type": "UIImage", "fields": {"sprite": "../../etc/passwd"}}]}]}]})";
    try {
        world.scenes().LoadNow({-1, "bad", (root / "bad.json").string()});
        // Reached only when the load did not throw. Another exception type is not caught here and
        // fails the test by itself.
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        // The message must lead to the exact place in the scene: object, component and field,
        // followed by the rule that was broken.
        EXPECT_NE(std::string(e.what()).find("object 'Thief': component 'UIImage': field 'sprite'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("inside the assets folder"), std::string::npos) << e.what();
    }
}

// --- particle bursts -------------------------------------------------------------------------------------------

TEST_F(UIDrawing, AParticleBurstFliesFallsFadesAndEnds) {
    GameObject* emitter = MakeElement(canvas, "Gems", {0, 0}, {0, 0}, {960, 300}, {10, 10});
    auto* burst = emitter->AddComponent<UIParticleBurst>();
    burst->color = {0, 1, 0, 1};
    burst->maxParticles = 150;
    burst->lifetime = 1;
    // Without jitter all particles share one lifetime of a second, so the steps below, 0.25 + 0.5
    // + 0.3 = 1.05, end every one of them.
    burst->lifetimeJitter = 0;
    burst->Burst(100);
    burst->Burst(100);
    EXPECT_EQ(burst->ParticleCount(), 150) << "no more than maxParticles";
    Draw();
    EXPECT_GT(target.CountChanged(target.full()), 100);

    burst->Advance(0.25f);
    // Particles fly in different directions and some may still be rising, so only the average
    // vertical speed is compared with zero.
    float meanSpeedY = 0;
    for (const auto& p : burst->particles()) meanSpeedY += p.velocity.y;
    meanSpeedY /= static_cast<float>(burst->ParticleCount());
    EXPECT_LT(meanSpeedY, 0) << "gravity pulls the spread-out particles down on average";
    // Fading: the brightest particle pixel dims as the particles age.
    auto brightest = [&] {
        Draw();
        int best = 0;
        for (int y = 0; y < target.height(); y += 2)
            for (int x = 0; x < target.width(); x += 2) best = std::max<int>(best, target.Pixel(x, y).g);
        return best;
    };
    const int early = brightest();
    burst->Advance(0.5f);
    EXPECT_LT(brightest(), early);
    burst->Advance(0.3f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_EQ(ui.Raycast(ScreenOf({960, 300}), viewport), nullptr) << "a burst catches no pointers";
}

TEST_F(UIDrawing, ParticleBurstsMoveOnGameTimeOrRealTime) {
    GameObject* emitter = MakeElement(canvas, "Gems", {0, 0}, {0, 0}, {960, 300}, {10, 10});
    auto* burst = emitter->AddComponent<UIParticleBurst>();
    burst->lifetime = 0.5f;
    burst->Burst(10);
    // Stops game time. The 40 frames of 0.02 add up to 0.8 seconds, well past the lifetime of 0.5,
    // so particles that followed real time would be gone.
    world.time().timeScale = 0;
    for (int i = 0; i < 40; ++i) Frame(0.02f);
    EXPECT_EQ(burst->ParticleCount(), 10) << "held by the paused game";
    // The game stays paused; the same 0.8 seconds now count as real time and finish the burst.
    burst->unscaledTime = true;
    for (int i = 0; i < 40; ++i) Frame(0.02f);
    EXPECT_EQ(burst->ParticleCount(), 0);
}

}  // namespace
