/*
 * Turns the override folder, or failing that the per-user folder from SDL, into an existing
 * directory, logging a reason and giving nullopt when that fails.
 */
#include "engine/store/DataFolder.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::optional<fs::path> EnsureFolder(const fs::path& folder, const char* origin) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second test catches a plain file that already holds the name.
    if (ec || !fs::is_directory(folder)) {
        Log::Error(std::string("data folder: cannot create ") + origin + " " + folder.string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
        return std::nullopt;
    }
    const fs::path absolute = fs::absolute(folder, ec);
    // The folder exists by now, so if no absolute path can be formed the path is returned as
    // given.
    return ec ? folder : absolute;
}
}  // namespace

std::optional<fs::path> DataFolder::Resolve(const fs::path& overrideDir) {
    if (!overrideDir.empty()) return EnsureFolder(overrideDir, "--data-dir");

    // SDL creates the folder itself; it needs no SDL_Init.
    char* pref = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!pref) {
        Log::Error(std::string("data folder: the system gave none (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    // Copies the text, since the buffer is freed on the next line.
    const fs::path folder(pref);
    SDL_free(pref);
    return EnsureFolder(folder, "user data folder");
}

}  // namespace engine
