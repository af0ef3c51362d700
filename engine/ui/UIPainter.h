#pragma once
// Sends UI geometry to an SDL_Renderer: quads and triangle fans given in an object's own space and mapped
// to the screen, textured or plain, with a colour whose alpha blends. Drawing is clipped to the viewport.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIPainter {
public:
    explicit UIPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    SDL_Renderer* renderer() const { return renderer_; }

    // Clips to the viewport and blends; End puts the renderer's clip and blend mode back.
    void Begin(SDL_Rect viewport);
    void End();

    // A rectangle of an object (toScreen maps its space to the screen). uv is the texture region in 0..1,
    // top-left origin; a null texture fills with the colour.
    void Quad(const Affine2& toScreen, const UIRect& rect, SDL_Texture* texture, SDL_FRect uv, Color color);
    // Triangles around a centre: centre, ring[0], ring[1], then centre, ring[1], ring[2] ... Each point's
    // texture coordinate comes from where it lies in uvRect (which maps onto the texture region uv).
    void Fan(const Affine2& toScreen, Vec2 centre, const std::vector<Vec2>& ring, const UIRect& uvRect,
             SDL_Texture* texture, SDL_FRect uv, Color color);

    static SDL_Color ToSdl(Color c);
    // Draws the renderer refused (the first one of the process is logged).
    int failures() const { return failures_; }

private:
    SDL_FPoint TexCoord(Vec2 local, const UIRect& uvRect, SDL_FRect uv) const;
    void ReportFailure();

    SDL_Renderer* renderer_;
    SDL_Rect savedClip_{};
    bool hadClip_ = false;
    SDL_BlendMode savedBlend_ = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int failures_ = 0;
};

}  // namespace engine
