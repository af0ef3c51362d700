#pragma once
// Draws the world after the LateUpdate hooks: the main camera's background, then parallax layers, tile layers
// and sprites sorted by sorting layer, then sorting order, then height (higher y first, so lower things
// stand in front), then creation order; then the debug overlays. The picture fills any output from 4:3 to
// 21:9 (the camera widens or narrows with it); beyond those the rest of the window is black bars. Without a target (a headless run that keeps no picture) it
// draws nothing and costs nothing.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

namespace engine {

class SpriteRenderer;
class ParallaxLayer;
class TileLayer;
class Camera;
class TextRenderer;
class UIFontCache;

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // The target to draw on (null: draw nothing). Textures of the previous target are freed first.
    void SetTarget(std::unique_ptr<RenderTarget> target);
    RenderTarget* target() const { return target_.get(); }
    SDL_Renderer* renderer() const { return target_ ? target_->renderer() : nullptr; }

    void Draw() override;

    // Without a target, the size of the screen the camera is shaped for (a headless run that draws nothing
    // still frames the level as a window of that size would).
    void SetScreenSize(int width, int height);

    // The last frame's viewport in output pixels, and its world mapping.
    const SDL_Rect& viewport() const { return viewport_; }
    const View& view() const { return view_; }
    // An output pixel (window drawable pixels) to a world position, through the last frame's view.
    Vec2 OutputToWorld(int x, int y) const;

    // Collider outlines and the like, drawn over the world while the overlay is on (F3 in a window).
    using DebugDrawer = std::function<void(SDL_Renderer*, const View&)>;
    void AddDebugDrawer(DebugDrawer drawer) { debugDrawers_.push_back(std::move(drawer)); }
    void SetDebugOverlay(bool on) { debugOverlay_ = on; }
    bool debugOverlay() const { return debugOverlay_; }

    struct Stats {
        int sprites = 0;
        int tiles = 0;
        int backgrounds = 0;
        long backgroundPixels = 0;  // copied for backgrounds: only what nearer things leave to be seen
    };
    const Stats& lastFrameStats() const { return stats_; }
    TextureCache* textures() const { return textures_.get(); }

private:
    struct Item {
        int layer;
        int order;
        float y;
        int sequence;
        enum class Kind { Sprite, Tiles, Parallax, Text } kind;
        Component* component;
        int cover = -1;  // a background's: which of parallaxCovers_ says where nearer things hide it
    };
    // A tileset's texture at the size a cell has on the screen.
    struct TileSetTexture {
        CachedTexture* texture = nullptr;
        int columns = 1;
        int count = 0;
    };
    // Fills the sorted draw list and returns the main camera (null when there is none).
    Camera* Collect(std::vector<Item>& items) const;
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawTiles(const TileLayer& layer);
    bool TileLayerDrawable(const TileLayer& layer);  // false (warned once) for a layer that cannot be drawn
    std::vector<TileSetTexture>& TileSets(const TileLayer& layer, int cell);
    // A background, drawn in each column of the view only down to the row given there (all of it when null).
    void DrawParallax(const ParallaxLayer& layer, const std::vector<int>* cover);
    // For each column of the view, the row from which what is drawn after a background hides it.
    void FindCovers();
    void AddParallaxCover(const ParallaxLayer& layer, std::vector<int>& cover);
    void AddTileCover(const TileLayer& layer, std::vector<int>& cover);
    // Where a background's picture goes, and the picture; false when it is not drawn.
    bool PlaceParallax(const ParallaxLayer& layer, CachedTexture*& texture, int& x, int& y, int& w, int& h);
    // Whether the first thing drawn is a background that hides the whole view, so the view needs no fill.
    bool FirstItemCoversView();
    void DrawText(const TextRenderer& text);
    void WarnOnce(const std::string& key, const std::string& text);

    World& world_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<TextureCache> textures_;
    SDL_Rect viewport_{0, 0, 1280, 720};
    int screenWidth_ = 1280, screenHeight_ = 720;
    View view_;
    Stats stats_;
    bool debugOverlay_ = false;
    std::vector<DebugDrawer> debugDrawers_;
    // World texts: fonts, and each label's picture kept while it is drawn.
    struct TextPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    std::unique_ptr<UIFontCache> fonts_;
    std::map<std::string, TextPicture> texts_;
    void ReleaseTexts();
    std::vector<Item> items_;
    std::vector<TileSetTexture> tileSets_;
    std::vector<int> cover_;
    std::vector<std::vector<int>> parallaxCovers_;
    std::vector<std::string> warned_;
};

// Registers the rendering components by name: Camera, SpriteRenderer, ParallaxLayer, FollowCamera, CameraNoise.
void RegisterRenderComponents();

}  // namespace engine
