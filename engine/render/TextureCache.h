#pragma once
// Images turned into textures of one renderer at the pixel sizes the view needs. SVG art is rasterised at the
// exact size (IMG_LoadSizedSVG_RW), so sprites are drawn without scaling; other images are stretched once.
// Textures not used for a while (after a resize changed the sizes) are freed.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
    // Rows worth drawing: [visibleTop, visibleBottom) hold something; from opaqueFrom down every row is opaque.
    int visibleTop = 0, visibleBottom = 0, opaqueFrom = 0;
    // The texture's first row is this row of the picture: a texture asked for without its empty rows (a
    // background's sky above its skyline) starts at visibleTop and holds only the rows that hold something.
    int firstRow = 0;
    int lastUsed = 0;
    // Opacity of each cell of a grid (tiles, frames), worked out once for the grid asked for.
    int gridColumns = 0, gridCellWidth = 0, gridCellHeight = 0;
    std::vector<uint8_t> opaqueCells;
    // One bit a pixel, set where it is fully opaque (empty when the whole picture is).
    std::vector<uint32_t> opaquePixels;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image at exactly width x height pixels; null when it cannot be read (logged once per image).
    // Without its empty rows, the texture holds only the rows from visibleTop to visibleBottom (see firstRow)
    // and answers no opacity question about cells.
    enum class Rows { All, Visible };
    CachedTexture* Get(const std::string& path, int width, int height, Rows rows = Rows::All);
    // Whether one cell of a grid laid over the texture is fully opaque.
    bool CellOpaque(CachedTexture& texture, int cell, int columns, int cellWidth, int cellHeight);
    // The image's own size in pixels (its SVG size), read from its header; false when it cannot be read.
    bool NaturalSize(const std::string& path, int& width, int& height);

    void EndFrame();  // counts frames and frees textures unused for two seconds of frames
    size_t size() const { return textures_.size(); }
    void Clear();

private:
    SDL_Surface* Rasterise(const std::string& path, int width, int height);
    SDL_Texture* MakeTexture(SDL_Surface* surface, bool opaque, int firstRow, int rows);
    // A file's bytes, read afresh: a picture is rasterised once, so they are not kept (a resize reads again).
    static bool Bytes(const std::string& path, std::vector<char>& bytes);

    SDL_Renderer* renderer_;
    int frame_ = 0;
    std::map<std::tuple<std::string, int, int, Rows>, CachedTexture> textures_;
    std::map<std::string, std::pair<int, int>, std::less<>> naturalSizes_;
    std::map<std::string, bool, std::less<>> failed_;
};

}  // namespace engine
