/*
 * Builds a level's objects from a Tiled map or, with check set, runs the same tests while creating
 * no objects of its own. The map is read and the geometry layers are looked up first; then the
 * shared objects are built, each map layer becomes colliders, drawn tiles or template instances,
 * and the player comes last, from a start point noted on the way. The tile shape cache, the
 * collider total and that start point carry over from layer to layer, so one builder serves one
 * build. Problems are thrown as LoadError, and the world's batch is then aborted.
 */
#include "engine/level/TiledLevelLoader.h"

#include <filesystem>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/level/TileGeometry.h"
#include "engine/level/TileLayer.h"
#include "engine/level/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

namespace {

using json = nlohmann::json;
using level::Surface;
using tiled::Layer;
using tiled::Map;
using tiled::Object;

constexpr const char* kCommonTemplate = "LevelCommon";
constexpr const char* kPlayerTemplate = "Player";
// Both the class that marks the start in the map and the name of the object created there.
constexpr const char* kPlayerStart = "PlayerStart";
// Tag of the colliders that block; the two trigger surfaces are tagged with their own names
// instead.
constexpr const char* kGeometryTag = "Foreground";
// A limit for the whole map, as the count runs on from one tile layer to the next.
constexpr size_t kMaxTileColliders = 50000;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) { throw LoadError(where + ": " + problem); }

// The collision layer and tag of a surface's colliders.
struct SurfacePlacement {
    int layer;
    std::string tag;
    bool trigger;
};

class LevelBuilder {
public:
    LevelBuilder(World& world, const std::string& path, bool check)
        : world_(world), templates_(world.scenes().templates()), read_(tiled::ReadMap(path)), map_(*read_), check_(check),
          builder_(world, templates_, path, !check) {
        // Looked up before anything is built, so a missing layer fails the load even for a map
        // that has no geometry.
        ground_ = NeedLayer("Ground");
        oneWay_ = NeedLayer("OneWay");
        wallSlide_ = NeedLayer("WallSlide");
    }

    void Build() {
        AddCommonObjects();
        for (const Layer& layer : map_.layers) {
            builder_.place.file = map_.file + ": " + layer.Label();
            if (layer.kind == Layer::Kind::Tiles) AddTileLayer(layer);
            else if (layer.kind == Layer::Kind::Objects) AddObjectLayer(layer);
            else if (!check_) Log::Warning(map_.file + ": " + layer.Label() + ": image layers are not imported");
        }
        // Runs after the loop because the PlayerStart may sit in any object layer; Finish then
        // follows the last BuildObject call.
        AddPlayer();
        builder_.place.file = map_.file;
        builder_.Finish();
    }

private:
    int NeedLayer(const char* name) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) Fail(map_.file, std::string("the layer table has no layer '") + name + "' for level geometry");
        return layer;
    }

    SurfacePlacement PlacementOf(Surface s) const {
        // The default covers Solid and WallSlide. A wall-slide surface also needs a second set of
        // colliders on wallSlide_, which the callers add themselves.
        switch (s) {
            case Surface::OneWay: return {oneWay_, kGeometryTag, false};
            case Surface::DeadZone: return {Layers::kIgnoreRaycast, "DeadZone", true};
            case Surface::Damager: return {Layers::kIgnoreRaycast, "Damager", true};
            default: return {ground_, kGeometryTag, false};
        }
    }

    // "" when the template can be used, "missing" when it does not exist, else why it is refused.
    std::string TemplateProblem(const std::string& name) {
        // The name may come straight from an object's class in the map, so it is tested before a
        // path is made from it.
        if (!Assets::IsSafeRelative(name)) return "'" + name + "' cannot name a template";
        std::error_code ec;
        if (!std::filesystem::exists(templates_.PathOf(name), ec)) return "missing";
        try {
            // Called for its exceptions alone: the description is dropped, and a LoadError becomes
            // the returned text, so that the caller can add where the name was used.
            templates_.Description(name, builder_.checkedCopies());
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    }

    std::string TemplateFile(const std::string& name) const { return "templates/" + name + ".json"; }

    // Custom properties as field overrides of a template instance.
    // Tiled has no list properties: "levers[0]", "levers[1]" ... make the list field "levers".
    json Overrides(const tiled::Properties& properties, const std::string& where) const {
        json fields = json::object();
        // List items are gathered by number, so the order of the properties in the map does not
        // matter.
        std::map<std::string, std::map<int, json>> lists;
        for (const tiled::Property& p : properties) {
            const std::string here = where + ": property '" + p.name + "'";
            json value;
            if (p.type == "object") {
                const int id = p.value.get<int>();
                // Id 0 stands for no object and becomes null; other ids become references that
                // match the "id" AddTemplateObject writes.
                value = id == 0 ? json(nullptr) : json{{"ref", id}};
            } else if (p.type == "color") {
                const std::string colour = p.value.get<std::string>();
                if (colour.empty()) Fail(here, "the colour is not set");
                // Nine characters are '#' and eight digits, so "#80FF0000" becomes
                // "argb:#80FF0000", while the seven of "#FF0000" pass as they are.
                value = colour.size() == 9 ? "argb:" + colour : colour;  // Tiled writes #AARRGGBB
            } else {
                value = p.value;
            }
            std::string list;
            int index = 0;
            if (ListItem(p.name, list, index)) lists[list][index] = std::move(value);
            else fields[p.name] = std::move(value);
        }
        for (auto& [name, items] : lists) {
            const std::string here = where + ": property '" + name + "[...]'";
            if (fields.contains(name)) Fail(here, "the list is given both whole and by items");
            json list = json::array();
            for (auto& [index, value] : items) {
                // The indices arrive in rising order, so each must equal the number of items
                // already taken: with [0] and [2] given, the second step compares 2 with a size of
                // 1 and reports [1] as missing.
                if (index != static_cast<int>(list.size()))
                    Fail(here, "item [" + std::to_string(list.size()) + "] is missing (items count from [0])");
                list.push_back(std::move(value));
            }
            fields[name] = std::move(list);
        }
        return fields;
    }

    // "name[3]" → ("name", 3).
    static bool ListItem(const std::string& property, std::string& list, int& index) {
        const size_t open = property.find('[');
        // An empty name stops at the npos test, before back() could be called on it. The last test
        // asks for at least one character between the brackets: "a[]" has 2 characters from the
        // bracket on, "a[0]" has 3.
        if (open == std::string::npos || open == 0 || property.back() != ']' || property.size() - open < 3) return false;
        const std::string digits = property.substr(open + 1, property.size() - open - 2);
        // Six digits keep stoi within the range of int. A name refused here is no error, as
        // Overrides then takes it for a plain field.
        if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        list = property.substr(0, open);
        index = std::stoi(digits);
        return true;
    }

    json Position(Vec2 world) const { return json::array({world.x, world.y, 0.0f}); }

    // --- the shared objects and the player -------------------------------------------------------------

    void AddCommonObjects() {
        builder_.place.file = map_.file + ": map properties";
        const std::string problem = TemplateProblem(kCommonTemplate);
        // A missing template is allowed and ends the method before the map's properties are
        // converted; one that exists but cannot be used stops the load.
        if (problem == "missing") {
            if (!check_)
                Log::Warning(map_.file + ": there is no template " + TemplateFile(kCommonTemplate) +
                             (map_.properties.empty() ? "" : "; the map's properties are not used"));
            return;
        }
        if (!problem.empty()) Fail(map_.file, problem);
        json d = {{"template", kCommonTemplate}};
        if (!map_.properties.empty()) d["fields"] = Overrides(map_.properties, map_.file + ": map");
        builder_.BuildObject(d, nullptr);
    }

    void AddPlayer() {
        if (!start_.found) {
            if (!check_) Log::Warning(map_.file + ": the map has no PlayerStart point; the player is not created");
            return;
        }
        builder_.place.file = map_.file + ": " + start_.where;
        // Made before the template is looked for, so the marker exists even when there is no
        // player to place on it.
        if (!check_) {
            GameObject* marker = world_.CreateObject(kPlayerStart);
            marker->transform.localPosition = start_.position;
        }
        const std::string problem = TemplateProblem(kPlayerTemplate);
        if (problem == "missing") {
            if (!check_)
                Log::Warning(map_.file + ": there is no template " + TemplateFile(kPlayerTemplate) +
                             "; the player is not created");
            return;
        }
        if (!problem.empty()) Fail(map_.file + ": " + start_.where, problem);
        builder_.BuildObject({{"template", kPlayerTemplate}, {"position", Position(start_.position)}}, nullptr);
    }

    // --- tile layers ---------------------------------------------------------------------------------

    // A tile's surface and shape from its tileset, read once per tile.
    level::CellShape BaseShape(uint32_t gid) {
        // Clears the top four bits, TileLayer's three flip bits among them, so a tile and its
        // flipped forms share one cache entry: 0x80000005 and 5 both give 5.
        const uint32_t bare = gid & 0x0FFFFFFFu;
        if (auto it = shapes_.find(bare); it != shapes_.end()) return it->second;
        level::CellShape shape;
        int local = 0;
        const tiled::TilesetData* tileset = map_.TilesetOf(gid, local);
        // Without a tileset this is an empty iterator that must not be compared, which is why the
        // next test looks at tileset first.
        const auto info = tileset ? tileset->tiles.find(local) : std::map<int, tiled::TileInfo>::const_iterator{};
        if (tileset && info != tileset->tiles.end()) {
            const std::string here = tileset->file + ": tile " + std::to_string(local);
            std::string surface;
            // The property wins over the class. A class that is no surface name is ignored,
            // whereas an unknown value of the property fails below.
            if (const tiled::Property* p = tiled::Find(info->second.properties, "surface")) {
                if (p->type != "string") Fail(here, "the property 'surface' must be a string");
                surface = p->value.get<std::string>();
            } else {
                Surface s;
                if (level::ParseSurface(info->second.className, s)) surface = info->second.className;
            }
            if (!surface.empty() && surface != "None" && !level::ParseSurface(surface, shape.surface))
                Fail(here, "unknown surface '" + surface + "' (Solid, OneWay, WallSlide, DeadZone, Damager or None)");
            auto height = [&](const char* name) {
                const tiled::Property* p = tiled::Find(info->second.properties, name);
                // Without the property the edge has full height, so a tile that sets only a
                // surface is a full cell.
                if (!p) return 1.0f;
                if (p->type != "float" && p->type != "int") Fail(here, std::string("the property '") + name + "' must be a number");
                const float h = p->value.get<float>();
                if (h < 0 || h > 1) Fail(here, std::string("the property '") + name + "' must lie between 0 and 1");
                return h;
            };
            shape.heightLeft = height("heightLeft");
            shape.heightRight = height("heightRight");
            // Tested on the unflipped shape, where the solid part lies below the line and two zero
            // heights would enclose nothing.
            if (shape.surface != Surface::None && shape.heightLeft <= 0 && shape.heightRight <= 0)
                Fail(here, "a tile with a surface needs some height");
        }
        // Stored unflipped; AddTileLayer flips its own copy for each cell.
        shapes_[bare] = shape;
        return shape;
    }

    void AddTileLayer(const Layer& layer) {
        const std::string where = map_.file + ": " + layer.Label();
        bool collision = true;
        // The default order is the layer's place among the tile layers. The counter moves on even
        // when the property replaces the value, so the third tile layer defaults to 2 whatever the
        // first two set.
        int sortingOrder = tileLayerCount_++;
        for (const tiled::Property& p : layer.properties) {
            // A known name with the wrong type falls through to the error as well, so a
            // 'collision' given as a string is refused rather than ignored.
            if (p.name == "collision" && p.type == "bool") collision = p.value.get<bool>();
            else if (p.name == "sortingOrder" && p.type == "int") sortingOrder = p.value.get<int>();
            else
                Fail(where + ": property '" + p.name + "'",
                     "tile layers take only 'collision' (bool) and 'sortingOrder' (int)");
        }
        // The layer's first cell need not be the map's: startX -16 with tiles 64 pixels wide gives
        // -1024 pixels, to which the layer's offset is added.
        const Vec2 topLeft = map_.ToWorld(static_cast<double>(layer.startX) * map_.tileWidth + layer.offset.x,
                                          static_cast<double>(layer.startY) * map_.tileHeight + layer.offset.y);
        std::vector<level::CellShape> cells(layer.gids.size());
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            const uint32_t gid = layer.gids[i];
            // Cells skipped here keep the default surface None, which MergeCells passes over.
            if (gid == 0) continue;
            level::CellShape shape = BaseShape(gid);
            if (shape.surface == Surface::None) continue;
            // The diagonal flip swaps the two axes. That leaves a full cell as it is, but heights
            // at the left and right edges cannot in general describe a slope turned this way.
            if ((gid & TileLayer::kFlipDiagonal) && !shape.full())
                Fail(where + ": cell (" + std::to_string(static_cast<int>(i) % layer.width + layer.startX) + ", " +
                         std::to_string(static_cast<int>(i) / layer.width + layer.startY) + ")",
                     "a sloped tile cannot be rotated; flip it instead");
            // With both bits set, a slope from 0 to 1 that is solid below first becomes 1 to 0,
            // then 0 to 1 and solid above.
            if (gid & TileLayer::kFlipHorizontal) shape = shape.FlippedHorizontally();
            if (gid & TileLayer::kFlipVertical) shape = shape.FlippedVertically();
            cells[i] = shape;
        }
        // Merged, a level's cells make a few hundred colliders; a layer that cannot merge (a checkerboard of a
        // million cells) is refused here rather than choking the physics.
        const std::vector<level::SurfaceGeometry> geometry =
            collision ? level::MergeCells(cells, layer.width, layer.height, topLeft) : std::vector<level::SurfaceGeometry>{};
        for (const level::SurfaceGeometry& g : geometry) colliderCount_ += g.boxes.size() + g.polygons.size();
        // Tested before this layer creates anything, and in check mode too.
        if (colliderCount_ > kMaxTileColliders)
            Fail(where, "the tile layers make more than " + std::to_string(kMaxTileColliders) +
                            " colliders; merge the cells into larger runs");
        if (check_) return;

        GameObject* root = world_.CreateObject(layer.name);
        // A hidden layer is not drawn, but its colliders are still made below.
        if (layer.visible) {
            auto* tiles = root->AddComponent<TileLayer>();
            tiles->layerName = layer.name;
            tiles->width = layer.width;
            tiles->height = layer.height;
            // The origin already includes the layer's start, so the gids can be copied as they are
            // and count from the layer's own first cell.
            tiles->origin = topLeft;
            tiles->tileSize = 1;
            tiles->opacity = layer.opacity;
            tiles->sortingOrder = sortingOrder;
            tiles->gids = layer.gids;
            for (const tiled::TilesetData& t : map_.tilesets) tiles->tilesets.push_back(t.sheet);
        }
        for (const level::SurfaceGeometry& g : geometry) {
            const SurfacePlacement placement = PlacementOf(g.surface);
            const std::string name = layer.name + " " + level::SurfaceName(g.surface);
            AddTileColliders(name, root, placement.layer, placement.tag, placement.trigger, g);
            // Wall-slide surfaces are solid, and also on the layer the wall-slide probe looks for.
            if (g.surface == Surface::WallSlide)
                AddTileColliders(name + " (slide)", root, wallSlide_, kGeometryTag, false, g);
        }
    }

    void AddTileColliders(const std::string& name, GameObject* parent, int layer, const std::string& tag, bool trigger,
                          const level::SurfaceGeometry& g) {
        GameObject* o = world_.CreateObject(name, parent);
        o->layer = layer;
        o->tag = tag;
        for (const level::Rect& r : g.boxes) {
            auto* box = o->AddComponent<BoxCollider2D>();
            // The shapes are in world coordinates and neither this object nor its parent is moved,
            // so a centre serves directly as the offset.
            box->offset = r.center;
            box->size = r.size;
            box->isTrigger = trigger;
        }
        for (const auto& points : g.polygons) {
            auto* polygon = o->AddComponent<PolygonCollider2D>();
            polygon->points = points;
            polygon->isTrigger = trigger;
        }
    }

    // --- object layers -------------------------------------------------------------------------------

    void AddObjectLayer(const Layer& layer) {
        const std::string where = map_.file + ": " + layer.Label();
        if (!layer.properties.empty())
            Fail(where + ": property '" + layer.properties.front().name + "'", "object layers take no properties");
        GameObject* geometryRoot = nullptr;
        for (const Object& o : layer.objects) {
            const std::string here = where + ": " + o.Label();
            Surface surface;
            // Surface names are tried before PlayerStart and templates, so a template named like a
            // surface cannot be placed by its class.
            if (o.className.empty()) {
                if (!check_) Log::Info(here + " has no class and is left out");
            } else if (level::ParseSurface(o.className, surface)) {
                // Created at the first surface shape, so a layer that holds only templates gets no
                // empty object; templates are built without a parent.
                if (!check_ && !geometryRoot) geometryRoot = world_.CreateObject(layer.name);
                AddGeometryObject(layer, o, surface, geometryRoot, here);
            } else if (o.className == kPlayerStart) {
                if (start_.found) Fail(here, "the map has a second PlayerStart (the first is " + start_.where + ")");
                if (!o.properties.empty()) Fail(here, "a PlayerStart takes no properties");
                start_ = {true, map_.ToWorld(o.x + layer.offset.x, o.y + layer.offset.y), layer.Label() + ": " + o.Label()};
            } else {
                AddTemplateObject(layer, o, here);
            }
        }
    }

    // The point a template is placed at: a point object's point, the middle of a rectangle or tile object.
    Vec2 AnchorOf(const Layer& layer, const Object& o) const {
        // Finds the middle from the object's own corner and turns it about that corner, in map
        // pixels. A 64 by 32 rectangle at (100, 50) turned by 90 degrees has dx 32 and dy 16,
        // which become -16 and 32, so the middle is (84, 82). Other shapes keep 0, 0, and their
        // rotation does not move the point.
        double dx = 0, dy = 0;
        if (o.shape == Object::Shape::Tile) {
            dx = o.width / 2, dy = -o.height / 2;  // tile objects hang from their bottom-left corner
        } else if (o.shape == Object::Shape::Rectangle || o.shape == Object::Shape::Ellipse) {
            dx = o.width / 2, dy = o.height / 2;
        }
        const double r = o.rotation * math::Deg2Rad;  // clockwise on screen, where y runs down
        const double rx = dx * std::cos(r) - dy * std::sin(r), ry = dx * std::sin(r) + dy * std::cos(r);
        return map_.ToWorld(o.x + rx + layer.offset.x, o.y + ry + layer.offset.y);
    }

    void AddTemplateObject(const Layer& layer, const Object& o, const std::string& here) {
        const std::string problem = TemplateProblem(o.className);
        // Here a missing template is an error, unlike for the shared objects and the player,
        // because the map asks for this class by name.
        if (problem == "missing")
            Fail(here, "unknown class '" + o.className + "': there is no template " + TemplateFile(o.className));
        if (!problem.empty()) Fail(here, problem);
        json d = {{"id", o.id}, {"template", o.className}, {"position", Position(AnchorOf(layer, o))}};
        if (!o.name.empty()) d["name"] = o.name;
        // The map counts clockwise degrees and the world counter-clockwise ones, so 90 becomes
        // -90.
        if (o.rotation != 0) d["rotation"] = json::array({0.0, 0.0, -o.rotation});
        if (!o.visible) d["active"] = false;
        if (!o.properties.empty()) d["fields"] = Overrides(o.properties, here);
        if (o.shape == Object::Shape::Polyline || o.shape == Object::Shape::Polygon) {
            // A template drawn as a line: the object sits at the line's origin and its points become children
            // ("Point 0", "Point 1" ...) that the template's behaviours read as waypoints or control points.
            const float sx = 1.0f / static_cast<float>(map_.tileWidth), sy = 1.0f / static_cast<float>(map_.tileHeight);
            // The points are relative to the object, so they are only scaled and turned y up
            // instead of going through ToWorld: with 64-pixel tiles, (128, 64) becomes (2, -1).
            json children = json::array();
            for (size_t i = 0; i < o.points.size(); ++i)
                children.push_back({{"name", "Point " + std::to_string(i)},
                                    {"position", json::array({o.points[i].x * sx, -o.points[i].y * sy, 0.0f})}});
            d["children"] = std::move(children);
        }
        builder_.BuildObject(d, nullptr);
    }

    void AddGeometryObject(const Layer& layer, const Object& o, Surface surface, GameObject* parent,
                           const std::string& here) {
        if (!o.properties.empty())
            Fail(here + ": property '" + o.properties.front().name + "'",
                 std::string("a ") + level::SurfaceName(surface) + " shape takes no properties");
        const SurfacePlacement placement = PlacementOf(surface);
        // Trigger surfaces need a shape that encloses an area; a polyline is just a line and is
        // accepted for blocking surfaces alone. Ellipses, points and tile objects are refused for
        // both.
        const bool area = o.shape == Object::Shape::Rectangle || o.shape == Object::Shape::Polygon;
        if (!area && !(o.shape == Object::Shape::Polyline && !placement.trigger))
            Fail(here, std::string("a ") + level::SurfaceName(surface) + " shape must be a rectangle or a polygon" +
                           (placement.trigger ? "" : " (or a polyline)"));
        if (o.shape == Object::Shape::Rectangle && (o.width <= 0 || o.height <= 0)) Fail(here, "the rectangle has no size");
        // A polygon needs three points and a polyline two; a rectangle is measured by its width
        // and height instead.
        if (o.shape != Object::Shape::Rectangle && o.points.size() < (area ? 3u : 2u))
            Fail(here, "the shape needs more points");
        if (check_) return;

        // The object sits at the shape's origin, turned as in the map; the shape is in its own units.
        const float sx = 1.0f / static_cast<float>(map_.tileWidth), sy = 1.0f / static_cast<float>(map_.tileHeight);
        // Called twice for a wall-slide shape, which needs the same outline on two collision
        // layers.
        auto make = [&](const std::string& name, int collisionLayer, const std::string& tag, bool trigger) {
            GameObject* g = world_.CreateObject(name, parent);
            g->layer = collisionLayer;
            g->tag = tag;
            g->transform.localPosition = map_.ToWorld(o.x + layer.offset.x, o.y + layer.offset.y);
            // The turn is about the object's position, the same origin the points and the box
            // offset are measured from, so the shape itself is stored unturned.
            g->transform.localEulerAngles = {0, 0, static_cast<float>(-o.rotation)};
            g->SetActive(o.visible);
            std::vector<Vec2> points;
            for (Vec2 p : o.points) points.push_back({p.x * sx, -p.y * sy});
            Collider2D* c = nullptr;
            if (o.shape == Object::Shape::Rectangle) {
                auto* box = g->AddComponent<BoxCollider2D>();
                box->size = {static_cast<float>(o.width) * sx, static_cast<float>(o.height) * sy};
                // The rectangle's origin is its top-left corner: 128 by 64 pixels on 64-pixel
                // tiles give the size (2, 1) and the offset (1, -0.5).
                box->offset = {box->size.x / 2, -box->size.y / 2};
                c = box;
            } else if (o.shape == Object::Shape::Polygon) {
                auto* polygon = g->AddComponent<PolygonCollider2D>();
                polygon->points = points;
                c = polygon;
            } else {
                auto* edge = g->AddComponent<EdgeCollider2D>();
                edge->points = points;
                c = edge;
            }
            c->isTrigger = trigger;
        };
        const std::string name = o.name.empty() ? o.className : o.name;
        make(name, placement.layer, placement.tag, placement.trigger);
        if (surface == Surface::WallSlide) make(name + " (slide)", wallSlide_, kGeometryTag, false);
    }

    // The position counts only once found is set; where lets the error about a second start name
    // the first one.
    struct Start {
        bool found = false;
        Vec2 position{};
        std::string where;
    };

    World& world_;
    TemplateLibrary& templates_;
    // Owns the map that map_ refers to, so it must stay declared before map_: members are
    // initialised in the order of their declaration.
    std::shared_ptr<const Map> read_;
    const Map& map_;
    bool check_;
    SceneBuilder builder_;
    int ground_ = 0, oneWay_ = 0, wallSlide_ = 0;
    int tileLayerCount_ = 0;
    size_t colliderCount_ = 0;  // over all tile layers
    std::map<uint32_t, level::CellShape> shapes_;
    Start start_;
};

}  // namespace

void LoadTiledLevel(World& world, const std::string& path, bool check) {
    // Constructed outside the batch: an unreadable map or a missing layer throws here, when there
    // is no batch to abort yet.
    LevelBuilder level(world, path, check);
    if (check) {
        level.Build();
        return;
    }
    world.BeginBatch();
    try {
        level.Build();
    } catch (...) {
        // Catches every exception, not just LoadError, so that none leaves the batch open; the
        // caller still receives it.
        world.AbortBatch();
        throw;
    }
    // Reached only when Build has succeeded.
    world.EndBatch();
}

void RegisterTiledLoader(SceneManager& scenes) { scenes.RegisterLoader(".tmj", LoadTiledLevel); }

}  // namespace engine
