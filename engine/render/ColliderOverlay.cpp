/*
 * Takes each enabled collider's outline from local space through its world placement and the view
 * to screen pixels, then draws it as connected lines coloured by isTrigger.
 */
#include "engine/render/ColliderOverlay.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/View.h"

namespace engine {

void DrawColliderOutlines(const World& world, SDL_Renderer* renderer, const View& view) {
    std::vector<Vec2> outline;
    std::vector<SDL_Point> points;
    for (const Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
        if (!c->enabled()) continue;
        outline.clear();
        c->LocalOutline(outline);
        // A line needs two points, so shorter outlines are skipped; this also keeps points.front()
        // below valid.
        if (outline.size() < 2) continue;
        points.clear();
        const Affine2D placement = WorldAffineOf(c->transform());  // the map the physics world uses
        for (Vec2 p : outline) {
            const Vec2 w = placement.Apply(p);
            points.push_back({view.ScreenX(w.x), view.ScreenY(w.y)});
        }
        // SDL joins only consecutive points, so a closed shape repeats its first: 4 corners become
        // 5 points and 4 edges.
        if (c->closed()) points.push_back(points.front());
        if (c->isTrigger) SDL_SetRenderDrawColor(renderer, 255, 160, 40, 230);
        else SDL_SetRenderDrawColor(renderer, 80, 255, 120, 230);
        SDL_RenderDrawLines(renderer, points.data(), static_cast<int>(points.size()));
    }
}

}  // namespace engine
