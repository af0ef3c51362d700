#pragma once
// The command line of the executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    // The art rasterised when the game was built: by default found beside the executable or in the data;
    // "none" rasterises everything the data folder does not hold.
    std::optional<std::string> bakedArt;
    std::string replay;
    std::string record;
    std::string trace;
    std::vector<std::string> traceTags;
    std::string screenshot;
    std::string renderer;  // an SDL render driver name; empty or "auto": the game chooses
    int width = 1280;   // the window's size, and the offscreen picture's in a headless run (--size WxH)
    int height = 720;
    std::vector<std::string> sets;  // KEY=VALUE written into the store before the first scene
    bool verbose = false;           // information lines on stderr too, not only in the log file
};

// "WxH" (each 16..16384) into a size; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

// Parses argv; returns the exit status to stop with (0 for --help, 2 for a bad command line) or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, RunOptions& out);

}  // namespace app
