#pragma once
// Which SDL renderer a window draws with. OpenGL is the fast choice where a real GPU driver sits behind it;
// where the only OpenGL is Mesa's CPU rasteriser (llvmpipe, softpipe: machines without a GPU, virtual
// displays) it costs several times the CPU of SDL's software renderer presenting straight to the window.
#include <SDL.h>

#include <string>

namespace engine {

struct RendererChoice {
    std::string driver;     // an SDL render driver name ("software", "opengl", ...); empty: SDL's own pick
    std::string reason;     // why, for the log
};

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU. An empty string
// (no OpenGL at all) counts as one.
bool IsCpuRasteriser(const std::string& glRenderer);

// The renderer to use: `requested` when it is not empty or "auto", else the game's own choice from the
// OpenGL driver found on this machine.
RendererChoice ChooseRenderer(const std::string& requested);

// Creates the renderer for the window as chosen, falling back to the software renderer; null when none works.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const RendererChoice& choice);

}  // namespace engine
