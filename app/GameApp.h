#pragma once
#include "app/Options.h"

namespace app {

// Runs the game as the options say and returns the exit status: 0, or 2 for refused input.
int RunGame(const RunOptions& options);

}  // namespace app
