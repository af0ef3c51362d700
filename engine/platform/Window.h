#pragma once
// The desktop window: SDL window and renderer, event pumping, focus and quit. The window can take any size;
// the renderer letterboxes the game's 16:9 view inside it.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>
#include <utility>

namespace engine {

class Window {
public:
    // Returns false (and leaves nothing open) when there is no display to open a window on. The renderer is
    // the one named (an SDL render driver), or with an empty name the game's own choice (RendererChoice.h).
    bool Open(const std::string& title, int width, int height, const std::string& renderer = "");
    ~Window();

    // Pumps events; false once the player closed the window. Every event also goes to the listeners
    // (input devices: fingers, mouse, game controllers), in the order they were added.
    bool PumpEvents();
    using EventListener = std::function<void(const SDL_Event&)>;
    void AddEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }
    bool focused() const { return focused_; }
    void Present();
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Fullscreen and back; the window comes back at the size it had, and the picture follows every change of
    // size (SyncDrawingSize).
    void ToggleFullscreen();
    // A renderer that still draws at an old size (a fullscreen switch or a resize it was not told of in time)
    // would crop the picture: when the size drawn differs from the window's, the new size is announced again,
    // so the renderer and the touch controls follow it. Called at the end of every PumpEvents.
    void SyncDrawingSize();
    // True once after each press of F3 (the debug overlay key).
    bool TakeDebugToggle() { return std::exchange(debugToggled_, false); }

    // True when the process can open windows at all (a display server or a non-headless SDL driver).
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool focused_ = true;
    bool quit_ = false;
    std::vector<EventListener> listeners_;
    bool debugToggled_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to come back to from fullscreen
};

}  // namespace engine
