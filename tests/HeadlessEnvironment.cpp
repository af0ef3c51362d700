// Every test runs headless: SDL without a window or sound card, OpenAL Soft on its null driver.
// Variables already set win, so a run can still ask for another driver.
// The tests read the source tree's assets (the test program is not beside a data folder).
#include <cstdlib>

#include "support/SourceDir.h"

namespace {
const bool kHeadless = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::setenv("PLATFORMER_ASSETS", (testing_support::SourceDir() + "/assets").c_str(), 0);
    return true;
}();
}  // namespace
