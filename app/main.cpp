// The game's executable: a window by default, or a headless run (see --help).
#include <SDL.h>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    SDL_SetMainReady();
    const int status = app::RunGame(options);
    SDL_Quit();
    return status;
}
