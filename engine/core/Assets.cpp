#include "engine/core/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string FindRoot() {
    if (const char* env = std::getenv("PLATFORMER_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        if (std::filesystem::exists(beside + "/scenes.json")) return beside;
    }
#ifdef PLATFORMER_SOURCE_DIR
    return std::string(PLATFORMER_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}
std::string& RootStorage() {
    static std::string root = FindRoot();
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootStorage(); }
void Assets::SetRoot(std::string root) { RootStorage() = std::move(root); }
std::string Assets::Path(const std::string& relative) { return Root() + "/" + relative; }

bool Assets::IsSafeRelative(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
    std::filesystem::path p(relative);
    for (const auto& part : p) {
        const std::string s = part.string();
        if (s == ".." || s.empty()) return false;
    }
    return relative.find('\\') == std::string::npos && relative.find(':') == std::string::npos;
}

}  // namespace engine
