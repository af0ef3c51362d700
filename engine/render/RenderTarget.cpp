/*
 * Supplies an offscreen place to draw and a way to copy a drawn frame into memory and out to a
 * PNG. An offscreen target pairs a surface with the software renderer that draws into it, and owns
 * both. A frame grab works on the renderer it is handed: Take reads the output into a surface the
 * grab keeps, and SavePng afterwards writes that copy.
 */
#include "engine/render/RenderTarget.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

void RenderTarget::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &width, &height);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // If either step fails, renderer_ stays null, and the target's destructor frees a surface that
    // was already made.
    if (target->surface_) target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (!target->renderer_) {
        Log::Error(std::string("cannot draw offscreen: ") + SDL_GetError());
        return nullptr;
    }
    return target;
}

SDL_Surface* OffscreenTarget::Picture() const {
    SDL_RenderFlush(renderer_);
    return surface_;
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first, because it still refers to the surface's pixels.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

FrameGrab::~FrameGrab() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool FrameGrab::Take(SDL_Renderer* renderer) {
    if (!renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // The surface is reused while the output keeps its size; going from 800x600 to 1024x768
    // replaces it.
    if (!surface_ || surface_->w != w || surface_->h != h) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return false;
    }
    // Pixels are read relative to the viewport: read the whole output, then put the viewport back.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
    SDL_RenderSetViewport(renderer, &viewport);
    if (result != 0) {
        Log::Warning(std::string("cannot read the drawn frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool FrameGrab::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error("--screenshot: no frame was drawn, so no picture was written to " + path);
        return false;
    }
    // The picture is opaque, as the screen is.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    // A failed conversion leaves rgb null and stops here, so both failures share one message.
    const bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
    if (!ok) Log::Error("--screenshot: cannot write " + path + ": " + SDL_GetError());
    if (rgb) SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace engine
