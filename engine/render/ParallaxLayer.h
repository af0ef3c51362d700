#pragma once
// A background picture that covers the view's height, repeats side by side and scrolls with the camera by a
// factor: 0 stays fixed on the screen, 1 moves with the world, 0.1 is far away.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

class ParallaxLayer : public Component {
public:
    SpriteRef sprite;              // a background description (assets/sprites/<name>.json) or an image
    float parallax = -1;           // below 0: the background's own factor
    float scale = 1;               // the picture's height in view heights
    float offsetY = 0;             // moves the picture up by this fraction of the view height
    Color color = Color::White();
    SortingLayer sortingLayer = SortingLayer::Named("Background");
    int sortingOrder = 0;          // far layers lower

    static void Describe(TypeBuilder<ParallaxLayer>& t);
    float Factor() const;
};

}  // namespace engine
