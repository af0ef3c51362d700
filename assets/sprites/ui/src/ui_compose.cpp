// ui_compose: lays interface images out on a canvas the way the UI canvas draws them, for review.
// Each SVG is rasterised with SDL2_image (nanosvg, as in the game); 9-slice images keep their
// corners at natural size (times the output scale) and stretch only their middle bands.
//
//   ui_compose LAYOUT.json OUT.png
//
// LAYOUT.json: {"width": W, "height": H, "scale": S, "backdrop": "RRGGBB", "base": "scene.png",
//               "font": "font.ttf", "items": [...]}, in reference-canvas px; the PNG is W*S by H*S.
// Items, drawn in order:
//   {"image": "a.svg", "x", "y", "w", "h", "slice": [l, t, r, b], "zoom": k, "alpha": 0..1,
//    "frame": [index, columns, frameW, frameH]}          slice, zoom and frame are optional;
//    zoom draws a 9-slice image's corners at k times their natural size
//   {"text": "3/7", "x", "y", "size", "colour": "RRGGBB", "outline": px, "align": "left|centre|right"}
//   {"rect": [x, y, w, h], "colour": "RRGGBB", "alpha": 0..1}
//
// Build: g++ -std=c++20 ui_compose.cpp $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf) -o ui_compose

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Carries a message that names the file or item at fault. It unwinds to the handler in main, which
// prints it and sets status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes ownership of s, and turns a null from the SDL call that made it into a Failure with SDL's
// reason. The result is in ARGB8888 whatever the source was, so the rest of the code handles one
// pixel format.
SurfacePtr own(SDL_Surface* s, const std::string& what) {
    if (s == nullptr) throw Failure(what + ": " + SDL_GetError());
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source is freed before the conversion is checked, so it doesn't leak when the conversion
    // fails.
    SDL_FreeSurface(s);
    if (converted == nullptr) throw Failure(what + ": cannot convert: " + SDL_GetError());
    // Later blits then mix by the pixels' alpha instead of overwriting what is already on the
    // canvas.
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return SurfacePtr(converted, SDL_FreeSurface);
}

// A width and height of 0 give the SVG's natural size. The loader doesn't close the stream, so it
// is closed here whether or not the load worked.
SurfacePtr rasterise(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) throw Failure(path + ": cannot open");
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return own(raw, path + ": not a readable SVG");
}

// The result is packed for the format of s, so use it on surfaces of that format. "ff8000" gives
// red 255, green 128, blue 0.
Uint32 colour(const SDL_Surface* s, const std::string& hex, Uint8 alpha = 255) {
    // The digits are checked first because stoul alone would let through a sign, leading spaces or
    // trailing text.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw Failure("colour wants RRGGBB, got '" + hex + "'");
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return SDL_MapRGBA(s->format, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, alpha);
}

SDL_Rect box(double x, double y, double w, double h) {
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    return {x0, y0, static_cast<int>(std::lround(x + w)) - x0, static_cast<int>(std::lround(y + h)) - y0};
}

// The rectangles are taken by value because SDL writes the clipped result back into the target
// one. Empty pieces, such as the left column of a slice with no left inset, are skipped.
void blit(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.w == to.w && from.h == to.h)
        SDL_BlitSurface(src, &from, dst, &to);
    else
        SDL_BlitScaled(src, &from, dst, &to);
}

// Nine pieces: corners as drawn, edges stretched along their side, the middle both ways. When the
// target is smaller than the two insets together, the insets shrink in proportion.
void drawSliced(SDL_Surface* art, double l, double t, double r, double b, SDL_Surface* dst, SDL_Rect to) {
    // A target 30 wide with insets of 20 and 20 gives fx 0.75, so both corners are drawn 15 wide
    // and the middle is empty. The floor of 1.0 avoids dividing by zero when there are no insets.
    const double fx = std::min(1.0, to.w / std::max(1.0, l + r)), fy = std::min(1.0, to.h / std::max(1.0, t + b));
    const double dl = l * fx, dr = r * fx, dt = t * fy, db = b * fy;
    // The source cuts use the full insets and the target cuts the shrunken ones, so a squeezed
    // corner is scaled down whole instead of being cropped.
    const double sx[4] = {0, l, art->w - r, static_cast<double>(art->w)};
    const double sy[4] = {0, t, art->h - b, static_cast<double>(art->h)};
    const double dx[4] = {0, dl, to.w - dr, static_cast<double>(to.w)};
    const double dy[4] = {0, dt, to.h - db, static_cast<double>(to.h)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            blit(art, box(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]), dst,
                 box(to.x + dx[i], to.y + dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]));
}

std::pair<int, int> naturalSize(const std::string& path) {
    SurfacePtr probe = rasterise(path, 0, 0);
    return {probe->w, probe->h};
}

// A key that is present but doesn't hold a number throws; the fallback covers just a missing key.
double num(const nlohmann::json& item, const char* key, double fallback) {
    return item.contains(key) ? item[key].get<double>() : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_compose LAYOUT.json OUT.png\n");
        return 2;
    }
    // No SDL subsystem is started: surfaces in memory are enough here, so no display is needed.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "ui_compose: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    // Failures set the status instead of returning, so the fonts and surfaces inside the try block
    // are released before TTF_Quit and SDL_Quit run.
    int status = 0;
    try {
        std::ifstream file(argv[1]);
        if (!file) throw Failure(std::string(argv[1]) + ": cannot open");
        nlohmann::json layout;
        try {
            layout = nlohmann::json::parse(file);
        } catch (const nlohmann::json::exception& e) {
            throw Failure(std::string(argv[1]) + ": " + e.what());
        }
        const double s = num(layout, "scale", 1.0);
        const int W = static_cast<int>(std::lround(layout.at("width").get<double>() * s));
        const int H = static_cast<int>(std::lround(layout.at("height").get<double>() * s));
        SurfacePtr canvas = own(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888), "canvas");
        // Starts fully transparent, so without a backdrop the areas that nothing covers stay
        // transparent in the PNG.
        SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
        if (layout.contains("backdrop"))
            SDL_FillRect(canvas.get(), nullptr, colour(canvas.get(), layout["backdrop"].get<std::string>()));
        // The base is stretched to the whole canvas, whatever its own proportions, and blended
        // over the backdrop.
        if (layout.contains("base")) {
            const std::string base = layout["base"].get<std::string>();
            SurfacePtr picture = own(IMG_Load(base.c_str()), base + ": cannot load");
            SDL_Rect all{0, 0, W, H};
            blit(picture.get(), {0, 0, picture->w, picture->h}, canvas.get(), all);
        }
        // Keyed by size in output pixels, since the same layout size always scales to the same
        // one.
        std::map<int, FontPtr> fonts;
        const std::string fontPath = layout.value("font", std::string());
        int index = 0;
        for (const auto& item : layout.at("items")) {
            // Items are counted from 0 in messages, as in the JSON array.
            const std::string where = std::string(argv[1]) + ": item " + std::to_string(index++);
            // The kind of an item is decided by the first key found: rect, then text, and
            // otherwise image, whose absence is an error.
            if (item.contains("rect")) {
                const auto& r = item["rect"];
                SDL_Rect to = box(r[0].get<double>() * s, r[1].get<double>() * s, r[2].get<double>() * s,
                                  r[3].get<double>() * s);
                // FillRect overwrites pixels, so the colour goes onto a surface of its own and is
                // then blended in. The minimum of 1 keeps a line thinner than a pixel visible.
                SurfacePtr fill = own(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, to.w), std::max(1, to.h), 32,
                                                                     SDL_PIXELFORMAT_ARGB8888), where);
                const auto a = static_cast<Uint8>(std::lround(255 * num(item, "alpha", 1.0)));
                SDL_FillRect(fill.get(), nullptr, colour(fill.get(), item.at("colour").get<std::string>(), a));
                SDL_BlitSurface(fill.get(), nullptr, canvas.get(), &to);
            } else if (item.contains("text")) {
                // The scale is applied before the font is opened, so glyphs are rendered at output
                // size: 40 at scale 2 opens the font at 80.
                const int size = static_cast<int>(std::lround(num(item, "size", 40) * s));
                if (fontPath.empty()) throw Failure(where + ": text needs \"font\" in the layout");
                auto& font = fonts.try_emplace(size, FontPtr(TTF_OpenFont(fontPath.c_str(), size), TTF_CloseFont))
                                 .first->second;
                if (!font) throw Failure(fontPath + ": cannot open font: " + TTF_GetError());
                const std::string text = item["text"].get<std::string>();
                const unsigned long v = std::stoul(item.value("colour", std::string("ffffff")), nullptr, 16);
                const SDL_Color fg{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255}, ink{0x1c, 0x14, 0x26, 255};
                const int outline = static_cast<int>(std::lround(num(item, "outline", 0) * s));
                SurfacePtr face = own(TTF_RenderUTF8_Blended(font.get(), text.c_str(), fg), where + ": text");
                SurfacePtr rim(nullptr, SDL_FreeSurface);
                if (outline > 0) {
                    // The outline setting belongs to the font, which later items of this size
                    // share, so it must go back to 0 or their faces would be drawn outlined too.
                    TTF_SetFontOutline(font.get(), outline);
                    rim = own(TTF_RenderUTF8_Blended(font.get(), text.c_str(), ink), where + ": text outline");
                    TTF_SetFontOutline(font.get(), 0);
                }
                // With an outline, the text is aligned by its outer size, rim included.
                const int w = rim ? rim->w : face->w, h = rim ? rim->h : face->h;
                const std::string align = item.value("align", std::string("left"));
                double x = num(item, "x", 0) * s, y = num(item, "y", 0) * s - h / 2.0;  // y is the text's middle
                // With x at 100 and a width of 60, centre starts at 70 and right at 40; other
                // values keep x as the left edge.
                if (align == "centre") x -= w / 2.0;
                if (align == "right") x -= w;
                if (rim) {
                    SDL_Rect to = box(x, y, rim->w, rim->h);
                    SDL_BlitSurface(rim.get(), nullptr, canvas.get(), &to);
                }
                // The rim's picture reaches outline pixels further out on the left and top, so the
                // face is moved in by that much to sit centred on it. It is drawn second so that
                // it covers the rim's inside.
                SDL_Rect to = box(x + outline, y + outline, face->w, face->h);
                SDL_BlitSurface(face.get(), nullptr, canvas.get(), &to);
            } else {
                const std::string path = item.at("image").get<std::string>();
                const auto [nw, nh] = naturalSize(path);
                // Without "w" or "h" the image takes its natural size in layout pixels, which is
                // then scaled like any other.
                const double w = num(item, "w", nw), h = num(item, "h", nh);
                SDL_Rect to = box(num(item, "x", 0) * s, num(item, "y", 0) * s, w * s, h * s);
                SurfacePtr art(nullptr, SDL_FreeSurface);
                SDL_Rect from{};
                const double zoom = num(item, "zoom", 1.0) * s;  // how big the corners are drawn
                if (item.contains("slice")) {
                    // Rasterised at the size its corners are drawn at, so they are copied without
                    // scaling unless the target is too small. A 64 px image with insets of 16,
                    // zoom 1 and scale 2 becomes 128 px with insets of 32.
                    art = rasterise(path, static_cast<int>(std::lround(nw * zoom)),
                                    static_cast<int>(std::lround(nh * zoom)));
                } else if (item.contains("frame")) {
                    const auto& f = item["frame"];
                    const int frame = f[0].get<int>(), columns = f[1].get<int>();
                    const double fw = f[2].get<double>(), fh = f[3].get<double>();
                    // The whole sheet is scaled so that one frame is as wide as the target. Frame
                    // 5 of 4 columns at 32x32, drawn 64 wide, gives k 2 and column 1, row 1, so
                    // the cut starts at (64, 64) and is 64x64.
                    const double k = to.w / fw;
                    art = rasterise(path, static_cast<int>(std::lround(nw * k)), static_cast<int>(std::lround(nh * k)));
                    from = box((frame % columns) * fw * k, (frame / columns) * fh * k, fw * k, fh * k);
                } else {
                    art = rasterise(path, to.w, to.h);
                    // Uses the size the picture came back at, so if that differs from the box,
                    // blit scales it to fit.
                    from = {0, 0, art->w, art->h};
                }
                // Multiplies the picture's own alpha, and has to be set before the draws below,
                // including the nine of a sliced image.
                SDL_SetSurfaceAlphaMod(art.get(), static_cast<Uint8>(std::lround(255 * num(item, "alpha", 1.0))));
                if (item.contains("slice")) {
                    const auto& sl = item["slice"];
                    drawSliced(art.get(), sl[0].get<double>() * zoom, sl[1].get<double>() * zoom,
                               sl[2].get<double>() * zoom, sl[3].get<double>() * zoom, canvas.get(), to);
                } else {
                    blit(art.get(), from, canvas.get(), to);
                }
            }
        }
        // Written after the last item, so a failure in the layout leaves an existing output file
        // untouched.
        if (IMG_SavePNG(canvas.get(), argv[2]) != 0) throw Failure(std::string(argv[2]) + ": " + IMG_GetError());
        std::printf("%s -> %s (%dx%d)\n", argv[1], argv[2], W, H);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui_compose: %s\n", e.what());
        status = 1;
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
