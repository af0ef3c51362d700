/*
 * Fits an aspect into an output and turns a camera into the whole-pixel scale and offset that
 * View's conversions use.
 */
#include "engine/render/View.h"

#include <algorithm>

namespace engine {

SDL_Rect Letterbox(int outputWidth, int outputHeight, float aspect) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    int w = outputWidth;
    int h = static_cast<int>(std::lround(w / aspect));
    // 1280 x 720 at 4:3 first gives h 960, too tall, so h becomes 720 and w 960.
    if (h > outputHeight) {
        h = outputHeight;
        w = std::min(outputWidth, static_cast<int>(std::lround(h * aspect)));
    }
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

View View::Make(int width, int height, Vec2 cameraPosition, float orthographicSize) {
    View v;
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    const float size = orthographicSize > 0.01f ? orthographicSize : 0.01f;
    // At least 1, as ToWorld divides by it; height 720 and size 5 give 72.
    v.pixelsPerUnit = std::max(1, Round(v.height / (2 * size)));
    v.cameraX = Round(cameraPosition.x * v.pixelsPerUnit);
    v.cameraY = Round(cameraPosition.y * v.pixelsPerUnit);
    return v;
}

}  // namespace engine
