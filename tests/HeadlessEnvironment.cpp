// Every test runs headless: SDL without a window or sound card, OpenAL Soft on its null driver.
// Variables already set win, so a run can still ask for another driver.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
}  // namespace
