#pragma once
// OpenAL reports failures through a sticky error flag; this reads and clears it after a call.
#include <string_view>

namespace engine {

// Clears any earlier error, so that the next check sees only what follows.
void ClearOpenAlError();
// True when no OpenAL error is pending; otherwise logs an error naming `what` and the OpenAL error, and clears it.
bool OpenAlSucceeded(std::string_view what);

}  // namespace engine
