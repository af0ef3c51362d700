// The game's executable: a window by default, or a headless run (see --help).
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures pass through large buffers (an SVG's rasterised pixels, their copy in the texture): keep every
    // block above 128 KiB in its own mapping, handed back to the system when freed. By default the C library
    // raises that bound after the first large free, and the next pictures' buffers then stay in the heap as
    // resident memory long after they are gone (some 3 MiB of a level's peak).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    app::RunOptions options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    SDL_SetMainReady();
    const int status = app::RunGame(options);
    SDL_Quit();
    return status;
}
