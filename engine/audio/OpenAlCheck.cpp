/*
 * Reads OpenAL's error flag, which keeps the first error until it is read, so one check can cover
 * a run of calls.
 */
#include "engine/audio/OpenAlCheck.h"

#include <AL/al.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
const char* ErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME: return "invalid name";
        case AL_INVALID_ENUM: return "invalid enum";
        case AL_INVALID_VALUE: return "invalid value";
        case AL_INVALID_OPERATION: return "invalid operation";
        case AL_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown error";
    }
}
}  // namespace

// Drops an error left by earlier calls, so that the next check does not blame it on the wrong
// ones.
void ClearOpenAlError() { alGetError(); }

// Reading also clears the flag, so one failure is logged once.
bool OpenAlSucceeded(std::string_view what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    Log::Error("Audio: " + std::string(what) + " failed (OpenAL: " + ErrorName(error) + ")");
    return false;
}

}  // namespace engine
