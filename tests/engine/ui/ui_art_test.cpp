// What the interface art needs from the canvas: 9-slice images, sprites named in an atlas index (with the cells
// of a sheet), outlined labels, and buttons bound to a component the scene holds elsewhere.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UIFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UISpriteAtlas.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Compares each channel on its own and ignores alpha. The tolerance leaves room for rounding and
// smoothed edges when pictures are scaled.
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// --- where the nine pieces go ----------------------------------------------------------------------------------

struct SliceCase {
    const char* name;
    UIRect rect;
    // Multiplies the insets of the picture to give their size on screen, before any shrinking to
    // fit.
    float sliceScale;
    float left, right, top, bottom;  // expected inset sizes on screen
    size_t pieces;                   // a middle band squeezed to nothing is left out
};

class SliceGeometry : public ::testing::TestWithParam<SliceCase> {};

// Cuts one picture into pieces for several rectangles and checks the first and last piece, which
// stand for the top-left and bottom-right corners. Between them these two show all four insets, on
// screen and in the texture.
TEST_P(SliceGeometry, CornersKeepTheirSizeAndShrinkOnlyWhenTheyDoNotFit) {
    const SliceCase& c = GetParam();
    // The order is left, top, right, bottom. All four differ, so a swapped pair would show up in
    // the checks.
    const UISlice slice{20, 10, 30, 40};  // a 100 x 80 picture
    const auto pieces = UIImage::SlicePieces(c.rect, slice, c.sliceScale, {100, 80}, {0, 0, 1, 1});
    ASSERT_EQ(pieces.size(), c.pieces);
    // Relies on SlicePieces listing the top-left corner first and the bottom-right one last, also
    // when a middle band has been left out.
    const UIRect& topLeft = pieces.front().rect;
    const UIRect& bottomRight = pieces.back().rect;
    EXPECT_NEAR(topLeft.width, c.left, 1e-3);
    EXPECT_NEAR(topLeft.height, c.top, 1e-3);
    EXPECT_NEAR(bottomRight.width, c.right, 1e-3);
    EXPECT_NEAR(bottomRight.height, c.bottom, 1e-3);
    // The corner pieces sit in the rectangle's corners (y up: the top-left piece touches the top edge).
    EXPECT_NEAR(topLeft.x, c.rect.x, 1e-3);
    EXPECT_NEAR(topLeft.y + topLeft.height, c.rect.y + c.rect.height, 1e-3);
    EXPECT_NEAR(bottomRight.x + bottomRight.width, c.rect.x + c.rect.width, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.rect.y, 1e-3);
    // Texture regions: the corners take their insets of the picture whatever the size drawn.
    EXPECT_NEAR(pieces[0].uv.w, 0.2, 1e-4);
    EXPECT_NEAR(pieces[0].uv.h, 0.125, 1e-4);
    EXPECT_NEAR(pieces.back().uv.x, 0.7, 1e-4);
    EXPECT_NEAR(pieces.back().uv.y, 0.5, 1e-4);
    // A gap between pieces would lower the sum and an overlap would raise it.
    float area = 0;
    for (const auto& p : pieces) area += p.rect.width * p.rect.height;
    EXPECT_NEAR(area, c.rect.width * c.rect.height, 0.5f) << "the pieces tile the rectangle";
}

// In TooNarrow the left and right insets need 20 + 30 = 50 but have 25, so both are halved to 10
// and 15 while top and bottom keep 10 and 40. The middle column has no width left, which leaves 2
// columns of 3 rows, or 6 pieces. TooLow does the same with the heights: 10 + 40 into 25 gives 5
// and 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliceGeometry,
    ::testing::Values(SliceCase{"Natural", {0, 0, 100, 80}, 1, 20, 30, 10, 40, 9},
                      SliceCase{"Stretched", {50, 20, 600, 300}, 1, 20, 30, 10, 40, 9},
                      SliceCase{"HalfCorners", {0, 0, 600, 300}, 0.5f, 10, 15, 5, 20, 9},
                      SliceCase{"TooNarrow", {0, 0, 25, 300}, 1, 10, 15, 10, 40, 6},
                      SliceCase{"TooLow", {0, 0, 600, 25}, 1, 20, 30, 5, 20, 6}),
    [](const auto& test) { return std::string(test.param.name); });

// --- drawing ---------------------------------------------------------------------------------------------------

class Art : public UITest {
protected:
    Art() : target(960, 540) {
        // The target is half the size of a 1920 x 1080 canvas, so two canvas units make one pixel.
        // Setting the viewport here keeps drawing and ScreenOf in agreement.
        viewport = target.full();
        Log::ClearCapture();
        canvas = MakeCanvas();
        // The assets root is shared by the whole process, so it is saved before it is replaced and
        // put back in the destructor.
        previousRoot = Assets::Root();
        // The process id keeps test programs running side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("ui_art_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art");
        Assets::SetRoot(root.string());
        // A 30 x 30 frame: a red border 10 wide round a green middle.
        std::ofstream(root / "art" / "frame.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30' viewBox='0 0 30 30'>"
               "<rect x='0' y='0' width='30' height='30' fill='#ff0000'/>"
               "<rect x='10' y='10' width='10' height='10' fill='#00ff00'/></svg>";
        // A sheet of two cells: blue, then white.
        std::ofstream(root / "art" / "cells.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
               "<rect x='0' y='0' width='20' height='20' fill='#0000ff'/>"
               "<rect x='20' y='0' width='20' height='20' fill='#ffffff'/></svg>";
        // File names in the index are relative to the index itself. "frame" carries its insets;
        // "cells" is a sheet of two 20 x 20 cells in one row.
        std::ofstream(root / "art" / "index.json") << R"({"images": {
            "frame": {"file": "frame.svg", "size": [30, 30], "slice": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
            "cells": {"file": "cells.svg", "frames": {"frameWidth": 20, "frameHeight": 20, "columns": 2, "count": 2}}}})";
    }
    ~Art() override {
        // Has to happen here: the target is a member of this class and is destroyed before the
        // world in the base class, so textures the UI system still held would outlive their
        // renderer.
        ui.ReleaseGraphics();
        Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Draw() {
        // Wipes the previous picture, so a second Draw in one test shows just the new state.
        target.Clear();
        ui.Draw(target.renderer(), viewport);
    }
    // Takes a point in canvas units with y up and reads the pixel it falls in, dropping fractions.
    // It shows the last drawing, so call Draw after each change.
    SDL_Color At(Vec2 canvasPoint) const {
        const Vec2 s = ScreenOf(canvasPoint);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Loads a scene file written into the temporary assets folder.
    void LoadScene(const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before LoadNow reads it. Loading replaces the scene, and the canvas pointer made by
        // the fixture must not be used afterwards.
        std::ofstream(root / "scene.json") << text;
        world.scenes().LoadNow({-1, "scene", (root / "scene.json").string()});
    }
    // Gives the text of the LoadError, or "loaded" when there was none. That word matches none of
    // the expected fragments, so a load that wrongly succeeds fails the caller's checks and is
    // named in their output.
    std::string LoadFailure(const std::string& text) {
        try {
            LoadScene(text);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "loaded";
    }

    SoftwareTarget target;
    GameObject* canvas = nullptr;
    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(Art, ASlicedImageKeepsItsBorderWhileItsMiddleStretches) {
    // Centred on the canvas, the panel covers 360 to 1560 across and 240 to 840 up; the sample
    // points below are counted from those edges.
    auto* image = MakeImage(canvas, "Panel", {960, 540}, {1200, 600})->GetComponent<UIImage>();
    image->sprite = UISprite::File("art/frame.svg");
    image->sprite.slice = {10, 10, 10, 10};
    image->type = UIImageType::Sliced;
    image->sliceScale = 4;  // corners 40 units
    Draw();
    EXPECT_TRUE(Near(At({960, 540}), 0, 255, 0)) << "the middle";
    EXPECT_TRUE(Near(At({380, 540}), 255, 0, 0)) << "20 units in from the left edge: the border";
    EXPECT_TRUE(Near(At({420, 540}), 0, 255, 0)) << "60 units in: past the border";
    // The top edge is at 840, so this is 20 units inside the border and the next check, at 780, is
    // 60 units in and past it.
    EXPECT_TRUE(Near(At({960, 820}), 255, 0, 0)) << "the top border";
    EXPECT_TRUE(Near(At({960, 780}), 0, 255, 0));

    image->type = UIImageType::Simple;  // the same picture stretched whole: the border grows with it
    Draw();
    // Stretched whole, each of the 30 picture pixels becomes 40 units wide, so the red border
    // reaches 400 units in and now covers the point that was green before.
    EXPECT_TRUE(Near(At({420, 540}), 255, 0, 0));
}

TEST_F(Art, SpritesNamedInAnAtlasCarryTheirInsetsAndCells) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [-400, 0], "sizeDelta": [600, 600]}},
          {"type": "UIImage", "fields": {"sprite": {"atlas": "art/index.json", "name": "frame"}, "type": "Sliced"}}]},
        {"name": "Cell", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [400, 0], "sizeDelta": [200, 200]}},
          {"type": "UIImage", "fields": {"sprite": {"atlas": "art/index.json", "name": "cells", "frame": 1}}}]}]}]})");
    const UIImage* panel = world.Find("Panel")->GetComponent<UIImage>();
    // The index's folder is put in front of the file name: "frame.svg" in art/index.json becomes
    // "art/frame.svg".
    EXPECT_EQ(panel->sprite.file, "art/frame.svg");
    EXPECT_EQ(panel->sprite.slice, (UISlice{10, 10, 10, 10}));
    const UIImage* cell = world.Find("Cell")->GetComponent<UIImage>();
    // Cell 1 is the second column, so its region starts at x = 20. An atlas name ends up as the
    // same sprite that could have been written by hand.
    EXPECT_EQ(cell->sprite, UISprite::Region("art/cells.svg", 20, 0, 20, 20));

    const UISpriteAtlas atlas = UISpriteAtlas::Load("art/index.json");
    // The names come back in alphabetical order, not in the order of the index, where "frame" is
    // first.
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"cells", "frame"}));
    // Cells count from 0, so with a count of 2 the last one is 1.
    EXPECT_FALSE(atlas.Find("cells", 2)) << "past the last cell";
    EXPECT_FALSE(atlas.Find("nothing"));

    Draw();  // the fixture's own canvas went with the scene it was in
    // Positions in this scene count from the canvas centre: 960 + 400 = 1360 for the cell, and 960
    // - 400 = 560 for the panel.
    EXPECT_TRUE(Near(At({1360, 540}), 255, 255, 255)) << "the white cell";
    EXPECT_TRUE(Near(At({560, 540}), 0, 255, 0)) << "the panel's middle";
    // The panel is 600 wide round x = 560 and starts at 260, so this point is 5 units in, inside a
    // border of 10.
    EXPECT_TRUE(Near(At({265, 540}), 255, 0, 0)) << "its border keeps 10 units";
}

TEST_F(Art, BadAtlasDataIsRefusedWithItsPlace) {
    // An entry with a size but no "file", for the third case below.
    std::ofstream(root / "art" / "broken.json") << R"({"images": {"panel": {"size": [3, 3]}}})";
    struct Case {
        const char* sprite;
        const char* expected;
    };
    for (const Case c : {Case{R"({"atlas": "art/index.json", "name": "missing"})", "has no picture 'missing'"},
                         Case{R"({"atlas": "art/index.json", "name": "cells", "frame": 5})", "with a frame 5"},
                         Case{R"({"atlas": "art/broken.json", "name": "panel"})", "image 'panel': expected \"file\""},
                         Case{R"({"atlas": "art/none.json", "name": "panel"})", "cannot open"},
                         Case{R"({"atlas": "../outside.json", "name": "panel"})", "inside the assets folder"},
                         Case{R"({"file": "art/frame.svg", "slice": [1, 2, 3]})", "[left, top, right, bottom]"},
                         Case{R"({"file": "art/frame.svg", "slice": [1, -2, 3, 4]})", "must not be negative"}}) {
        SCOPED_TRACE(c.sprite);
        // Only the sprite's value changes from case to case. The object, component and field round
        // it are fixed, so one check of the place serves them all.
        const std::string error = LoadFailure(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Badge", "components": [{"type": "UIImage", "fields": {"sprite": )") + c.sprite + "}}]}]}]}");
        EXPECT_NE(error.find("object 'Badge': component 'UIImage': field 'sprite'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// An outline draws in its own colour round the letters; the letters keep theirs.
TEST_F(Art, OutlinedLabelsDrawARimInTheirOutlineColour) {
    GameObject* label = MakeElement(canvas, "Clock", {0, 0}, {0, 0}, {960, 540}, {1000, 300});
    auto* text = label->AddComponent<UIText>();
    text->text = "01:05";
    text->fontSize = 120;
    text->color = {1, 1, 1, 1};
    auto countColour = [&](int r, int g, int b) {
        // Clears to grey rather than calling Draw, which clears to black: grey is far from both
        // white and blue, so the background is in neither count.
        target.Clear({128, 128, 128, 255});
        ui.Draw(target.renderer(), viewport);
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) n += Near(target.Pixel(x, y), r, g, b, 4) ? 1 : 0;
        return n;
    };
    // Measured before the outline is set, as the figure the outlined label is compared with
    // further down.
    const int whitePlain = countColour(255, 255, 255);
    EXPECT_GT(whitePlain, 500);
    EXPECT_EQ(countColour(0, 0, 255), 0);

    text->outline = 6;
    text->outlineColor = {0, 0, 1, 1};
    const int rim = countColour(0, 0, 255);
    EXPECT_GT(rim, 400) << "a blue rim round the letters";
    // Allows a tenth either way, because the rim changes what the smoothed edges of the letters
    // blend with.
    EXPECT_NEAR(countColour(255, 255, 255), whitePlain, whitePlain / 10) << "the letters stay as they were";

    // The outline colour keeps its alpha of 1, so the rim can disappear only by following the
    // label's own alpha.
    text->color.a = 0;
    EXPECT_EQ(countColour(0, 0, 255), 0) << "the rim fades with the label";
}

// --- buttons bound to a component found in the scene -----------------------------------------------------------

class Counter : public Behaviour {
public:
    int hits = 0;
    std::string last;
    // The names given here are what "operation" in a scene file refers to. Hit takes no argument
    // and Name takes a string, so the two cover both kinds of binding.
    static void Describe(TypeBuilder<Counter>& t) {
        t.Op("Hit", &Counter::Hit).Op("Name", &Counter::Name);
    }
    void Hit() { ++hits; }
    void Name(std::string value) { last = std::move(value); }
};

void RegisterCounter() {
    // Several tests call this, and the static's initialiser runs once per process, so the type is
    // added a single time. The comma drops the result of Add and leaves true.
    static const bool done = (TypeRegistry::Global().Add<Counter>("ArtTestCounter"), true);
    (void)done;
}

// Follows one button through three states of the scene: an active and an inactive counter, the
// inactive one alone, and none. The target is looked up at each click, since the same button finds
// a different one each time.
TEST_F(Art, AButtonWithoutATargetCallsTheScenesComponentOfItsType) {
    RegisterCounter();
    LoadScene(R"({"objects": [
        {"name": "Hidden counter", "active": false, "components": [{"type": "ArtTestCounter"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
            {"type": "UIImage"},
            {"type": "UIButton", "fields": {"onClick": [
              {"component": "ArtTestCounter", "operation": "Hit"},
              {"component": "ArtTestCounter", "operation": "Name", "argument": "levelselect"}]}}]}]},
        {"name": "Counter", "components": [{"type": "ArtTestCounter"}]}]})");
    // Fetched by its place: it is the first object in the scene text.
    auto* hidden = world.AllObjects()[0]->GetComponent<Counter>();
    auto* active = world.Find("Counter")->GetComponent<Counter>();
    auto* button = world.Find("Button")->GetComponent<UIButton>();
    button->Click();
    // The inactive counter comes first in the scene, so this shows that being active counts for
    // more than order. One click has run both bindings, Hit and then Name.
    EXPECT_EQ(active->hits, 1) << "an active one first";
    EXPECT_EQ(active->last, "levelselect");
    EXPECT_EQ(hidden->hits, 0);

    world.Destroy(active->gameObject());
    // A frame has to pass for the destruction to take effect before the next click. The pointer to
    // the destroyed counter must not be used from here on.
    Frame();
    button->Click();
    EXPECT_EQ(hidden->hits, 1) << "then an inactive one";

    world.Destroy(hidden->gameObject());
    Frame();
    // Empties the captured log, so the message looked for can only come from the click that
    // follows.
    Log::ClearCapture();
    button->Click();
    EXPECT_TRUE(Log::Contains("no ArtTestCounter in the scene for 'Hit'"));
}

// Nothing is clicked here: a binding that could not work is refused while the scene loads, with
// the object, component and field in the message.
TEST_F(Art, BindingsWithoutATargetAreCheckedAgainstTheType) {
    // Needed first, because otherwise the cases that name ArtTestCounter would stop at an unknown
    // type and not reach the check they are for.
    RegisterCounter();
    struct Case {
        const char* binding;
        const char* expected;
    };
    for (const Case c : {Case{R"({"operation": "Hit"})", "name one, or the component type"},
                         Case{R"({"component": "ArtTestCounter", "operation": "Jump"})", "has no operation 'Jump'"},
                         Case{R"({"component": "ArtTestCounter", "operation": "Hit", "argument": 2})", "takes no argument"},
                         Case{R"({"component": "ArtTestCounter", "operation": "Name"})", "needs an argument"},
                         Case{R"({"component": "NoSuchType", "operation": "Hit"})", "unknown component type"}}) {
        SCOPED_TRACE(c.binding);
        // The binding is the one part that varies; it is set into an otherwise valid scene with a
        // single button.
        const std::string error = LoadFailure(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Button", "components": [{"type": "UIButton", "fields": {"onClick": [)") + c.binding + "]}}]}]}]}");
        EXPECT_NE(error.find("object 'Button': component 'UIButton': field 'onClick'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
