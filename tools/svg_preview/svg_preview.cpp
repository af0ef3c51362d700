// svg_preview: rasterises game SVG art exactly as the game does (SDL2_image, which uses nanosvg),
// so sprites are reviewed as the player will see them.
//
//   svg_preview IN.svg OUT.png [WIDTH [HEIGHT]] [--backdrop RRGGBB] [--grid CELL_W CELL_H]
//               [--check-gaps CELL_W CELL_H GAP]
//       Rasterise one SVG. WIDTH alone keeps the aspect ratio; no size keeps the SVG's own size.
//       --backdrop flattens onto a colour; --grid draws cell borders (cell size in SVG units).
//       --check-gaps takes a copy of a sprite sheet laid out with empty gaps of GAP units around its
//       cells (build.py --gapped) and lists the frames whose art reaches into a gap, which would
//       bleed into the neighbouring frame of the real sheet; the exit status is 3 when any does.
//
//   svg_preview --scene OUT.png WIDTH HEIGHT PPU [--backdrop RRGGBB] [--bg FILE.svg]...
//               [--sprite SHEET.json FRAME X Y]... [--row SHEET.json FRAME X0 X1 Y]...
//       Compose a game-like view: backgrounds fill the height and tile sideways; sprites are
//       drawn from sheet sidecars with their pivot at world (X, Y), in units from the bottom-left,
//       at PPU pixels per unit. FRAME is a frame index or a name from the sheet's "tiles" table.
//       --row repeats a frame at every whole unit from X0 to X1 (inclusive).
//
// Build by hand:
//   g++ -std=c++20 tools/svg_preview/svg_preview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/svg_preview

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

SurfacePtr rasterise(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) throw Failure(path + ": cannot open: " + SDL_GetError());
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (raw == nullptr) throw Failure(path + ": not a readable SVG: " + IMG_GetError());
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (converted == nullptr) throw Failure(path + ": cannot convert surface: " + SDL_GetError());
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return SurfacePtr(converted, SDL_FreeSurface);
}

SurfacePtr blank(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) throw Failure(std::string("cannot create surface: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return SurfacePtr(s, SDL_FreeSurface);
}

Uint32 parseColour(const SDL_Surface* target, const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw Failure("--backdrop wants RRGGBB, got '" + hex + "'");
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return SDL_MapRGBA(target->format, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, 0xff);
}

// Reads the size written in the SVG's own viewBox, so the preview can keep proportions.
std::pair<double, double> viewBoxSize(const std::string& path) {
    SurfacePtr probe = rasterise(path, 0, 0);
    return {static_cast<double>(probe->w), static_cast<double>(probe->h)};
}

void drawGrid(SDL_Surface* target, double cellW, double cellH, double scale) {
    const Uint32 colour = SDL_MapRGBA(target->format, 255, 0, 255, 255);
    for (double x = 0; x < target->w; x += cellW * scale) {
        SDL_Rect r{static_cast<int>(std::lround(x)), 0, 1, target->h};
        SDL_FillRect(target, &r, colour);
    }
    for (double y = 0; y < target->h; y += cellH * scale) {
        SDL_Rect r{0, static_cast<int>(std::lround(y)), target->w, 1};
        SDL_FillRect(target, &r, colour);
    }
}

// For a sheet laid out with empty gaps of `gap` units around its cells: lists the cells whose art
// reaches into a gap, which in the real, gap-less sheet would bleed into a neighbouring frame.
std::vector<std::string> artInGaps(SDL_Surface* art, double scale, double cellW, double cellH, double gap) {
    std::vector<std::string> found;
    std::vector<bool> reported;
    const int columns = static_cast<int>(std::lround((art->w / scale - gap) / (cellW + gap)));
    const int rows = static_cast<int>(std::lround((art->h / scale - gap) / (cellH + gap)));
    SDL_LockSurface(art);
    for (int y = 0; y < art->h; ++y) {
        for (int x = 0; x < art->w; ++x) {
            const Uint32 pixel = static_cast<const Uint32*>(art->pixels)[y * (art->pitch / 4) + x];
            if (((pixel >> 24) & 0xff) <= 24) continue;  // ARGB8888; faint anti-aliasing is fine
            const double u = (x + 0.5) / scale, v = (y + 0.5) / scale;
            const double pu = std::fmod(u, cellW + gap), pv = std::fmod(v, cellH + gap);
            if (pu >= gap && pv >= gap) continue;  // inside a cell
            // the nearest cell is the one this stray art belongs to
            const int col = std::clamp(static_cast<int>(std::floor((u - gap / 2) / (cellW + gap))), 0, columns - 1);
            const int row = std::clamp(static_cast<int>(std::floor((v - gap / 2) / (cellH + gap))), 0, rows - 1);
            const int cell = row * columns + col;
            if (cell >= static_cast<int>(reported.size())) reported.resize(cell + 1, false);
            if (reported[cell]) continue;
            reported[cell] = true;
            found.push_back("frame " + std::to_string(cell) + " has art outside its cell near (" +
                            std::to_string(static_cast<int>(u - gap - col * (cellW + gap))) + ", " +
                            std::to_string(static_cast<int>(v - gap - row * (cellH + gap))) + ")");
        }
    }
    SDL_UnlockSurface(art);
    return found;
}

double number(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') throw Failure(what + ": not a number: '" + text + "'");
    return v;
}

void save(SDL_Surface* surface, const std::string& out) {
    if (IMG_SavePNG(surface, out.c_str()) != 0) throw Failure(out + ": cannot write PNG: " + IMG_GetError());
}

int renderOne(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string backdrop;
    double gridW = 0, gridH = 0, checkW = 0, checkH = 0, checkGap = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--backdrop" && i + 1 < args.size()) {
            backdrop = args[++i];
        } else if (args[i] == "--grid" && i + 2 < args.size()) {
            gridW = number(args[++i], "--grid width");
            gridH = number(args[++i], "--grid height");
        } else if (args[i] == "--check-gaps" && i + 3 < args.size()) {
            checkW = number(args[++i], "--check-gaps width");
            checkH = number(args[++i], "--check-gaps height");
            checkGap = number(args[++i], "--check-gaps gap");
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2 || positional.size() > 4) throw Failure("usage: svg_preview IN.svg OUT.png [W [H]]");
    const std::string& in = positional[0];
    const auto [svgW, svgH] = viewBoxSize(in);
    int width = positional.size() > 2 ? static_cast<int>(number(positional[2], "width")) : static_cast<int>(svgW);
    int height = positional.size() > 3 ? static_cast<int>(number(positional[3], "height"))
                                       : static_cast<int>(std::lround(width * svgH / svgW));
    SurfacePtr art = rasterise(in, width, height);
    SurfacePtr canvas = blank(art->w, art->h);
    if (!backdrop.empty()) SDL_FillRect(canvas.get(), nullptr, parseColour(canvas.get(), backdrop));
    SDL_BlitSurface(art.get(), nullptr, canvas.get(), nullptr);
    if (gridW > 0 && gridH > 0) drawGrid(canvas.get(), gridW, gridH, art->w / svgW);
    save(canvas.get(), positional[1]);
    std::printf("%s -> %s (%dx%d)\n", in.c_str(), positional[1].c_str(), art->w, art->h);
    if (checkW > 0 && checkH > 0 && checkGap > 0) {
        const auto stray = artInGaps(art.get(), art->w / svgW, checkW, checkH, checkGap);
        for (const std::string& s : stray) std::printf("%s: %s\n", in.c_str(), s.c_str());
        if (!stray.empty()) return 3;
    }
    return 0;
}

// A sprite sheet read from its sidecar, rasterised once at the scene's pixels per unit.
struct Sheet {
    nlohmann::json meta;
    SurfacePtr pixels{nullptr, SDL_FreeSurface};
    double scale = 1;  // output pixels per SVG unit
};

Sheet loadSheet(const std::string& jsonPath, double ppu) {
    std::ifstream file(jsonPath);
    if (!file) throw Failure(jsonPath + ": cannot open");
    Sheet sheet;
    try {
        sheet.meta = nlohmann::json::parse(file);
    } catch (const nlohmann::json::exception& e) {
        throw Failure(jsonPath + ": " + e.what());
    }
    const auto& m = sheet.meta;
    if (!m.is_object() || !m.contains("image") || !m["image"].is_string())
        throw Failure(jsonPath + ": \"image\" must name the sheet's SVG");
    for (const char* key : {"frameWidth", "frameHeight", "columns", "pixelsPerUnit"})
        if (!m.contains(key) || !m[key].is_number() || m[key].get<double>() <= 0)
            throw Failure(jsonPath + ": \"" + key + "\" must be a positive number");
    if (!m.contains("pivot") || !m["pivot"].is_array() || m["pivot"].size() != 2 || !m["pivot"][0].is_number() ||
        !m["pivot"][1].is_number())
        throw Failure(jsonPath + ": \"pivot\" must be two numbers");
    const auto svgPath = std::filesystem::path(jsonPath).parent_path() / sheet.meta["image"].get<std::string>();
    const auto [svgW, svgH] = viewBoxSize(svgPath.string());
    sheet.scale = ppu / sheet.meta["pixelsPerUnit"].get<double>();
    sheet.pixels = rasterise(svgPath.string(), static_cast<int>(std::lround(svgW * sheet.scale)),
                             static_cast<int>(std::lround(svgH * sheet.scale)));
    return sheet;
}

int frameIndex(const Sheet& sheet, const std::string& frame, const std::string& where) {
    int index = -1;
    if (!frame.empty() && frame.find_first_not_of("0123456789") == std::string::npos) {
        index = std::stoi(frame);
    } else if (sheet.meta.contains("tiles") && sheet.meta["tiles"].is_object() && sheet.meta["tiles"].contains(frame) &&
               sheet.meta["tiles"][frame].is_number_integer()) {
        index = sheet.meta["tiles"][frame].get<int>();
    } else {
        throw Failure(where + ": no frame named '" + frame + "'");
    }
    const double cellW = sheet.meta["frameWidth"].get<double>() * sheet.scale;
    const double cellH = sheet.meta["frameHeight"].get<double>() * sheet.scale;
    const int cells = sheet.meta["columns"].get<int>() * static_cast<int>(std::lround(sheet.pixels->h / cellH));
    if (index < 0 || index >= cells || cellW <= 0)
        throw Failure(where + ": frame " + frame + " is outside the sheet's " + std::to_string(cells) + " cells");
    return index;
}

void drawFrame(SDL_Surface* target, const Sheet& sheet, int frame, double worldX, double worldY, double ppu) {
    const double fw = sheet.meta["frameWidth"].get<double>() * sheet.scale;
    const double fh = sheet.meta["frameHeight"].get<double>() * sheet.scale;
    const int columns = sheet.meta["columns"].get<int>();
    SDL_Rect src{static_cast<int>(std::lround((frame % columns) * fw)),
                 static_cast<int>(std::lround((frame / columns) * fh)), static_cast<int>(std::lround(fw)),
                 static_cast<int>(std::lround(fh))};
    const double px = sheet.meta["pivot"][0].get<double>();
    const double py = sheet.meta["pivot"][1].get<double>();
    const double screenX = worldX * ppu - px * fw;
    const double screenY = target->h - worldY * ppu - (1.0 - py) * fh;
    SDL_Rect dst{static_cast<int>(std::lround(screenX)), static_cast<int>(std::lround(screenY)), src.w, src.h};
    SDL_BlitSurface(sheet.pixels.get(), &src, target, &dst);
}

int renderScene(const std::vector<std::string>& args) {
    if (args.size() < 4) throw Failure("usage: svg_preview --scene OUT.png WIDTH HEIGHT PPU [layers...]");
    const std::string out = args[0];
    const int width = static_cast<int>(number(args[1], "scene width"));
    const int height = static_cast<int>(number(args[2], "scene height"));
    const double ppu = number(args[3], "scene pixels per unit");
    SurfacePtr canvas = blank(width, height);
    std::map<std::string, Sheet> sheets;
    auto sheetFor = [&](const std::string& path) -> Sheet& {
        auto it = sheets.find(path);
        if (it == sheets.end()) it = sheets.emplace(path, loadSheet(path, ppu)).first;
        return it->second;
    };
    for (size_t i = 4; i < args.size(); ++i) {
        const std::string& opt = args[i];
        auto need = [&](size_t n) {
            if (i + n >= args.size()) throw Failure(opt + " needs " + std::to_string(n) + " values");
        };
        if (opt == "--backdrop") {
            need(1);
            SDL_FillRect(canvas.get(), nullptr, parseColour(canvas.get(), args[++i]));
        } else if (opt == "--bg") {
            need(1);
            const std::string& path = args[++i];
            const auto [svgW, svgH] = viewBoxSize(path);
            const int w = static_cast<int>(std::lround(svgW * height / svgH));
            SurfacePtr bg = rasterise(path, w, height);
            for (int x = 0; x < width; x += bg->w) {
                SDL_Rect dst{x, 0, bg->w, bg->h};
                SDL_BlitSurface(bg.get(), nullptr, canvas.get(), &dst);
            }
        } else if (opt == "--sprite") {
            need(4);
            Sheet& sheet = sheetFor(args[i + 1]);
            drawFrame(canvas.get(), sheet, frameIndex(sheet, args[i + 2], args[i + 1]),
                      number(args[i + 3], "sprite x"), number(args[i + 4], "sprite y"), ppu);
            i += 4;
        } else if (opt == "--row") {
            need(5);
            Sheet& sheet = sheetFor(args[i + 1]);
            const int frame = frameIndex(sheet, args[i + 2], args[i + 1]);
            const double x0 = number(args[i + 3], "row x0"), x1 = number(args[i + 4], "row x1");
            const double y = number(args[i + 5], "row y");
            for (double x = x0; x <= x1 + 1e-9; x += 1) drawFrame(canvas.get(), sheet, frame, x, y, ppu);
            i += 5;
        } else {
            throw Failure("unknown scene option '" + opt + "'");
        }
    }
    save(canvas.get(), out);
    std::printf("scene -> %s (%dx%d)\n", out.c_str(), width, height);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: svg_preview IN.svg OUT.png [W [H]] | svg_preview --scene OUT.png W H PPU ...\n");
        return 2;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        status = args[0] == "--scene" ? renderScene({args.begin() + 1, args.end()}) : renderOne(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svg_preview: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
