/*
 * Turns rectangles and fans into SDL vertices and submits each shape as one SDL_RenderGeometry
 * call. Begin saves the renderer's clip and blend mode and End restores them, so drawing belongs
 * between the two. There is one saved set, so a second Begin before End would overwrite it. Quad
 * and Fan share the vertex buffer, which each clears before filling.
 */
#include "engine/ui/UIPainter.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

SDL_Color UIPainter::ToSdl(Color c) {
    // Clamping first keeps the cast to Uint8 from wrapping: 1.2 gives 255, and 0.5 gives 127.5,
    // which rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void UIPainter::ReportFailure() {
    ++failures_;
    static bool reported = false;  // once: a refused draw would repeat every frame
    if (!reported) Log::Warning(std::string("UI: the renderer refused a draw: ") + SDL_GetError());
    reported = true;
}

void UIPainter::Begin(SDL_Rect viewport) {
    hadClip_ = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &savedClip_);
    SDL_GetRenderDrawBlendMode(renderer_, &savedBlend_);
    SDL_RenderSetClipRect(renderer_, &viewport);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UIPainter::End() {
    // A null rectangle turns clipping off, which differs from restoring an empty one.
    SDL_RenderSetClipRect(renderer_, hadClip_ ? &savedClip_ : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, savedBlend_);
}

SDL_FPoint UIPainter::TexCoord(Vec2 local, const UIRect& uvRect, SDL_FRect uv) const {
    // A uvRect without width or height maps to 0 on that axis instead of dividing by zero.
    const float u = uvRect.width != 0 ? math::Clamp01((local.x - uvRect.x) / uvRect.width) : 0;
    const float v = uvRect.height != 0 ? math::Clamp01((local.y - uvRect.y) / uvRect.height) : 0;
    // Local space is y-up, textures are top-down. SDL refuses a whole draw for a coordinate a rounding error
    // outside 0..1, so every coordinate is clamped.
    return {math::Clamp01(uv.x + u * uv.w), math::Clamp01(uv.y + (1 - v) * uv.h)};
}

void UIPainter::Quad(const Affine2& toScreen, const UIRect& rect, SDL_Texture* texture, SDL_FRect uv, Color color) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    // Top-left, top-right, bottom-right, bottom-left in y-up space; kQuad relies on this order to
    // split the quad along the diagonal from corner 0 to corner 2.
    const Vec2 corners[4] = {{rect.x, rect.y + rect.height}, {rect.x + rect.width, rect.y + rect.height},
                             {rect.x + rect.width, rect.y}, {rect.x, rect.y}};
    vertices_.clear();
    for (const Vec2& p : corners) {
        const Vec2 s = toScreen.Apply(p);
        vertices_.push_back({{s.x, s.y}, c, TexCoord(p, rect, uv)});
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, kQuad, 6) != 0) ReportFailure();
}

void UIPainter::Fan(const Affine2& toScreen, Vec2 centre, const std::vector<Vec2>& ring, const UIRect& uvRect,
                    SDL_Texture* texture, SDL_FRect uv, Color color) {
    // Two ring points make the smallest fan, a single triangle.
    if (ring.size() < 2 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    const Vec2 s0 = toScreen.Apply(centre);
    vertices_.push_back({{s0.x, s0.y}, c, TexCoord(centre, uvRect, uv)});
    for (const Vec2& p : ring) {
        const Vec2 s = toScreen.Apply(p);
        vertices_.push_back({{s.x, s.y}, c, TexCoord(p, uvRect, uv)});
    }
    // Vertex 0 is the centre, so three ring points give (0, 1, 2) and (0, 2, 3). The last point is
    // not joined to the first: a closed shape has to repeat its first point at the end of the
    // ring.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        ReportFailure();
}

}  // namespace engine
