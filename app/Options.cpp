/*
 * Turns the command line into a filled RunOptions, or into an exit status that tells the caller to
 * stop. CLI11 writes the values straight into the caller's struct while it parses; the size passes
 * through ParseSize during that parse, and the frame count is held as text and checked afterwards.
 * An option that isn't given leaves its field as it was, so the struct's defaults stand. When a
 * status comes back, the struct may be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

#include "BuildVersion.h"

#include <charconv>

namespace app {

// The numbers go into locals first, so width and height keep their old values whenever the result
// is false.
bool ParseSize(const std::string& text, int& width, int& height) {
    constexpr int kSmallest = 16, kLargest = 16384;
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(begin, begin + x, w);
    const auto second = std::from_chars(begin + x + 1, end, h);
    // Both numbers must use up their whole side of the x: "1280x720" splits at index 4 and passes,
    // "1280x720p" stops before the p, and "x720" has no digits on the left. A number too big for
    // an int fails through ec.
    if (first.ec != std::errc() || first.ptr != begin + x || second.ec != std::errc() || second.ptr != end) return false;
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return false;
    width = w;
    height = h;
    return true;
}

std::optional<int> ParseOptions(int argc, char** argv, RunOptions& o) {
    CLI::App cli{"Orbkeeper (platformer): a side-scrolling action platformer"};
    cli.add_flag("--headless", o.headless, "run without window or sound at a fixed frame time of 1/60 s");
    cli.add_option("--scene", o.scene, "start in this scene: a name from the build list, an index, or a file path");
    std::string framesText;
    // Zero values are accepted here, so a bare --frames gets past the parser with empty text and
    // is refused below with its own message.
    CLI::Option* frames = cli.add_option("--frames", framesText, "stop after this many frames (1 or more)")->expected(0, 1);
    cli.add_option("--seed", o.seed, "seed of every random draw");
    cli.add_option("--data-dir", o.dataDir, "where the store, the analytics file and the log go");
    cli.add_option("--baked-art", o.bakedArt,
                   "read the art rasterised at build time from this folder (\"none\": rasterise it); by default "
                   "the art-cache folder beside the executable or in the game's data");
    cli.add_option("--replay", o.replay, "feed recorded input instead of the devices");
    cli.add_option("--record", o.record, "write the input of this run as a replay");
    cli.add_option("--trace", o.trace, "write a JSON line a frame with the traced objects");
    cli.add_option("--trace-tag", o.traceTags, "trace the objects with this tag too (repeatable)");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame drawn");
    cli.add_option("--renderer", o.renderer,
                   "draw with this SDL renderer (software, opengl, opengles2, ...); by default the game chooses");
    cli.add_option_function<std::string>(
           "--size",
           [&o](const std::string& text) {
               if (!ParseSize(text, o.width, o.height))
                   throw CLI::ValidationError("--size", "'" + text + "' is not WIDTHxHEIGHT (each 16 to 16384), e.g. 2400x1080");
           },
           "the window's size, and the picture's in a headless run, as WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--set", o.sets, "write KEY=VALUE (an integer or a float) into the store first (repeatable)");
    cli.add_flag("--verbose", o.verbose, "show information lines on stderr too (they always go to the log file)");
    cli.set_version_flag("--version", std::string(PLATFORMER_NAME) + " " + PLATFORMER_VERSION,
                         "print the game's name and version");
    // Help and version requests derive from ParseError, so their handlers must come first; after
    // the general one they would end with 2 instead of 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (frames->count() > 0) {
        // A whole number of 1 or more, and nothing else (no sign, no fraction, nothing after it).
        int value = 0;
        const char* begin = framesText.data();
        const char* end = begin + framesText.size();
        const auto [stop, error] = std::from_chars(begin, end, value);
        // "60" passes; "60.5" stops at the point, "-3" parses but is below 1, and a number past
        // the int range sets error.
        if (framesText.empty() || error != std::errc() || stop != end || value < 1) {
            std::fprintf(stderr, "platformer: --frames needs a whole number of 1 or more%s\n",
                         framesText.empty() ? "" : (", not '" + framesText + "'").c_str());
            return 2;
        }
        o.frames = value;
    }
    return std::nullopt;
}

}  // namespace app
