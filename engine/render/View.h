#pragma once
// Where world units land on the screen. The scale is a whole number of pixels per world unit, chosen so the
// view shows the camera's height to within one pixel per unit: tiles then meet exactly and sprites of the
// sheets' resolution are copied pixel for pixel.
#include <SDL_rect.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// The largest rectangle of the given aspect centred in the output (bars above and below, or at the sides).
SDL_Rect Letterbox(int outputWidth, int outputHeight, float aspect);

struct View {
    int width = 1280;          // viewport pixels
    int height = 720;
    int pixelsPerUnit = 64;
    int cameraX = 0;           // the camera's position in whole pixels
    int cameraY = 0;

    static View Make(int width, int height, Vec2 cameraPosition, float orthographicSize);
    static int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

    // Viewport pixel of a world position (y down on the screen).
    int ScreenX(float worldX) const { return Round(worldX * pixelsPerUnit) - cameraX + width / 2; }
    int ScreenY(float worldY) const { return height / 2 - (Round(worldY * pixelsPerUnit) - cameraY); }
    Vec2 ToWorld(float screenX, float screenY) const {
        return {(screenX - width / 2 + cameraX) / static_cast<float>(pixelsPerUnit),
                (height / 2 - screenY + cameraY) / static_cast<float>(pixelsPerUnit)};
    }
    // The world rectangle the view shows.
    float Left() const { return ToWorld(0, 0).x; }
    float Right() const { return ToWorld(static_cast<float>(width), 0).x; }
    float Top() const { return ToWorld(0, 0).y; }
    float Bottom() const { return ToWorld(0, static_cast<float>(height)).y; }
};

}  // namespace engine
