/*
 * Adds the render components to the global type registry, each under the name it is looked up by.
 */
#include "engine/core/Reflection.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    auto& registry = TypeRegistry::Global();
    // One name stands for the whole set: once SpriteRenderer is registered, a further call returns
    // without adding anything twice.
    if (registry.Find("SpriteRenderer")) return;
    registry.Add<Camera>("Camera");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<ParallaxLayer>("ParallaxLayer");
    registry.Add<FollowCamera>("FollowCamera");
    registry.Add<CameraNoise>("CameraNoise");
    registry.Add<TextRenderer>("TextRenderer");
}

}  // namespace engine
