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

namespace {
// The game takes no typed text, only keys: the X input method's table of compose sequences (some 5,700
// lines, read character by character when SDL opens the input method, half the time SDL takes to start its
// video) is not needed. An empty table is named for SDL's start only (unless the player names one), so that
// programs the game starts later (a browser for a link) still get the player's own.
class NoComposeTable {
public:
    NoComposeTable() {
#if defined(__linux__)
        if (std::getenv("XCOMPOSEFILE") == nullptr) set_ = ::setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#endif
    }
    ~NoComposeTable() {
#if defined(__linux__)
        if (set_) ::unsetenv("XCOMPOSEFILE");
#endif
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    bool set_ = false;
};
}  // namespace

bool Window::Open(const std::string& title, int width, int height, const std::string& renderer) {
    const bool started = [] {
        const NoComposeTable noCompose;
        return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }();
    if (!started) {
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
    if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SyncDrawingSize();
}

void Window::SyncDrawingSize() {
    if (!window_ || !renderer_) return;
    int windowWidth = 0, windowHeight = 0, drawnWidth = 0, drawnHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &drawnWidth, &drawnHeight) != 0) return;
    if (windowWidth <= 0 || windowHeight <= 0 || (windowWidth == drawnWidth && windowHeight == drawnHeight)) return;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window_);
    SDL_GetWindowSize(window_, &resized.window.data1, &resized.window.data2);
    SDL_PushEvent(&resized);  // the renderer's own event watch sees it at once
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
    SyncDrawingSize();
    return !quit_;
}

void Window::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
