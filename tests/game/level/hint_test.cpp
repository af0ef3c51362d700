// Hints: the text fades in within a tenth of a second while the player stands in the area, and out after.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameSetup.h"
#include "engine/input/InputPrompts.h"
#include "game/level/Hint.h"

namespace {

class Hints : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterBehaviours();
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::InstallSystems(world, true);
        hint = world.Instantiate({"Hint"}, {0, 0, 0});
        label = hint->GetComponentInChildren<engine::TextRenderer>();
        player = world.CreateObject("player");
        player->layer = engine::Layers::NameToLayer("Player");
        player->transform.localPosition = {10, 1, 0};
        player->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 1.3f};
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    void MoveTo(float x) { player->transform.localPosition.x = x; }
    engine::World world;
    engine::GameObject* hint = nullptr;
    engine::GameObject* player = nullptr;
    engine::TextRenderer* label = nullptr;
};

TEST_F(Hints, TheTextAppearsInSixFramesAndGoesInSix) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alpha(), 0.0f) << "hidden at the start";
    MoveTo(0);
    int frames = 0;
    while (label->alpha() < 1 && frames < 30) {
        Frames(1);
        ++frames;
    }
    // Six steps of a sixth; the first runs in the frame the contact begins (with the fixed step's time),
    // the next at that frame's sequence step.
    EXPECT_LE(frames, 7);
    EXPECT_GE(frames, 5);
    MoveTo(10);
    frames = 0;
    while (label->alpha() > 0 && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 7);
    EXPECT_GE(frames, 5);
}

TEST_F(Hints, ALabelNeverHangsHalfFadedOrFadesOutWhileThePlayerIsInside) {
    MoveTo(0);
    Frames(3);
    MoveTo(10);  // leaves a frame or two after entering
    Frames(2);
    MoveTo(0);  // and comes back
    Frames(20);
    EXPECT_GE(label->alpha(), 1.0f) << "fully shown while the player stands inside";
    MoveTo(10);
    Frames(20);
    EXPECT_LE(label->alpha(), 0.0f);
}

TEST_F(Hints, AHintWithoutALabelDoesNothing) {
    auto* bare = world.Instantiate({"Hint"}, {20, 0, 0});
    bare->GetComponent<game::Hint>()->dialog = nullptr;
    engine::TextRenderer* text = bare->GetComponentInChildren<engine::TextRenderer>();
    Frames(1);
    text->SetAlpha(0.5f);
    MoveTo(20);
    Frames(10);
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
}

// A hint that speaks of a pickup ("take the scroll") shows only while the pickup is there.
TEST_F(Hints, AHintThatNamesAPickupShowsOnlyWhileItIsThere) {
    struct Case {
        const char* name;
        void (*change)(engine::World&, engine::GameObject*);
        bool shown;
    } cases[] = {
        {"PickupThere", [](engine::World&, engine::GameObject*) {}, true},
        {"PickupHidden", [](engine::World&, engine::GameObject* p) { p->SetActive(false); }, false},
        {"PickupTaken", [](engine::World& w, engine::GameObject* p) { w.Destroy(p); }, false},
    };
    float x = 30;
    for (const Case& c : cases) {
        engine::GameObject* scroll = world.CreateObject("scroll");
        engine::GameObject* named = world.Instantiate({"Hint"}, {x, 0, 0});
        named->GetComponent<game::Hint>()->pickup = scroll;
        engine::TextRenderer* text = named->GetComponentInChildren<engine::TextRenderer>();
        Frames(1);
        c.change(world, scroll);
        Frames(1);
        MoveTo(x);
        Frames(20);
        EXPECT_EQ(text->alpha() > 0.5f, c.shown) << c.name;
        MoveTo(10);
        Frames(20);
        x += 10;
    }
}

// Two hints a step apart: where their areas overlap only the one entered last is shown, so the texts never lie
// over each other; stepping back out of it brings the first one back.
TEST_F(Hints, WhereTwoHintsOverlapOnlyTheOneEnteredLastShows) {
    engine::GameObject* next = world.Instantiate({"Hint"}, {3, 0, 0});  // areas 4 wide: -2..2 and 1..5
    engine::TextRenderer* nextLabel = next->GetComponentInChildren<engine::TextRenderer>();
    Frames(1);
    struct Step {
        float x;
        bool first, second;
    };
    for (const Step s : {Step{0, true, false}, Step{1.5f, false, true}, Step{-1, true, false}, Step{1.5f, false, true},
                         Step{4, false, true}, Step{10, false, false}}) {
        MoveTo(s.x);
        Frames(20);
        EXPECT_EQ(label->alpha() > 0.5f, s.first) << "the first hint with the player at x " << s.x;
        EXPECT_EQ(nextLabel->alpha() > 0.5f, s.second) << "the second hint with the player at x " << s.x;
        EXPECT_FALSE(label->alpha() > 0.5f && nextLabel->alpha() > 0.5f) << "never both, at x " << s.x;
    }
}

// Texts name the controls of the device in use.
TEST_F(Hints, TheTextNamesTheControlOfTheDeviceInUse) {
    auto& prompts = engine::InputPrompts::Of(world);
    engine::TextRenderer::fillPrompts = [&prompts](const std::string& t) { return prompts.Fill(t); };
    label->text = "{Attack} strikes";
    EXPECT_EQ(label->ShownText(), "J strikes");
    prompts.SetLastDevice(engine::PromptDevice::Gamepad);
    EXPECT_EQ(label->ShownText(), "X strikes");
    engine::TextRenderer::fillPrompts = nullptr;
    EXPECT_EQ(label->ShownText(), "{Attack} strikes");
}

}  // namespace
