/*
 * Decides which SDL renderer to draw with and creates it. A driver asked for by name wins if SDL
 * lists it; otherwise a cheap look for a GPU device comes first, and only then a real OpenGL
 * context is opened to read its renderer string. The decision travels as a RendererChoice, whose
 * driver name steers the creation and whose reason ends up in the log.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Compared by text, so "software" asked for by name takes the same path as the automatic choice.
constexpr const char* kSoftware = "software";
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the OpenGL headers

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::vector<std::string> RenderDrivers() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) names.emplace_back(info.name);
    }
    return names;
}

// Without a device node of a GPU driver, Linux's OpenGL can only be Mesa's CPU rasteriser: no need to load
// the whole of Mesa (tens of MiB) just to hear it say so.
bool GpuDevicePresent() {
#if defined(__linux__)
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The GL_RENDERER of a throwaway OpenGL context on a hidden window; empty when there is no OpenGL.
std::string ProbeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        // glGetString needs a current context, which SDL_GL_CreateContext has just provided.
        // Fetching it through SDL avoids linking against OpenGL.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* text = getString ? getString(kGlRenderer) : nullptr)
            name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

}  // namespace

bool IsCpuRasteriser(const std::string& glRenderer) {
    const std::string name = Lower(glRenderer);
    if (name.empty()) return true;
    // The markers are lower case to match the lowered name, and may stand anywhere in it.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

RendererChoice ChooseRenderer(const std::string& requested) {
    if (!requested.empty() && requested != "auto") {
        const std::vector<std::string> drivers = RenderDrivers();
        // The match is exact, so "OpenGL" does not find "opengl". An unknown name only brings a
        // warning and then the automatic choice.
        if (std::find(drivers.begin(), drivers.end(), requested) != drivers.end())
            return {requested, "asked for on the command line"};
        std::string known;
        for (const std::string& d : drivers) known += (known.empty() ? "" : ", ") + d;
        Log::Warning("there is no renderer '" + requested + "' (there are: " + known + "); choosing one");
    }
    if (!GpuDevicePresent()) return {kSoftware, "no GPU device: OpenGL would run on the CPU"};
    const std::string gl = ProbeGlRenderer();
    if (IsCpuRasteriser(gl))
        return {kSoftware, gl.empty() ? "no OpenGL" : "OpenGL runs on the CPU (" + gl + ")"};
    return {"", "OpenGL on " + gl};
}

SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const RendererChoice& choice) {
    SDL_Renderer* renderer = nullptr;
    if (choice.driver == kSoftware) {
        // Present the software renderer's picture straight to the window, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // The hint has to be set before the creation, because index -1 lets SDL pick the driver
        // and it consults the hint while doing so.
        if (!choice.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice.driver.c_str());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            // The error is read before the fallback calls SDL again and may replace it.
            Log::Warning(std::string("cannot create an accelerated renderer: ") + SDL_GetError());
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (renderer) {
        // Asks SDL what was really made, as the fallback can differ from choice.driver.
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + " (" + choice.reason + ")");
    }
    return renderer;
}

}  // namespace engine
