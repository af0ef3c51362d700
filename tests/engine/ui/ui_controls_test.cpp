// Sliders and toggles and their callbacks, and operations bound to UI events in scene data.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UIFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "tests/engine/core/TestBehaviours.h"

using namespace engine;
using namespace ui_testing;
using testing_support::Recorder;

namespace {

class Controls : public UITest {
protected:
    Controls() {
        testing_support::RegisterTestTypes();
        Layers::SetDefaults();
        Log::ClearCapture();
    }
    // A horizontal slider 1000 units wide from x 460 to 1460 at height 540, with a fill and a handle.
    UISlider* MakeSlider(float min, float max, bool whole) {
        GameObject* canvas = MakeCanvas();
        GameObject* root = MakeImage(canvas, "Slider", {960, 540}, {1000, 40});
        GameObject* fillArea = MakeElement(root, "Fill Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject* fill = MakeElement(fillArea, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
        fill->AddComponent<UIImage>()->color = Color::Red();
        GameObject* slideArea = MakeElement(root, "Handle Slide Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject* handle = MakeElement(slideArea, "Handle", {0, 0}, {0, 1}, {0, 0}, {40, 0});
        handle->AddComponent<UIImage>();
        auto* slider = root->AddComponent<UISlider>();
        slider->minValue = min;
        slider->maxValue = max;
        slider->wholeNumbers = whole;
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->handleRect = handle->GetComponent<RectTransform>();
        Frame();  // Start shows the value
        return slider;
    }
};

TEST_F(Controls, PressingAndDraggingASliderSetsItsValue) {
    UISlider* slider = MakeSlider(0, 1, false);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    const Vec2 quarter = ScreenOf({460 + 250, 540});
    Send(MouseDown(quarter.x, quarter.y));
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    const Vec2 threeQuarters = ScreenOf({460 + 750, 545});
    Send(MouseMove(threeQuarters.x, threeQuarters.y));
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    const Vec2 beyond = ScreenOf({1800, 700});
    Send(MouseMove(beyond.x, beyond.y));
    Send(MouseUp(beyond.x, beyond.y));
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "dragging past the end stops at the maximum";
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill stretches to the value, the handle sits on it.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1.0f);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
    EXPECT_NEAR(slider->handleRect->CanvasPosition().x, 460 + 400, 1e-3f);
}

TEST_F(Controls, SliderValuesAreClampedAndRoundedAndNotifiedOnlyOnChange) {
    UISlider* slider = MakeSlider(0, 10, true);
    int calls = 0;
    slider->onValueChanged.AddListener([&](float) { ++calls; });
    struct Case {
        float set, expected;
    };
    for (const Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{-5, 0}, Case{99, 10}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value, c.expected);
    }
    EXPECT_EQ(calls, 4);
    slider->SetValue(10.2f);
    EXPECT_EQ(calls, 4) << "the same value again is no change";
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(slider->value, 2);
    const Vec2 at = ScreenOf({460 + 640, 540});  // 0.64 of the way: 6.4 rounds to 6
    Send(MouseDown(at.x, at.y));
    EXPECT_EQ(slider->value, 6);
    Send(MouseUp(at.x, at.y));
}

TEST_F(Controls, ASliderPassesItsValueToABoundOperation) {
    UISlider* slider = MakeSlider(0.1f, 1, false);
    GameObject* mixer = world.CreateObject("Mixer");
    auto* recorder = mixer->AddComponent<Recorder>();
    slider->onValueChanged.calls.push_back({mixer, "Recorder", "Pitch", {}});
    slider->SetValue(0.55f);
    EXPECT_FLOAT_EQ(recorder->lastPitch, 0.55f);
    slider->interactable = false;
    const Vec2 at = ScreenOf({460 + 900, 540});
    Send(MouseDown(at.x, at.y));
    Send(MouseUp(at.x, at.y));
    EXPECT_FLOAT_EQ(slider->value, 0.55f) << "a slider that cannot be used does not move";
}

TEST_F(Controls, ATogglesFlipsAndShowsItsCheckMark) {
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeImage(canvas, "Music", {300, 300}, {80, 80});
    GameObject* check = MakeImage(box, "Check", {40, 40}, {60, 60});
    auto* toggle = box->AddComponent<UIToggle>();
    toggle->isOn = true;
    toggle->graphic = check->GetComponent<UIImage>();
    GameObject* settings = world.CreateObject("Settings");
    auto* recorder = settings->AddComponent<Recorder>();
    toggle->onValueChanged.calls.push_back({settings, "", "Hit", {}});
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frame();
    EXPECT_TRUE(check->GetComponent<UIImage>()->enabled());

    ClickAt({300, 300});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->GetComponent<UIImage>()->enabled());
    EXPECT_EQ(recorder->lastHit, 0);
    ClickAt({330, 280});  // on the check mark's area: the toggle still gets it
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(recorder->lastHit, 1);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(recorder->hits, 2);
}

// --- operations bound in data ---------------------------------------------------------------------------------

class BoundInData : public Controls {
protected:
    BoundInData() {
        dir = std::filesystem::temp_directory_path() / ("ui_bound_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~BoundInData() override { std::filesystem::remove_all(dir); }
    std::string Scene(const std::string& name, const std::string& onClick) {
        const std::string text = R"({"objects": [
          {"id": 1, "name": "Manager", "components": [{"type": "Recorder"}]},
          {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": 3, "name": "Button", "components": [
              {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
              {"type": "UIImage"},
              {"type": "UIButton", "fields": {"onClick": )" + onClick + R"(}}]}]}]})";
        const auto path = dir / (name + ".json");
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir;
};

TEST_F(BoundInData, AButtonCallsTheOperationsItsSceneBinds) {
    world.scenes().LoadNow({-1, "good", Scene("good", R"([
        {"target": {"ref": 1}, "operation": "Hit", "argument": 4},
        {"target": {"ref": 1}, "component": "Recorder", "operation": "Ping"},
        {"target": {"ref": 1}, "operation": "Pitch", "argument": 1.5}])")});
    testing_support::Journal().clear();
    ClickAt({960, 540});
    auto* recorder = world.Find("Manager")->GetComponent<Recorder>();
    EXPECT_EQ(recorder->lastHit, 4);
    EXPECT_FLOAT_EQ(recorder->lastPitch, 1.5f);
    EXPECT_EQ(testing_support::Journal(), (std::vector<std::string>{"r.Ping"}));
}

TEST_F(BoundInData, RefusedBindingsNameTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* onClick;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown_op", R"([{"target": {"ref": 1}, "operation": "Fly"}])", "has no component with the operation 'Fly'"},
        {"wrong_component", R"([{"target": {"ref": 1}, "component": "UIImage", "operation": "Ping"}])",
         "has no component UIImage"},
        {"unknown_type", R"([{"target": {"ref": 1}, "component": "Nobody", "operation": "Ping"}])", "unknown component type 'Nobody'"},
        {"needs_argument", R"([{"target": {"ref": 1}, "operation": "Hit"}])", "'Hit' needs an argument"},
        {"no_argument", R"([{"target": {"ref": 1}, "operation": "Ping", "argument": 2}])", "'Ping' takes no argument"},
        {"string_for_number", R"([{"target": {"ref": 1}, "operation": "Hit", "argument": "two"}])", "'Hit' takes a number"},
        {"dangling", R"([{"target": {"ref": 9}, "operation": "Ping"}])", "dangling reference to object id 9"},
        {"no_target", R"([{"operation": "Ping"}])", "no target"},
        {"typo", R"([{"target": {"ref": 1}, "operaton": "Ping"}])", "unknown key 'operaton'"},
        {"not_a_list", R"({"target": {"ref": 1}, "operation": "Ping"})", "expected a list of bound operations"},
    };
    for (const Case& c : cases) {
        const std::string path = Scene(c.name, c.onClick);
        try {
            world.scenes().LoadNow({-1, c.name, path});
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find("field 'onClick'"), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
        }
    }
}

TEST_F(BoundInData, ATargetDestroyedLaterIsReportedNotCalled) {
    world.scenes().LoadNow({-1, "good", Scene("later", R"([{"target": {"ref": 1}, "operation": "Ping"}])")});
    world.Destroy(world.Find("Manager"));
    Frame();
    testing_support::Journal().clear();
    ClickAt({960, 540});
    EXPECT_TRUE(testing_support::Journal().empty());
    EXPECT_TRUE(Log::Contains("the target of 'Ping' is gone"));
}

}  // namespace
