#pragma once
// Where the world is drawn: a window's renderer, or an offscreen picture drawn by SDL's software renderer
// (no video subsystem needed), which headless runs, tests and benchmarks use.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual SDL_Renderer* renderer() const = 0;
    // Pixels of the whole output (the window's drawable size, or the picture's size).
    void OutputSize(int& width, int& height) const;
};

// A window's renderer; the window owns it and must outlive the target.
class WindowTarget : public RenderTarget {
public:
    explicit WindowTarget(SDL_Renderer* renderer) : renderer_(renderer) {}
    SDL_Renderer* renderer() const override { return renderer_; }

private:
    SDL_Renderer* renderer_;
};

class OffscreenTarget : public RenderTarget {
public:
    // Null (with the reason logged) when SDL cannot make the picture.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height);
    ~OffscreenTarget() override;
    SDL_Renderer* renderer() const override { return renderer_; }
    // The picture, with every queued drawing command carried out first.
    SDL_Surface* Picture() const;

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A copy of the whole output of a renderer, taken before it is presented, and written as a PNG.
class FrameGrab {
public:
    FrameGrab() = default;
    ~FrameGrab();
    FrameGrab(const FrameGrab&) = delete;
    FrameGrab& operator=(const FrameGrab&) = delete;

    bool Take(SDL_Renderer* renderer);
    bool empty() const { return surface_ == nullptr; }
    SDL_Surface* surface() const { return surface_; }
    // False, with the reason logged, when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
