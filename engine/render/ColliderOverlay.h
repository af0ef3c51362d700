#pragma once
// The debug overlay's collider outlines: solid shapes green, triggers orange, so a level can be read before
// its art covers it.
#include <SDL.h>

namespace engine {

class World;
struct View;

void DrawColliderOutlines(const World& world, SDL_Renderer* renderer, const View& view);

}  // namespace engine
