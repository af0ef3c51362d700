#include "engine/platform/Window.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/RendererChoice.h"

namespace engine {

bool Window::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
#if defined(__linux__)
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland) && !driver) return false;
#endif
    return true;
}

bool Window::Open(const std::string& title, int width, int height, const std::string& renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("no display: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ = CreateChosenRenderer(window_, ChooseRenderer(renderer));
    if (!renderer_) {
        Log::Warning(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (const EventListener& listener : listeners_) listener(e);
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            // Phones send the app to the background: the game holds its sound as for a lost focus.
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: focused_ = false; break;
            case SDL_APP_DIDENTERFOREGROUND: focused_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                    (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    ToggleFullscreen();
                if (e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) debugToggled_ = true;
                break;
            default: break;
        }
    }
    return !quit_;
}

void Window::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
