/*
 * Registers the layer's fields and settles its scroll factor, where a parallax of 0 or more
 * overrides the one in the sprite library.
 */
#include "engine/render/ParallaxLayer.h"

#include "engine/core/Errors.h"

namespace engine {

void ParallaxLayer::Describe(TypeBuilder<ParallaxLayer>& t) {
    t.Field("sprite", &ParallaxLayer::sprite)
        .Field("parallax", &ParallaxLayer::parallax)
        .Field("scale", &ParallaxLayer::scale)
        .Field("offsetY", &ParallaxLayer::offsetY)
        .Field("color", &ParallaxLayer::color)
        .Field("sortingLayer", &ParallaxLayer::sortingLayer)
        .Field("sortingOrder", &ParallaxLayer::sortingOrder);
}

float ParallaxLayer::Factor() const {
    if (parallax >= 0) return parallax;
    try {
        return SpriteLibrary::Global().Get(sprite.name).parallax;
    } catch (const LoadError&) {
        // A sprite that cannot be loaded leaves the layer fixed on the screen.
        return 0;
    }
}

}  // namespace engine
