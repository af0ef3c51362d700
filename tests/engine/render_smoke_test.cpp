// Draws a scene made of the shipped art offscreen, as a headless run with --screenshot does, and checks that
// the picture shows something: neither empty nor a single colour.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/level/TileLayer.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSetup.h"

using namespace engine;

namespace {

// A strip of ground from the shipped tile sheet: grass on top, earth below.
TileLayer* AddGround(World& world, int width) {
    auto* layer = world.CreateObject("Ground")->AddComponent<TileLayer>();
    layer->layerName = "Ground";
    layer->width = width;
    layer->height = 3;
    // Half the width to the left puts the middle of the strip at world x 0: a width of 40 gives an
    // origin x of -20. The cast comes before the division, so an odd width keeps its half.
    layer->origin = {-static_cast<float>(width) / 2, 0};
    // All three rows are filled first and the loop then overwrites the first `width` entries, the
    // top row. In the other order the fill would wipe out the grass.
    layer->gids.assign(static_cast<size_t>(width) * 3, 10);  // groundFill (index 9) below
    for (int x = 0; x < width; ++x) layer->gids[static_cast<size_t>(x)] = 2;  // groundTop (index 1)
    Tileset set;
    set.firstGid = 1;
    set.name = "tiles";
    set.image = "sprites/tiles.svg";
    set.columns = 8;
    set.tileCount = 40;
    // With firstGid 1 and 40 tiles the set covers gids 1 to 40, so both gids used above fall
    // inside it.
    layer->tilesets.push_back(set);
    return layer;
}

TEST(RenderSmoke, DrawsTheShippedArtIntoAPictureWithContent) {
    game::RegisterBehaviours();
    World world;
    world.AddSystem<AnimatorSystem>(world);
    auto& render = world.AddSystem<RenderSystem>(world);
    render.SetTarget(OffscreenTarget::Create(1280, 720));
    ASSERT_NE(render.renderer(), nullptr);

    GameObject* camera = world.Instantiate(TemplateRef{"LevelCamera"}, {0, 0, -10});
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(world.Instantiate(TemplateRef{"ParallaxBackground"}, {}), nullptr);
    AddGround(world, 40);
    GameObject* hero = world.CreateObject("Hero");
    auto* sprite = hero->AddComponent<SpriteRenderer>();
    sprite->SetSprite("player");
    auto* animator = hero->AddComponent<Animator>();
    animator->controller.name = "player";
    // The component is used without a null check, so the LevelCamera template has to carry a
    // FollowCamera.
    camera->GetComponent<FollowCamera>()->follow = hero;
    world.Instantiate(TemplateRef{"DustEffect"}, {-1, 0, 0});

    // Moving 0.05 units per step of 1/60 second is 3 units a second, the same as the Speed given
    // to the animator. Ten steps must be enough for the animator to reach its run state.
    for (int i = 0; i < 10; ++i) {
        hero->transform.localPosition.x += 0.05f;
        animator->SetFloat("Speed", 3);
        world.Step(1.0f / 60);
    }
    EXPECT_EQ(animator->currentStateName(), "run");
    // The ground holds 40 x 3 = 120 tiles; more than 40 means that one row alone would not pass.
    EXPECT_GT(render.lastFrameStats().tiles, 40);
    EXPECT_EQ(render.lastFrameStats().backgrounds, 3);
    // At least two, so the hero on its own is not enough.
    EXPECT_GE(render.lastFrameStats().sprites, 2);

    FrameGrab grab;
    ASSERT_TRUE(grab.Take(render.renderer()));
    SDL_Surface* s = grab.surface();
    std::set<Uint32> colours;
    // Every seventh pixel both ways is plenty: 183 x 103 samples at 1280 x 720. The pitch is in
    // bytes, hence the division by 4 to index 32-bit pixels, and the mask drops the top byte so
    // that it cannot make equal colours count as different.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7)
            colours.insert(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu);
    EXPECT_GT(colours.size(), 50u) << "a drawn level has many colours";
    // Set the variable to a path to keep the picture for a look; when it is unset nothing is
    // written.
    if (const char* keep = std::getenv("RENDER_SMOKE_PNG")) grab.SavePng(keep);
}

// The level the importer ships, loaded as the executable loads it, with every system of the game.
TEST(RenderSmoke, DrawsTheTestLevel) {
    Layers::Load(Assets::Path("layers.json"));
    game::RegisterBehaviours();
    World world;
    world.scenes().LoadBuildList(Assets::Path("scenes.json"));
    // The render system is created in here along with the others, so it is fetched from the world
    // afterwards instead of being added by the test.
    game::InstallSystems(world, true);
    auto* render = world.GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    render->SetTarget(OffscreenTarget::Create(1280, 720));
    world.scenes().LoadNow(world.scenes().Resolve(Assets::Path("levels/test.tmj")));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_GT(render->lastFrameStats().tiles, 20);
    EXPECT_EQ(render->lastFrameStats().backgrounds, 3);

    FrameGrab grab;
    ASSERT_TRUE(grab.Take(render->renderer()));
    SDL_Surface* s = grab.surface();
    std::set<Uint32> colours;
    // A finer grid than in the test above: 256 x 144 samples at 1280 x 720.
    for (int y = 0; y < s->h; y += 5)
        for (int x = 0; x < s->w; x += 5) colours.insert(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu);
    EXPECT_GT(colours.size(), 50u);
    if (const char* keep = std::getenv("RENDER_SMOKE_LEVEL_PNG")) grab.SavePng(keep);
}

}  // namespace
