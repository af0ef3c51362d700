/*
 * Links a sprite's name to its loaded sheet and works out a frame's size in the world. The sheet
 * is looked up when first needed and remembered by name, so assigning the name directly is noticed
 * at the next call.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("frame", &SpriteRenderer::frame)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

void SpriteRenderer::SetSprite(const std::string& name) {
    if (name == sprite.name) return;
    if (!name.empty()) {
        try {
            // Called only for its exception: a name that does not load never replaces the current
            // one.
            SpriteLibrary::Global().Get(name);
        } catch (const LoadError& e) {
            Log::Error(std::string("SpriteRenderer: ") + e.what());
            return;
        }
    }
    sprite.name = name;
}

const SpriteSheet* SpriteRenderer::sheet() const {
    if (sprite.name.empty()) return nullptr;
    if (sheetName_ == sprite.name) return sheet_;  // resolved before (null when it failed)
    // Recorded before the lookup, so a failure is remembered too and logged once, not at every
    // call.
    sheetName_ = sprite.name;
    try {
        sheet_ = &SpriteLibrary::Global().Get(sprite.name);
    } catch (const LoadError& e) {
        // Checked when the data was read; a name set in code may still be wrong.
        Log::Error(std::string("SpriteRenderer: ") + e.what());
        sheet_ = nullptr;
    }
    return sheet_;
}

float SpriteRenderer::EffectivePixelsPerUnit() const {
    if (pixelsPerUnit > 0) return pixelsPerUnit;
    const SpriteSheet* s = sheet();
    return s ? s->pixelsPerUnit : 64.0f;
}

Vec2 SpriteRenderer::FrameSize() const {
    const SpriteSheet* s = sheet();
    if (!s) return {};
    const float ppu = EffectivePixelsPerUnit();
    // A frame 64 pixels wide at 128 pixels per unit is 0.5 units wide.
    return {s->frameWidth / ppu, s->frameHeight / ppu};
}

}  // namespace engine
