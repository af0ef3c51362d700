/*
 * Builds a world with a render system and a camera before each test and reads the drawn picture
 * back as colours. A test adds sprites with AddSprite, calls Draw to step the world once, then
 * asks At for single pixels; At does not draw, so it sees the picture of the last step. Colours
 * are compared exactly with == or within a tolerance with Near.
 */
#pragma once
// A small offscreen stage for drawing tests: a 320 x 180 picture and a camera that maps one world unit to
// 32 pixels, so the fixture sheets (32 pixels a unit) are copied pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

namespace render_test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Lets a failed expectation print the colour in readable form.
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Rows are found through the pitch in bytes, since a row may be longer than its pixels need. The
// surface must have 32-bit pixels and x and y must lie inside it: there is no bounds check.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[x], s->format, &r, &g, &b);
    return {r, g, b};
}

// The tolerance is inclusive and applies to each channel: 10 and 13 are near by default, 10 and 14
// are not.
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Stage : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr Rgb kBackground{10, 20, 30};

    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::SpriteLibrary::Global().AddSearchRoot(PLATFORMER_FIXTURES "/sprites");
        render = &world.AddSystem<engine::RenderSystem>(world);
        auto target = engine::OffscreenTarget::Create(OutputWidth(), OutputHeight());
        ASSERT_NE(target, nullptr);
        // Taken before the move below, which leaves `target` empty. From then on the render system
        // owns the picture and this pointer only observes it.
        offscreen = target.get();
        render->SetTarget(std::move(target));
        cameraObject = world.CreateObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // 180 / 64 = 2.8125 units from the centre to the top edge, so 5.625 units span the 180
        // pixels.
        camera->orthographicSize = kHeight / 64.0f;  // 32 pixels a unit
        camera->backgroundColor = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
    }
    // A derived fixture overrides these two to draw into another output size; SetUp asks for them
    // before it creates the target.
    virtual int OutputWidth() const { return kWidth; }
    virtual int OutputHeight() const { return kHeight; }

    engine::SpriteRenderer* AddSprite(const char* name, engine::Vec2 at, int frame) {
        engine::GameObject* o = world.CreateObject(name);
        o->transform.localPosition = at;
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->SetSprite("fixture_blocks");
        s->frame = frame;
        return s;
    }
    SDL_Surface* Draw() {
        world.Step(1.0f / 60);
        return offscreen->Picture();
    }
    // The pixel at a world position (the centre of the pixel that holds it).
    Rgb At(engine::Vec2 worldPoint) {
        SDL_Surface* s = offscreen->Picture();
        const engine::View& v = render->view();
        const SDL_Rect& vp = render->viewport();
        // The view's coordinates start at the corner of the viewport, so its offset is added for
        // outputs with bars around the picture.
        return PixelAt(s, vp.x + v.ScreenX(worldPoint.x), vp.y + v.ScreenY(worldPoint.y));
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::OffscreenTarget* offscreen = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace render_test
