/*
 * Turns image files into textures at the size they are drawn and keeps them while they are in use.
 * Get rasterises the file, measures its opacity while the pixels are still in memory, uploads
 * them, and stores the entry under path, size and row mode. EndFrame advances the counter that Get
 * stamps on entries and frees those left unused, so it belongs at the end of each frame. A pointer
 * from Get is dead once EndFrame or Clear drops its entry, and the renderer has to outlive the
 * cache, whose destructor destroys the remaining textures.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ImageSize.h"

namespace engine {

namespace {
constexpr int kUnusedFramesBeforeFree = 120;
constexpr int kStripWidth = 64;  // wide enough to keep a background's copies few

bool IsSvg(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

bool AllOpaque(SDL_Surface* s) {
    // Surfaces here are ARGB8888.
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, because a surface may pad its rows beyond four
        // bytes a pixel.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// One bit a pixel, set where the pixel is fully opaque: all that later opacity questions need, at 1/32 of
// the pixels' memory.
std::vector<uint32_t> OpaqueMask(SDL_Surface* s) {
    // Rounded up so that each row starts on a fresh word: 70 pixels take 3 words, and pixel 69 is
    // bit 5 of word 2. MaskOpaque has to use the same stride.
    const size_t stride = (static_cast<size_t>(s->w) + 31) / 32;
    std::vector<uint32_t> mask(stride * static_cast<size_t>(s->h), 0);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        uint32_t* bits = mask.data() + stride * static_cast<size_t>(y);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) == 0xFF) bits[x / 32] |= 1u << (x % 32);
    }
    return mask;
}

// The rectangle is cut off at the picture's right and bottom edges, so only the part inside is
// judged. The start must not be negative.
bool MaskOpaque(const CachedTexture& t, int x0, int y0, int w, int h) {
    const size_t stride = (static_cast<size_t>(t.width) + 31) / 32;
    for (int y = y0; y < y0 + h && y < t.height; ++y) {
        const uint32_t* bits = t.opaquePixels.data() + stride * static_cast<size_t>(y);
        for (int x = x0; x < x0 + w && x < t.width; ++x)
            if (!((bits[x / 32] >> (x % 32)) & 1u)) return false;
    }
    return true;
}
// Which rows of a picture hold anything, and from which row down it is solid (backgrounds are often empty
// above their skyline and solid below it).
void MeasureRows(SDL_Surface* s, CachedTexture& t) {
    // Rows are visited from the bottom up, so the first row holding anything sets visibleBottom
    // (exclusive) and the last one sets visibleTop. A picture of 100 rows, empty above row 40 and
    // solid from row 60, gives 40, 100 and 60. An opaqueFrom equal to the height means there is no
    // solid part.
    t.visibleTop = s->h;
    t.visibleBottom = 0;
    t.opaqueFrom = s->h;
    bool solidBelow = true;
    for (int y = s->h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        bool any = false, all = true;
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = row[x] >> 24;
            any = any || a != 0;
            all = all && a == 0xFF;
        }
        if (any) {
            t.visibleTop = y;
            if (t.visibleBottom == 0) t.visibleBottom = y + 1;
        }
        solidBelow = solidBelow && all;
        if (solidBelow) t.opaqueFrom = y;
    }
    // A blank picture still has its starting values here; they become an empty range, so that
    // bottom minus top is 0 and not negative.
    if (t.visibleTop >= t.visibleBottom) t.visibleTop = t.visibleBottom = 0;
}

// Where each upright strip of a background starts to hold something and where it turns solid: a skyline's
// peaks and valleys, so that below each strip's own skyline it is copied without blending.
void MeasureStrips(SDL_Surface* s, CachedTexture& t, int stripWidth) {
    std::vector<int> top(static_cast<size_t>(s->w), s->h), solid(static_cast<size_t>(s->w), s->h);
    std::vector<bool> solidBelow(static_cast<size_t>(s->w), true);
    for (int y = s->h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = row[x] >> 24;
            if (a != 0) top[static_cast<size_t>(x)] = y;
            // The first pixel from below that is not solid closes the column for good: solid
            // pixels above a gap do not count.
            if (solidBelow[static_cast<size_t>(x)] && a == 0xFF) solid[static_cast<size_t>(x)] = y;
            else solidBelow[static_cast<size_t>(x)] = false;
        }
    }
    t.stripWidth = stripWidth;
    // Rounded up: a picture 1000 wide has 16 strips of 64, the last covering only 40 pixels.
    const int strips = (s->w + stripWidth - 1) / stripWidth;
    t.stripTop.assign(static_cast<size_t>(strips), s->h);
    t.stripSolidFrom.assign(static_cast<size_t>(strips), 0);
    for (int x = 0; x < s->w; ++x) {
        const auto k = static_cast<size_t>(x / stripWidth);
        // A strip starts at its highest column but is solid only from its lowest one, so both
        // values hold for all its columns. Columns solid from rows 50 and 70 make a strip solid
        // from 70.
        t.stripTop[k] = std::min(t.stripTop[k], top[static_cast<size_t>(x)]);
        t.stripSolidFrom[k] = std::max(t.stripSolidFrom[k], solid[static_cast<size_t>(x)]);
    }
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    // Known natural sizes and the record of failed paths are kept, so a path already reported is
    // not logged again.
    textures_.clear();
}

bool TextureCache::Bytes(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool TextureCache::NaturalSize(const std::string& path, int& width, int& height) {
    if (auto it = naturalSizes_.find(path); it != naturalSizes_.end()) {
        width = it->second.first;
        height = it->second.second;
        return true;
    }
    std::vector<char> file;
    if (!Bytes(path, file)) return false;
    const std::vector<char>* bytes = &file;
    if (!ReadImageSize({bytes->data(), bytes->size()}, width, height)) {
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!s) return false;
        width = s->w;
        height = s->h;
        SDL_FreeSurface(s);
    }
    // Only successes are remembered: a file that could not be read is tried again, while one that
    // changes on disk keeps its first size.
    naturalSizes_[path] = {width, height};
    return true;
}

SDL_Surface* TextureCache::Rasterise(const std::string& path, int width, int height) {
    std::vector<char> file;
    const std::vector<char>* bytes = Bytes(path, file) ? &file : nullptr;
    if (!bytes) {
        // Get logs SDL_GetError(), which a failed file stream does not set; without this the
        // message would be a stale one.
        SDL_SetError("cannot open the file");
        return nullptr;
    }
    SDL_Surface* loaded = nullptr;
    if (IsSvg(path)) {
        loaded = ArtCache::LoadSizedSvg({bytes->data(), bytes->size()}, width, height);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        loaded = IMG_Load_RW(rw, 0);
        // Loading was told not to close the stream (the 0 above), so it is closed here, while the
        // bytes it reads from still exist.
        SDL_RWclose(rw);
    }
    // Swapping gives the memory back, which clear() would not. From here on `bytes` sees an empty
    // vector.
    std::vector<char>().swap(file);  // the text of a large SVG goes before its pixels are copied
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    if (argb->w == width && argb->h == height) return argb;
    // Pictures that are not vectors (or an SVG a pixel off) are stretched once, here, not at every draw.
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sized) {
        // Without this the SDL_BlitScaled fallback would blend the picture onto the blank surface
        // instead of copying its alpha.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        if (SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) SDL_BlitScaled(argb, nullptr, sized, nullptr);
    }
    SDL_FreeSurface(argb);
    return sized;
}

// Uploads `rows` rows starting at firstRow, so row 0 of the texture is row firstRow of the
// picture. A direct upload is tried first, then a converted copy, and last plain ARGB8888; null
// means that these all failed. The surface stays the caller's.
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface, bool opaque, int firstRow, int rows) {
    // An opaque picture in the output's own pixel format is copied, not converted, at every draw.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (opaque) {
        format = SDL_PIXELFORMAT_RGB888;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
            // The window's format is taken only when it is a packed one of four bytes without
            // alpha. An offscreen renderer has no window and stays with RGB888.
            if (windowFormat != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_ALPHA(windowFormat) &&
                !SDL_ISPIXELFORMAT_FOURCC(windowFormat) && SDL_BYTESPERPIXEL(windowFormat) == 4)
                format = windowFormat;
        }
    }
    auto* first = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(firstRow) * surface->pitch;
    // The rasterised ARGB8888 pixels are already those of RGB888 (which ignores the alpha byte): the texture
    // takes them as they are, with no converted copy of the picture on the way.
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        if (SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, surface->w, rows)) {
            if (SDL_UpdateTexture(texture, nullptr, first, surface->pitch) == 0) return texture;
            SDL_DestroyTexture(texture);
        }
    }
    // This wraps the existing pixels without copying them, so `surface` must stay alive until the
    // texture is made; freeing `part` leaves them alone.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(first, surface->w, rows, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return nullptr;
    SDL_Texture* texture = nullptr;
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(part, format, 0)) {
            texture = SDL_CreateTextureFromSurface(renderer_, converted);
            SDL_FreeSurface(converted);
        }
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer_, part);
    SDL_FreeSurface(part);
    return texture;
}

CachedTexture* TextureCache::Get(const std::string& path, int width, int height, Rows rows) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    // The row mode is part of the key because the two modes keep different rows of the same
    // picture.
    const auto key = std::make_tuple(path, width, height, rows);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records a failure, so a broken file is not read again at
        // every draw. It is retried only after the entry has gone unused long enough for EndFrame
        // to drop it.
        return it->second.texture ? &it->second : nullptr;
    }
    CachedTexture entry;
    entry.width = width;
    entry.height = height;
    entry.lastUsed = frame_;
    if (SDL_Surface* surface = Rasterise(path, width, height)) {
        // Everything opacity questions need is worked out now: the pixels live only in the texture.
        entry.opaque = AllOpaque(surface);
        MeasureRows(surface, entry);
        int kept = height;
        if (rows == Rows::Visible) {
            MeasureStrips(surface, entry, kStripWidth);
            // The row and strip measurements count from the top of the whole picture, so firstRow
            // has to be subtracted to find a row in the texture.
            entry.firstRow = entry.visibleTop;
            // Rows 300 to 1080 keep 780. A blank picture keeps one row, since SDL refuses a
            // texture of height 0.
            kept = std::max(1, entry.visibleBottom - entry.visibleTop);
        } else if (!entry.opaque) {
            entry.opaquePixels = OpaqueMask(surface);
        }
        entry.texture = MakeTexture(surface, entry.opaque, entry.firstRow, kept);
        SDL_FreeSurface(surface);
        if (entry.texture)
            SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // Failures are noted by path alone, so one broken image is logged once however many sizes are
    // asked for.
    if (!entry.texture && !failed_[path]) {
        failed_[path] = true;
        Log::Error("cannot draw the image '" + path + "': " + SDL_GetError());
    }
    auto& stored = textures_.emplace(key, std::move(entry)).first->second;
    return stored.texture ? &stored : nullptr;
}

bool TextureCache::CellOpaque(CachedTexture& t, int cell, int columns, int cellWidth, int cellHeight) {
    if (t.opaque) return true;
    if (t.opaquePixels.empty()) return false;  // also a texture kept without its empty rows
    // The answers are kept for one grid at a time; asking with another grid measures the whole
    // texture again.
    if (t.gridColumns != columns || t.gridCellWidth != cellWidth || t.gridCellHeight != cellHeight) {
        t.gridColumns = columns;
        t.gridCellWidth = cellWidth;
        t.gridCellHeight = cellHeight;
        t.opaqueCells.clear();
        if (!t.opaquePixels.empty() && columns > 0 && cellWidth > 0 && cellHeight > 0) {
            // Cells are numbered row by row: with 8 columns of 64x64 cells, cell 10 is column 2 of
            // row 1 and starts at (128, 64). A partial last row counts as a row.
            const int rows = (t.height + cellHeight - 1) / cellHeight;
            for (int c = 0; c < columns * rows; ++c)
                t.opaqueCells.push_back(MaskOpaque(t, (c % columns) * cellWidth, (c / columns) * cellHeight, cellWidth, cellHeight));
        }
    }
    // A cell outside the grid answers false, the cautious choice, because blending an opaque cell
    // gives the same picture as copying it.
    return cell >= 0 && cell < static_cast<int>(t.opaqueCells.size()) && t.opaqueCells[static_cast<size_t>(cell)];
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The counter has already moved on, so an entry used in the frame just ended has age 1; it
        // is freed at age 121.
        if (frame_ - it->second.lastUsed > kUnusedFramesBeforeFree) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
