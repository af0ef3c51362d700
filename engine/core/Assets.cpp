/*
 * Finds the data folder on first use and builds paths below it. The first call that needs the root
 * or the message runs the search, and the result stays in one static that Root, SetRoot and
 * NotFoundMessage share. A failed search does not throw: it leaves a fallback root and a message,
 * so a non-empty message is the sign of failure.
 */
#include "engine/core/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

struct Lookup {
    std::string root;
    std::string notFound;
};

Lookup FindRoot() {
    const char* env = std::getenv(Assets::kEnvironmentVariable);
    std::string executableFolder;
    // SDL allocates this string, hence the SDL_free, and may return null; the folder then stays
    // empty and Candidates turns to the working folder.
    if (char* base = SDL_GetBasePath()) {
        executableFolder = base;
        SDL_free(base);
    }
    const std::vector<std::string> candidates = Assets::Candidates(executableFolder, env ? env : "");
    if (auto found = Assets::Find(candidates)) return {*found, ""};
    std::string message = "cannot find the game's data (a folder holding scenes.json); looked in";
    for (const std::string& place : candidates) message += " " + place;
    message += "; set " + std::string(Assets::kEnvironmentVariable) + " to the assets folder";
    return {candidates.empty() ? std::string("assets") : candidates.front(), message};
}

Lookup& Storage() {
    static Lookup lookup = FindRoot();
    return lookup;
}

}  // namespace

std::vector<std::string> Assets::Candidates(const std::string& executableFolder, const std::string& override) {
    std::vector<std::string> places;
    if (!override.empty()) places.push_back(override);
    if (!executableFolder.empty()) {
        places.push_back(executableFolder + "assets");
        places.push_back(executableFolder + "../share/platformer");
    } else {
        // Without the executable's folder (some platforms), the working folder is the last resort.
        places.push_back("assets");
    }
    return places;
}

std::optional<std::string> Assets::Find(const std::vector<std::string>& candidates) {
    std::error_code ec;
    // Passing ec makes an unreadable place count as a miss; the overload without it would throw.
    for (const std::string& place : candidates)
        if (std::filesystem::is_regular_file(std::filesystem::path(place) / "scenes.json", ec)) return place;
    return std::nullopt;
}

const std::string& Assets::Root() { return Storage().root; }
void Assets::SetRoot(std::string root) {
    // If nothing has asked for the root yet, this first call still runs the search, and its result
    // is then replaced. The folder given is not checked for scenes.json.
    Storage().root = std::move(root);
    Storage().notFound.clear();
}
const std::string& Assets::NotFoundMessage() { return Storage().notFound; }
std::string Assets::Path(const std::string& relative) { return Root() + "/" + relative; }

bool Assets::IsSafeRelative(const std::string& relative) {
    // Looked at for every picture, sound and template a level names: a scan of the text, not a filesystem path.
    if (relative.empty() || relative.front() == '/' || relative.back() == '/') return false;
    if (relative.find_first_of("\\:") != std::string::npos) return false;
    // Compares whole parts between slashes, so "a..b" passes while "a/../b" fails at the part from
    // 2 to 4. For the last part find gives npos, which min cuts to the size; start then passes the
    // end and the loop stops.
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        if (std::string_view(relative).substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
