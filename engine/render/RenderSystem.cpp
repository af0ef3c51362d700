/*
 * Draws a frame of the world with SDL. Draw fits the viewport to the output, has Collect build the
 * sorted list in items_, sets view_ from the camera and then walks the list; the drawing helpers
 * place things through view_, so it must be set before them. FindCovers goes through the same list
 * backwards beforehand, so that backgrounds can leave out rows that nearer things paint over.
 * Scaled pictures come from textures_ and finished labels from texts_; both are tied to the
 * current renderer and are released in SetTarget before it goes.
 */
#include "engine/render/RenderSystem.h"

#include <SDL_ttf.h>

#include "engine/render/TextRenderer.h"
#include "engine/ui/UIFontCache.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/level/TileLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ColliderOverlay.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Clamping comes before the scaling, so a value above 1 gives 255 instead of wrapping round in the
// cast. Halves round up: 0.5 gives 127.5, then 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); }

// The modulation stays on a texture until it is set again, so a caller sets it before copying even
// when the colour is plain white.
void SetTint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// The letters of a text (white, their coverage in alpha) with a rim of `rim` pixels in another colour, composed
// once into one picture: on any background it blends to what the rim's colour drawn eight times, shifted by the
// rim each way, and the letters over it would leave. A label is then one blended copy a frame.
SDL_Surface* OutlinedText(SDL_Surface* glyphs, int rim, Color ink, Color outline) {
    // In this format a pixel is one Uint32 with its alpha in the top eight bits, which the shifts
    // below rely on.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    const int w = src->w, h = src->h;
    // The rim needs room on both sides: a 100 x 20 text with a rim of 2 gives a picture of 104 x
    // 24.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * rim, h + 2 * rim, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    // The shifted samples below reach up to twice the rim beyond the glyph picture, where the
    // coverage counts as 0.
    auto coverage = [&](int x, int y) -> float {  // the letters' alpha at a pixel of the glyph picture
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        // Rows are stepped by the pitch in bytes, as a surface may pad its rows beyond the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        return static_cast<float>(row[x] >> 24) / 255.0f;
    };
    const float outlineAlpha = math::Clamp01(outline.a);
    const float inkRgb[3] = {math::Clamp01(ink.r), math::Clamp01(ink.g), math::Clamp01(ink.b)};
    const float rimRgb[3] = {math::Clamp01(outline.r), math::Clamp01(outline.g), math::Clamp01(outline.b)};
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            // What of the background shows through the eight rim copies, then through the letters.
            float through = 1;
            // Stacked copies multiply what they let through: two full ones with an outline alpha
            // of 0.5 leave 0.25 of the background.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0) through *= 1 - outlineAlpha * coverage(x - rim - dx * rim, y - rim - dy * rim);
            const float letters = coverage(x - rim, y - rim);
            // The rim is seen only where the letters leave it free. With 0.25 let through and
            // letters at 0.5, the rim's share is 0.75 * 0.5 = 0.375 and the alpha is 0.5 + 0.375 =
            // 0.875.
            const float rimShown = (1 - through) * (1 - letters);
            const float alpha = 1 - through * (1 - letters);
            Uint32 pixel = 0;
            // SDL's blend mode multiplies the colour by the alpha itself, so the mixed colour is
            // divided by it here. Where the alpha is 0 the pixel stays empty, which also avoids
            // dividing by zero.
            if (alpha > 0) {
                pixel = static_cast<Uint32>(Channel(alpha)) << 24;
                for (int c = 0; c < 3; ++c)
                    pixel |= static_cast<Uint32>(Channel((inkRgb[c] * letters + rimRgb[c] * rimShown) / alpha)) << (16 - 8 * c);
            }
            row[x] = pixel;
        }
    }
    SDL_FreeSurface(src);
    return out;
}

// The tileset of a gid: the last one starting at or before it; -1 for none (and for the empty cell).
int TilesetOf(const TileLayer& layer, uint32_t gid) {
    // The loop runs to the end and keeps the last match, so the tilesets must be in ascending
    // order of firstGid. With first gids 1 and 65, gid 64 gives set 0 and gid 70 gives set 1.
    int set = -1;
    if (gid == 0) return set;
    for (size_t i = 0; i < layer.tilesets.size(); ++i)
        if (layer.tilesets[i].firstGid <= gid) set = static_cast<int>(i);
    return set;
}

// Rectangles that merely touch an edge do not count: x = -16 with a width of 16 ends at 0 and is
// outside.
bool Overlaps(const SDL_Rect& r, int width, int height) { return r.x < width && r.y < height && r.x + r.w > 0 && r.y + r.h > 0; }

// Tiled's flip bits (diagonal first, then horizontal, then vertical) as SDL's flip-then-rotate.
struct TileOrientation {
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // In degrees, clockwise, as SDL_RenderCopyEx takes it; the flip is applied before the turn.
    double angle = 0;
};
// Multiplies the wanted flips into one matrix, with y pointing down, and reads SDL's flip and
// angle back from it. The diagonal bit alone gives [[0, 1], [1, 0]], which is a vertical flip
// followed by 90 degrees; diagonal and horizontal together give a plain 90 degrees.
TileOrientation Orient(bool h, bool v, bool d) {
    int m[2][2] = {{1, 0}, {0, 1}};
    // Multiplying from the left makes the new step act after those already in m. The product goes
    // to r first, because m is still being read.
    auto apply = [&](const int t[2][2]) {
        int r[2][2];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) r[i][j] = t[i][0] * m[0][j] + t[i][1] * m[1][j];
        std::copy(&r[0][0], &r[0][0] + 4, &m[0][0]);
    };
    static const int D[2][2] = {{0, 1}, {1, 0}}, H[2][2] = {{-1, 0}, {0, 1}}, V[2][2] = {{1, 0}, {0, -1}};
    // The order matters: a diagonal swap followed by a horizontal flip turns the tile the other
    // way round than the reverse order.
    if (d) apply(D);
    if (h) apply(H);
    if (v) apply(V);
    TileOrientation o;
    int fx = m[0][0], fy = m[1][1];
    // Without the diagonal swap, m[0][0] is 1 or -1 and the two diagonal entries are the flips
    // themselves; with it they are 0 and a quarter turn has to be taken out first.
    if (m[0][0] == 0) {
        // m = Rotate90 * diag(fx, fy) = [[0, -fy], [fx, 0]]
        o.angle = 90;
        fx = m[1][0];
        fy = -m[0][1];
    }
    o.flip = static_cast<SDL_RendererFlip>((fx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (fy < 0 ? SDL_FLIP_VERTICAL : 0));
    return o;
}

}  // namespace

// The collider outlines are the first debug drawer, so drawers added later paint over them. Both
// world_ and the lambda hold a reference, so the world must outlive this system.
RenderSystem::RenderSystem(World& world) : world_(world) {
    AddDebugDrawer([&world](SDL_Renderer* r, const View& v) { DrawColliderOutlines(world, r, v); });
}

// texts_ holds raw SDL textures that its own destructor would not free; this releases them while
// the renderer still exists.
RenderSystem::~RenderSystem() { SetTarget(nullptr); }

void RenderSystem::SetTarget(std::unique_ptr<RenderTarget> target) {
    textures_.reset();  // before the renderer that owns them goes
    // The label pictures belong to the old renderer as well, so they have to go before target_ is
    // replaced.
    ReleaseTexts();
    target_ = std::move(target);
    // Without a renderer textures_ stays null, and Draw then takes its path for nothing to draw
    // on.
    if (target_ && target_->renderer()) textures_ = std::make_unique<TextureCache>(target_->renderer());
}

// Drawing meets the same fault in frame after frame, so the key, not the text, decides what has
// been reported. Keys are kept for the life of the system, across changes of target.
void RenderSystem::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text);
}

// Takes off the bars first: with the viewport starting at x = 160, output pixel 200 is pixel 40 of
// the view. A point on a bar gives a position outside the view.
Vec2 RenderSystem::OutputToWorld(int x, int y) const {
    return view_.ToWorld(static_cast<float>(x - viewport_.x), static_cast<float>(y - viewport_.y));
}

Camera* RenderSystem::Collect(std::vector<Item>& items) const {
    items.clear();
    // Counts the items in the order the world lists them, as the last tie-break of the sort.
    int sequence = 0;
    // A greater y is drawn earlier, so with this value tile layers and backgrounds come before the
    // sprites and texts of the same layer and order.
    constexpr float kBehindEverything = 1e30f;
    // One pass over the world finds what to draw and the main camera (as Camera::Main chooses it).
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Component* c : world_.FindObjectsOfType<Component>()) {
        if (!c->enabled()) continue;
        // This compares the exact type, which is what makes the static_casts below valid. An
        // object of a class derived from one of these would match no branch and not be drawn.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Camera)) {
            if (!first) first = static_cast<Camera*>(c);
            if (!tagged && c->gameObject()->CompareTag("MainCamera")) tagged = static_cast<Camera*>(c);
        } else if (type == typeid(SpriteRenderer)) {
            auto* s = static_cast<SpriteRenderer*>(c);
            items.push_back({s->sortingLayer.index, s->sortingOrder, s->transform().position().y, sequence++,
                             Item::Kind::Sprite, c});
        } else if (type == typeid(TileLayer)) {
            auto* t = static_cast<TileLayer*>(c);
            // A tile layer is placed in the default sorting layer, so its sortingOrder alone moves
            // it among the things there.
            items.push_back({SortingLayers::Default(), t->sortingOrder, kBehindEverything, sequence++, Item::Kind::Tiles, c});
        } else if (type == typeid(TextRenderer)) {
            auto* t = static_cast<TextRenderer*>(c);
            items.push_back({t->sortingLayer.index, t->sortingOrder, t->transform().position().y, sequence++, Item::Kind::Text, c});
        } else if (type == typeid(ParallaxLayer)) {
            auto* p = static_cast<ParallaxLayer*>(c);
            items.push_back({p->sortingLayer.index, p->sortingOrder, kBehindEverything, sequence++, Item::Kind::Parallax, c});
        }
    }
    // std::sort does not keep equal items in place; the sequence number settles every tie, so
    // overlapping things with the same layer, order and y do not swap from frame to frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.y != b.y) return a.y > b.y;
        return a.sequence < b.sequence;
    });
    return tagged ? tagged : first;
}

void RenderSystem::SetScreenSize(int width, int height) {
    // A size without area has no usable aspect, so it is ignored and the former size stays.
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

void RenderSystem::Draw() {
    SDL_Renderer* r = renderer();
    if (!r || !textures_) {
        // Nothing to draw on: the camera still takes the screen's shape, as its follower frames the level by it.
        if (Camera* camera = Camera::Main(world_)) camera->SetAspect(Camera::ClampAspect(screenWidth_, screenHeight_));
        // viewport_, view_ and stats_ keep their values from before, so OutputToWorld goes on
        // answering through them.
        return;
    }
    stats_ = {};
    int outputWidth = 0, outputHeight = 0;
    target_->OutputSize(outputWidth, outputHeight);
    // The whole output between 4:3 and 21:9; beyond those, bars on the long side.
    viewport_ = Letterbox(outputWidth, outputHeight, Camera::ClampAspect(outputWidth, outputHeight));

    SDL_RenderSetViewport(r, nullptr);
    // The debug overlay leaves blending switched on in the renderer; the fills below are meant to
    // replace what is there.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // Black bars only where the view leaves some of the output uncovered.
    if (viewport_.x != 0 || viewport_.y != 0 || viewport_.w != outputWidth || viewport_.h != outputHeight) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    // The aspect below divides by the height. Returning here also skips the clean-up at the end,
    // so label pictures survive such a frame.
    if (viewport_.w <= 0 || viewport_.h <= 0) return;
    // From here on, coordinates count from the viewport's corner and drawing is clipped to it,
    // which keeps the bars black.
    SDL_RenderSetViewport(r, &viewport_);

    Camera* camera = Collect(items_);
    const float aspect = static_cast<float>(viewport_.w) / static_cast<float>(viewport_.h);
    if (camera) camera->SetAspect(aspect);
    const Vec2 cameraPosition = camera ? camera->transform().position().xy() : Vec2{};
    // Without a camera the view is centred on the world's origin, with an orthographic size of
    // 5.6.
    const float halfHeight = Camera::HalfExtentsFor(camera ? camera->orthographicSize : 5.6f, aspect).y;
    view_ = View::Make(viewport_.w, viewport_.h, cameraPosition, halfHeight);
    // The test places the first background in this view, so it needs both the sorted items_ and
    // the new view_. Skipping the fill saves painting the whole view twice.
    if (!FirstItemCoversView()) {
        const Color background = camera ? camera->backgroundColor : Color{0.07f, 0.09f, 0.19f, 1};
        SDL_SetRenderDrawColor(r, Channel(background.r), Channel(background.g), Channel(background.b), 255);
        const SDL_Rect whole{0, 0, viewport_.w, viewport_.h};
        SDL_RenderFillRect(r, &whole);
    }

    // Has to run before the loop, which reads the cover index this writes into the background
    // items.
    FindCovers();
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::Sprite: DrawSprite(*static_cast<SpriteRenderer*>(item.component)); break;
            case Item::Kind::Tiles: DrawTiles(*static_cast<TileLayer*>(item.component)); break;
            case Item::Kind::Parallax:
                DrawParallax(*static_cast<ParallaxLayer*>(item.component),
                             item.cover >= 0 ? &parallaxCovers_[static_cast<size_t>(item.cover)] : nullptr);
                break;
            case Item::Kind::Text: DrawText(*static_cast<TextRenderer*>(item.component)); break;
        }
    }
    if (debugOverlay_) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const DebugDrawer& drawer : debugDrawers_) drawer(r, view_);
    }
    textures_->EndFrame();
    // Pictures of texts that were not drawn this frame go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // DrawText sets the mark and this sweep clears it for the next frame, so a picture goes at
        // the end of the first frame in which no label asked for it.
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        }
    }
}

// Must run while the renderer that made the textures still exists.
void RenderSystem::ReleaseTexts() {
    for (auto& [key, picture] : texts_) SDL_DestroyTexture(picture.texture);
    texts_.clear();
}

void RenderSystem::DrawText(const TextRenderer& label) {
    // An alpha of 0.004 is about one step in 255, too faint to be worth a picture.
    if (label.color.a <= 0.004f) return;
    const std::string shown = label.ShownText();
    if (shown.empty()) return;
    SDL_Renderer* r = renderer();
    // fontSize and maxWidth are in world units: 0.5 at 64 pixels per unit gives letters of 32
    // pixels, and 32 / 14 gives a rim of 2. The lower bounds keep both usable when the view is
    // very small.
    const int pixelSize = std::max(6, View::Round(label.fontSize * static_cast<float>(view_.pixelsPerUnit)));
    const int wrap = std::max(16, View::Round(label.maxWidth * static_cast<float>(view_.pixelsPerUnit)));
    // A dark rim around the letters, so light text reads over any background.
    const int rim = std::max(1, pixelSize / 14);
    // The picture is made with full ink; the label's own alpha is applied when it is copied, so a
    // fading label keeps one picture.
    const Color ink{label.color.r, label.color.g, label.color.b, 1};
    // The key names what shapes the picture; the rim is left out as it follows from pixelSize. The
    // separator keeps the text apart from the numbers, so that "A1" at size 20 is not taken for
    // "A" at size 120.
    std::string key = shown + '\x1f' + std::to_string(pixelSize) + (label.bold ? "b" : "r") + std::to_string(wrap);
    // Colours go in as the 8-bit values, so a change too small to alter a channel does not make a
    // new picture.
    for (const Color& c : {ink, label.outlineColor})
        for (float v : {c.r, c.g, c.b, c.a}) key += ':' + std::to_string(Channel(v));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (!fonts_) fonts_ = std::make_unique<UIFontCache>();
        TTF_Font* font = fonts_->Get("", label.bold, pixelSize);
        // This and the failures below store nothing, so the label is tried again in the next
        // frame.
        if (!font) return;
        // OutlinedText uses just the alpha of these letters and mixes the ink in itself.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!glyphs) return;
        SDL_Surface* surface = OutlinedText(glyphs, rim, ink, label.outlineColor);
        SDL_FreeSurface(glyphs);
        if (!surface) return;
        TextPicture picture;
        picture.texture = SDL_CreateTextureFromSurface(r, surface);
        picture.w = surface->w;
        picture.h = surface->h;
        SDL_FreeSurface(surface);
        if (!picture.texture) return;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        // The map now owns the texture; the sweep in Draw or ReleaseTexts destroys it.
        it = texts_.emplace(key, picture).first;
    }
    TextPicture& picture = it->second;
    // Marked before the test against the view, so a label that is outside for a while keeps its
    // picture.
    picture.used = true;
    const Vec3 p = label.transform().position();
    // The picture holds the rim too: the letters sit `rim` pixels in from its corner.
    const int textW = picture.w - 2 * rim, textH = picture.h - 2 * rim;
    // The letters, not the whole picture, are centred on the position: 100 wide with a rim of 2
    // around x = 300, the picture starts at 248 and the letters at 250.
    const SDL_Rect dst{view_.ScreenX(p.x) - textW / 2 - rim, view_.ScreenY(p.y) - textH / 2 - rim, picture.w, picture.h};
    if (!Overlaps(dst, view_.width, view_.height)) return;
    // Labels that differ only in alpha share a picture, so the alpha is set for each copy.
    SDL_SetTextureAlphaMod(picture.texture, Channel(label.color.a));
    SDL_RenderCopy(r, picture.texture, nullptr, &dst);
}

void RenderSystem::DrawSprite(const SpriteRenderer& sprite) {
    const SpriteSheet* sheet = sprite.sheet();
    if (!sheet || sprite.color.a <= 0) return;
    // A frame outside the sheet would give a source rectangle outside the picture. The key holds
    // sheet and frame, so several sprites with the same bad frame warn once.
    if (sprite.frame < 0 || sprite.frame >= sheet->frameCount()) {
        WarnOnce("frame:" + sheet->name + ":" + std::to_string(sprite.frame),
                 "SpriteRenderer on '" + sprite.gameObject()->name + "': frame " + std::to_string(sprite.frame) +
                     " is not in sheet '" + sheet->name + "' (" + std::to_string(sheet->frameCount()) + " frames)");
        return;
    }
    const Transform& t = sprite.transform();
    const Mat3 rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    // Where the sprite's own x and y axes end up on the screen plane, scale included; a turn about
    // y shortens the first.
    Vec2 across = (rotation * Vec3{scale.x, 0, 0}).xy();
    const Vec2 up = (rotation * Vec3{0, scale.y, 0}).xy();
    const float det = across.x * up.y - across.y * up.x;
    // The sprite is seen edge-on or scaled to nothing, so there is no area to draw.
    if (std::fabs(det) < 1e-8f) return;
    const bool mirrored = det < 0;  // a half turn about y, or a negative scale
    // Taking the mirroring out leaves a plain turn. After a half turn about y, across is (-1, 0)
    // and becomes (1, 0): the angle is 0 and the mirroring is drawn as a horizontal flip.
    if (mirrored) across = -across;
    const float angle = std::atan2(across.y, across.x) * math::Rad2Deg;

    // The whole sheet, rasterised so that one frame has a whole number of pixels at this view's scale.
    const float pixels = view_.pixelsPerUnit / sprite.EffectivePixelsPerUnit();
    // Rounding one cell and multiplying keeps the borders between frames on whole pixels, so a
    // frame does not pick up its neighbour's edge. A 32 pixel frame at a factor of 3.75 gets a
    // cell of 120.
    const int cellW = std::max(1, View::Round(sheet->frameWidth * pixels));
    const int cellH = std::max(1, View::Round(sheet->frameHeight * pixels));
    CachedTexture* texture = textures_->Get(sheet->imagePath, cellW * sheet->columns, cellH * sheet->rows);
    if (!texture) return;
    const SDL_Rect src{(sprite.frame % sheet->columns) * cellW, (sprite.frame / sheet->columns) * cellH, cellW, cellH};
    // The object's scale is applied in the copy, not in the cached picture, so a sprite that grows
    // or shrinks does not need a new rasterisation.
    const int w = std::max(1, View::Round(cellW * across.Length()));
    const int h = std::max(1, View::Round(cellH * up.Length()));
    // A flip on a mirrored sprite cancels out.
    const bool flipX = sprite.flipX != mirrored;
    const bool flipY = sprite.flipY;
    int pivotX = View::Round(sheet->pivot.x * w);
    int pivotFromBottom = View::Round(sheet->pivot.y * h);
    // The pivot moves with the flip, so the sprite turns over in place: pivot 10 of a width of 40
    // becomes 30.
    if (flipX) pivotX = w - pivotX;
    if (flipY) pivotFromBottom = h - pivotFromBottom;
    const Vec3 position = t.position();
    // The sheet's pivot is measured from the bottom while screen rows count down, hence h -
    // pivotFromBottom rows above the position.
    const SDL_Rect dst{view_.ScreenX(position.x) - pivotX, view_.ScreenY(position.y) - (h - pivotFromBottom), w, h};
    const bool turned = std::fabs(angle) > 0.01f;
    if (!turned && !Overlaps(dst, view_.width, view_.height)) return;
    if (turned) {
        const int reach = w + h;  // generous bound of the turned picture
        const SDL_Rect bound{dst.x - reach, dst.y - reach, w + 2 * reach, h + 2 * reach};
        if (!Overlaps(bound, view_.width, view_.height)) return;
    }

    const bool tinted = sprite.color != Color::White();
    SetTint(texture->texture, sprite.color);
    // An opaque cell in plain white looks the same without blending, which is cheaper to copy. The
    // mode stays on the texture, so it is set for each sprite.
    const bool solid = !tinted && textures_->CellOpaque(*texture, sprite.frame, sheet->columns, cellW, cellH);
    SDL_SetTextureBlendMode(texture->texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!turned && !flipX && !flipY) {
        SDL_RenderCopy(renderer(), texture->texture, &src, &dst);
    } else {
        // Relative to the corner of dst; turning about the pivot keeps that point on the object's
        // position.
        const SDL_Point centre{pivotX, h - pivotFromBottom};
        const auto flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
        // The angle is counter-clockwise with y up, SDL turns clockwise, hence the minus sign.
        SDL_RenderCopyEx(renderer(), texture->texture, &src, &dst, -angle, &centre, flip);
    }
    ++stats_.sprites;
}

// The result is the shared tileSets_, which the next call overwrites, so it must not be kept
// beyond the layer being handled.
std::vector<RenderSystem::TileSetTexture>& RenderSystem::TileSets(const TileLayer& layer, int cell) {
    // Each tileset's texture: its cells at the size a cell has on the screen.
    std::vector<TileSetTexture>& sets = tileSets_;
    // There is one entry per tileset, in the same order; one that cannot be read keeps a null
    // texture, so that the index from TilesetOf still fits.
    sets.assign(layer.tilesets.size(), {});
    for (size_t i = 0; i < layer.tilesets.size(); ++i) {
        const Tileset& tileset = layer.tilesets[i];
        // Below the assets folder; the level importer may also hand over a path it resolved itself.
        const std::string path = tileset.image.empty() || tileset.image.front() == '/' ? tileset.image
                                                                                       : Assets::Path(tileset.image);
        const int columns = std::max(1, tileset.columns);
        // The picture's own rows, so it keeps its shape even when the tileset counts fewer tiles than it holds.
        int w = 0, h = 0;
        if (!textures_->NaturalSize(path, w, h)) {
            WarnOnce("tileset:" + path, "tile layer '" + layer.layerName + "': cannot read the tileset image '" + path + "'");
            continue;
        }
        // Rounded up, so a partly filled last row counts: a height of 70 with tiles of 16 gives 5
        // rows.
        const int rows = std::max(1, (h + std::max(1, tileset.tileHeight) - 1) / std::max(1, tileset.tileHeight));
        // The count is held to the cells the picture has: 40 tiles claimed for 8 x 4 cells become
        // 32. Without a claimed count, the whole grid is used.
        const int count = tileset.tileCount > 0 ? std::min(tileset.tileCount, columns * rows) : columns * rows;
        sets[i] = {textures_->Get(path, columns * cell, rows * cell), columns, count};
        // Modulation stays on a cached texture, and layers sharing a tileset can differ in
        // opacity, so both are set whenever a layer is prepared.
        if (sets[i].texture) SDL_SetTextureColorMod(sets[i].texture->texture, 255, 255, 255);
        if (sets[i].texture) SDL_SetTextureAlphaMod(sets[i].texture->texture, Channel(layer.opacity));
    }
    return sets;
}

bool RenderSystem::TileLayerDrawable(const TileLayer& layer) {
    if (layer.width <= 0 || layer.height <= 0 || layer.tilesets.empty() || layer.opacity <= 0) return false;
    // The product is taken in size_t, so a large layer does not overflow int. This check is what
    // lets the loops index gids without a test of their own.
    if (layer.gids.size() < static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height)) {
        WarnOnce("tiles:" + layer.layerName, "tile layer '" + layer.layerName + "' holds fewer cells than " +
                                                 std::to_string(layer.width) + " x " + std::to_string(layer.height));
        return false;
    }
    return true;
}

void RenderSystem::DrawTiles(const TileLayer& layer) {
    if (!TileLayerDrawable(layer)) return;
    const float ts = layer.tileSize > 0 ? layer.tileSize : 1.0f;
    const int cell = std::max(1, View::Round(ts * view_.pixelsPerUnit));

    std::vector<TileSetTexture>& sets = TileSets(layer, cell);
    if (sets.empty()) return;

    // Limits the loops to cells in view. The origin is the layer's top left corner and rows count
    // downwards: with origin.y = 10, Top() = 4.5 and tiles of 1, the first row is 5. For a layer
    // wholly outside, the first index exceeds the last and nothing is drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor((view_.Left() - layer.origin.x) / ts)));
    const int x1 = std::min(layer.width - 1, static_cast<int>(std::floor((view_.Right() - layer.origin.x) / ts)));
    const int y0 = std::max(0, static_cast<int>(std::floor((layer.origin.y - view_.Top()) / ts)));
    const int y1 = std::min(layer.height - 1, static_cast<int>(std::floor((layer.origin.y - view_.Bottom()) / ts)));
    const bool fullyOpaqueLayer = layer.opacity >= 1;
    SDL_Renderer* r = renderer();
    for (int cy = y0; cy <= y1; ++cy) {
        // Both edges are rounded from the grid lines, not added up from cell, so neighbouring
        // tiles share an edge with no gap or overlap between them; a tile may differ from cell by
        // a pixel.
        const int top = view_.ScreenY(layer.origin.y - cy * ts);
        const int bottom = view_.ScreenY(layer.origin.y - (cy + 1) * ts);
        for (int cx = x0; cx <= x1; ++cx) {
            const uint32_t raw = layer.gids[static_cast<size_t>(cy) * static_cast<size_t>(layer.width) + static_cast<size_t>(cx)];
            const uint32_t gid = raw & TileLayer::kGidMask;
            if (gid == 0) continue;
            const int set = TilesetOf(layer, gid);
            if (set < 0 || !sets[static_cast<size_t>(set)].texture) continue;
            TileSetTexture& st = sets[static_cast<size_t>(set)];
            const int local = static_cast<int>(gid - layer.tilesets[static_cast<size_t>(set)].firstGid);
            // A gid beyond the tileset's tiles has no cell in the picture.
            if (local >= st.count) continue;
            const SDL_Rect src{(local % st.columns) * cell, (local / st.columns) * cell, cell, cell};
            const int left = view_.ScreenX(layer.origin.x + cx * ts);
            const SDL_Rect dst{left, top, view_.ScreenX(layer.origin.x + (cx + 1) * ts) - left, bottom - top};
            const bool solid = fullyOpaqueLayer && textures_->CellOpaque(*st.texture, local, st.columns, cell, cell);
            SDL_SetTextureBlendMode(st.texture->texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // The bits outside the mask are the flips; without them the plain copy will do.
            if ((raw & ~TileLayer::kGidMask) == 0) {
                SDL_RenderCopy(r, st.texture->texture, &src, &dst);
            } else {
                const TileOrientation o = Orient(raw & TileLayer::kFlipHorizontal, raw & TileLayer::kFlipVertical,
                                                 raw & TileLayer::kFlipDiagonal);
                SDL_RenderCopyEx(r, st.texture->texture, &src, &dst, o.angle, nullptr, o.flip);
            }
            ++stats_.tiles;
        }
    }
}

// Depends just on the layer and view_, so the cover pass and the drawing get the same place within
// a frame. On false the outputs must not be used.
bool RenderSystem::PlaceParallax(const ParallaxLayer& layer, CachedTexture*& texture, int& x, int& y, int& w, int& h) {
    if (layer.sprite.empty() || layer.color.a <= 0 || layer.scale <= 0) return false;
    const SpriteSheet* sheet = nullptr;
    try {
        sheet = &SpriteLibrary::Global().Get(layer.sprite.name);
    } catch (const LoadError& e) {
        // A sheet that fails to load costs this background alone; the rest of the frame is still
        // drawn.
        WarnOnce("parallax:" + layer.sprite.name, std::string("ParallaxLayer: ") + e.what());
        return false;
    }
    // The height is a share of the view and the width follows the sheet's shape: a 1600 x 800
    // sheet at scale 1 in a view 720 high becomes 1440 x 720.
    h = std::max(1, View::Round(view_.height * layer.scale));
    w = std::max(1, View::Round(static_cast<float>(h) * (sheet->frameWidth * sheet->columns) /
                                static_cast<float>(sheet->frameHeight * sheet->rows)));
    // The texture may start below the picture's first row; firstRow says where, and DrawParallax
    // subtracts it.
    texture = textures_->Get(sheet->imagePath, w, h, TextureCache::Rows::Visible);
    if (!texture) return false;
    // How far the picture has scrolled: the camera's distance from the layer's object, times the factor.
    const float scrolled = (view_.cameraX - View::Round(layer.transform().position().x * view_.pixelsPerUnit)) * layer.Factor();
    // Brings x into the range above -w up to 0, so copies laid from x rightwards cover the view.
    // With w = 1440, a scroll of 2500 gives -1060, and a scroll of -100 gives 100, then -1340.
    x = -static_cast<int>(std::lround(std::fmod(static_cast<double>(scrolled), static_cast<double>(w))));
    if (x > 0) x -= w;
    // The picture stands on the view's bottom edge, raised by offsetY as a share of the view's
    // height: 0.1 of 720 lifts it by 72 rows.
    y = view_.height - h - View::Round(layer.offsetY * view_.height);
    return true;
}

bool RenderSystem::FirstItemCoversView() {
    if (items_.empty() || items_.front().kind != Item::Kind::Parallax) return false;
    const auto& layer = *static_cast<const ParallaxLayer*>(items_.front().component);
    // A translucent layer lets the fill show through, even if its picture is opaque.
    if (layer.color.a < 1) return false;
    CachedTexture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!PlaceParallax(layer, texture, x, y, w, h)) return false;
    // Opaque from top to bottom and tall enough; across, the picture repeats over the whole width.
    return texture->opaque && y <= 0 && y + h >= view_.height;
}

void RenderSystem::AddParallaxCover(const ParallaxLayer& layer, std::vector<int>& cover) {
    if (layer.color.a < 1) return;
    CachedTexture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    // opaqueFrom is the picture row where the solid band begins; at h or beyond there is no band.
    if (!PlaceParallax(layer, texture, x, y, w, h) || texture->opaqueFrom >= h) return;
    // Repeated side by side, its solid band hides the whole width; it joins what hides the rows below it.
    const int top = std::max(0, y + texture->opaqueFrom), bottom = y + h;
    // A column holds one number, the row from which everything down is hidden, so a band counts
    // only if it meets that part. With 600 hidden, a band from 400 to 650 lowers the number to
    // 400; one from 400 to 500 would leave a gap and is passed over.
    for (int& from : cover)
        if (bottom >= from) from = std::min(from, top);
}

void RenderSystem::AddTileCover(const TileLayer& layer, std::vector<int>& cover) {
    // Cells of a translucent layer hide nothing, whatever their pictures hold.
    if (layer.opacity < 1 || !TileLayerDrawable(layer)) return;
    const float ts = layer.tileSize > 0 ? layer.tileSize : 1.0f;
    const int cell = std::max(1, View::Round(ts * view_.pixelsPerUnit));
    std::vector<TileSetTexture>& sets = TileSets(layer, cell);
    // These must stay the same cells and rounded edges as in DrawTiles, or a background would be
    // cut off where no tile is painted.
    const int x0 = std::max(0, static_cast<int>(std::floor((view_.Left() - layer.origin.x) / ts)));
    const int x1 = std::min(layer.width - 1, static_cast<int>(std::floor((view_.Right() - layer.origin.x) / ts)));
    const int y0 = std::max(0, static_cast<int>(std::floor((layer.origin.y - view_.Top()) / ts)));
    const int y1 = std::min(layer.height - 1, static_cast<int>(std::floor((layer.origin.y - view_.Bottom()) / ts)));
    const int width = static_cast<int>(cover.size());
    for (int cx = x0; cx <= x1; ++cx) {
        const int left = std::max(0, view_.ScreenX(layer.origin.x + cx * ts));
        const int right = std::min(width, view_.ScreenX(layer.origin.x + (cx + 1) * ts));
        // Also keeps the range for max_element from being empty.
        if (right <= left) continue;
        // A column of solid cells from the lowest one in view upwards hides what was drawn there before, when
        // it reaches down to the rows already hidden.
        const int reach = *std::max_element(cover.begin() + left, cover.begin() + right);
        // Below the lowest cell in view there would be an unhidden strip, so the column cannot
        // join.
        if (view_.ScreenY(layer.origin.y - (y1 + 1) * ts) < reach) continue;
        int top = reach;
        // Going up, the first empty, unknown or partly transparent cell ends the run. Flip bits
        // can be dropped, as an opaque cell stays opaque when turned. Three solid cells of 48
        // above row 720 give a top of 576; if the first one fails, top stays at reach and nothing
        // changes.
        for (int cy = y1; cy >= y0; --cy) {
            const uint32_t gid = layer.gids[static_cast<size_t>(cy) * static_cast<size_t>(layer.width) + static_cast<size_t>(cx)] &
                                 TileLayer::kGidMask;
            const int set = TilesetOf(layer, gid);
            if (set < 0 || !sets[static_cast<size_t>(set)].texture) break;
            TileSetTexture& st = sets[static_cast<size_t>(set)];
            const int local = static_cast<int>(gid - layer.tilesets[static_cast<size_t>(set)].firstGid);
            if (local >= st.count || !textures_->CellOpaque(*st.texture, local, st.columns, cell, cell)) break;
            top = view_.ScreenY(layer.origin.y - cy * ts);
        }
        for (int x = left; x < right; ++x) cover[x] = std::min(cover[x], std::max(0, top));
    }
}

void RenderSystem::FindCovers() {
    // Walking back from the last thing drawn: what hides each column of the view from which row down. Each
    // background is drawn only above what its nearer layers and the solid ground will paint over.
    cover_.assign(static_cast<size_t>(std::max(0, view_.width)), view_.height);
    size_t kept = 0;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->kind == Item::Kind::Tiles) {
            AddTileCover(*static_cast<const TileLayer*>(it->component), cover_);
        } else if (it->kind == Item::Kind::Parallax) {
            // The vectors are kept from frame to frame and grow only when more backgrounds appear
            // than before.
            if (kept == parallaxCovers_.size()) parallaxCovers_.emplace_back();
            // Copied before the layer adds its own band, as it must be cut by nearer things and
            // not by itself.
            parallaxCovers_[kept] = cover_;
            it->cover = static_cast<int>(kept++);
            AddParallaxCover(*static_cast<const ParallaxLayer*>(it->component), cover_);
        }
    }
}

void RenderSystem::DrawParallax(const ParallaxLayer& layer, const std::vector<int>* cover) {
    CachedTexture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!PlaceParallax(layer, texture, x, y, w, h)) return;
    const bool tinted = layer.color != Color::White();
    SetTint(texture->texture, layer.color);
    // Only the rows that hold something are drawn, and the solid band below the skyline without blending:
    // backgrounds cover the whole view, so this is most of a software frame.
    const int solidFrom = tinted ? h : std::max(texture->visibleTop, std::min(texture->opaqueFrom, h));
    // Rows of the picture, from top up to but not including bottom.
    struct Band {
        int top, bottom;
        SDL_BlendMode blend;
    };
    // With 720 rows, visibleTop 200 and opaqueFrom 500, rows 200 to 500 are blended and 500 to 720
    // copied. A tinted layer has solidFrom at h, which leaves the second band empty.
    const Band bands[2] = {{texture->visibleTop, std::min(solidFrom, texture->visibleBottom), SDL_BLENDMODE_BLEND},
                           {solidFrom, h, SDL_BLENDMODE_NONE}};
    // Across the view in spans, each drawn down to the row from which it is hidden. Neighbouring columns share
    // a span (drawn down to the lowest of them) while that paints few hidden pixels, to keep the copies few.
    constexpr int kWasteAllowed = 2048;
    const int width = view_.width;
    int spanStart = 0;
    while (spanStart < width) {
        int limit = cover ? (*cover)[static_cast<size_t>(spanStart)] : view_.height;
        int spanEnd = spanStart + 1;
        long waste = 0;
        while (cover && spanEnd < width) {
            const int next = (*cover)[static_cast<size_t>(spanEnd)];
            const int wider = std::max(limit, next);
            // Counts the hidden pixels the wider span would paint. For 10 columns down to row 400,
            // a next column at 420 adds 20 * 10 = 200; one at 380 adds its own 20.
            const long more = waste + static_cast<long>(wider - limit) * (spanEnd - spanStart) + (wider - next);
            if (more > kWasteAllowed) break;
            waste = more;
            limit = wider;
            ++spanEnd;
        }
        if (!cover) spanEnd = width;
        for (const Band& band : bands) {
            // The limit is a row of the view; taking off y turns it into a row of the picture.
            const int bottom = std::min(band.bottom, limit - y);
            if (bottom <= band.top) continue;
            SDL_SetTextureBlendMode(texture->texture, band.blend);
            // Lays the picture side by side and cuts each copy to the span: with w = 1440 and x =
            // -1060, the second copy starts at 380.
            for (int left = x; left < spanEnd; left += w) {
                const int from = std::max(left, spanStart), to = std::min(left + w, spanEnd);
                if (to <= from) continue;
                const SDL_Rect src{from - left, band.top - texture->firstRow, to - from, bottom - band.top};
                const SDL_Rect dst{from, y + band.top, to - from, bottom - band.top};
                SDL_RenderCopy(renderer(), texture->texture, &src, &dst);
                stats_.backgroundPixels += static_cast<long>(dst.w) * dst.h;
            }
        }
        spanStart = spanEnd;
    }
    ++stats_.backgrounds;
}

}  // namespace engine
