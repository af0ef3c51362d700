#pragma once
// Where the tests find the game's files (assets, replays) and the game itself: the source tree and build they
// come from, unless PLATFORMER_TEST_SOURCE_DIR names another checkout and PLATFORMER_TEST_BINARY another game,
// so a level can be checked with a build made elsewhere.
#include <cstdlib>
#include <string>

namespace testing_support {
inline std::string SourceDir() {
    const char* other = std::getenv("PLATFORMER_TEST_SOURCE_DIR");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(PLATFORMER_SOURCE_DIR);
}

inline std::string GameBinary() {
    const char* other = std::getenv("PLATFORMER_TEST_BINARY");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(PLATFORMER_BINARY);
}
}  // namespace testing_support
