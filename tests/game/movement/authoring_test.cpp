// Moving things placed in Tiled: lines as waypoints, stops and control points, lists by item, and the data a
// level is refused for, named by object.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/level/TiledLevelLoader.h"
#include "game/enemies/StoneActivator.h"
#include "game/level/BezierFollow.h"
#include "game/movement/ElevatorController.h"
#include "game/movement/ElevatorLever.h"
#include "game/movement/PlatformController.h"
#include "game/movement/leverlever.h"
#include "tests/support/PhysicsScene.h"

using json = nlohmann::json;
using engine::Vec3;

namespace {

// Turns small Tiled maps written in JSON into level loads and hands back the loader's complaint.
// The record builders are public and static because the case table calls them at namespace scope,
// outside any test object.
class Authoring : public testsupport::PhysicsScene {
protected:
    // A map of one object layer holding `objects` (Tiled's object records), checked as the game loads it.
    std::string ErrorOf(const json& objects) {
        // The smallest map these tests need: 20 by 10 tiles of 64 pixels, no tilesets and a single
        // object layer. Nothing but the given objects can then be the cause of a refusal.
        const json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 20}, {"height", 10},
                          {"tilewidth", 64}, {"tileheight", 64}, {"infinite", false}, {"tilesets", json::array()},
                          {"layers", json::array({{{"id", 1}, {"name", "Objects"}, {"type", "objectgroup"},
                                                    {"x", 0}, {"y", 0}, {"visible", true}, {"opacity", 1},
                                                    {"objects", objects}}})}};
        const std::filesystem::path dir =
            std::filesystem::path(testing::TempDir()) /
            (std::string("authoring_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name contains a slash, as in
        // "NameTheObjectAndWhatIsMissing/RouteOfThreePoints", so this may have to create two
        // levels of folders. Each case gets its own.
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "map.tmj").string();
        // The unnamed stream closes at the end of this statement, so the whole map is on disk
        // before the loader opens it.
        std::ofstream(path) << map.dump();
        // Only a LoadError becomes text to compare; another kind of exception leaves this method
        // and fails the test. A map that loads gives an empty string, which contains none of the
        // expected messages.
        try {
            engine::LoadTiledLevel(*world, path, true);
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }
public:
    // The position is in pixels: 64 and 320 lie one tile across and five tiles down. The `type`
    // names the component that the object is to become.
    static json Point(int id, const std::string& type, const std::string& name, json properties = json::array()) {
        return {{"id", id}, {"name", name}, {"type", type}, {"x", 64}, {"y", 320}, {"width", 0}, {"height", 0},
                {"rotation", 0}, {"visible", true}, {"point", true}, {"properties", properties}};
    }
    // Reuses the point record and swaps its "point" mark for a polyline. The points zigzag
    // relative to the object's position: three of them are (0, 0), (64, -64) and (128, 0).
    static json Line(int id, const std::string& type, const std::string& name, int points) {
        json line = Point(id, type, name);
        line.erase("point");
        line["polyline"] = json::array();
        for (int i = 0; i < points; ++i) line["polyline"].push_back({{"x", 64 * i}, {"y", -64 * (i % 2)}});
        return line;
    }
    // A Tiled property that refers to another object of the map by its id.
    static json Ref(const std::string& name, int id) { return {{"name", name}, {"type", "object"}, {"value", id}}; }
};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The message need only be a part of the full error.
struct RefusalCase {
    const char* name;
    json objects;
    const char* message;
};

class Refusals : public Authoring, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, NameTheObjectAndWhatIsMissing) {
    engine::Log::SetEcho(false);
    const std::string error = ErrorOf(GetParam().objects);
    engine::Log::SetEcho(true);
    // Searches within the error, so text that the loader puts before or after the message does not
    // matter. The whole error is printed on failure.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each case leaves out or spoils one thing. The object blamed is the one that cannot work: a
// waypoint line with one point is reported on the ferry that uses it, with id 2, while a route of
// three points is reported on itself. The list with a gap fills only `routes[1]`, so item 0 is the
// missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"PlatformWithoutWaypoints",
                    json::array({Authoring::Point(1, "PlatformController", "Ferry")}),
                    "object 'Ferry' (id 1): component 'PlatformController': no waypoints"},
        RefusalCase{"WaypointLineOfOnePoint",
                    json::array({Authoring::Line(1, "Waypoints", "Short Line", 1),
                                 Authoring::Point(2, "PlatformController", "Ferry",
                                                  json::array({Authoring::Ref("waypoints", 1)}))}),
                    "'Ferry' (id 2): component 'PlatformController': the waypoint line 'Short Line' has 1 point(s)"},
        RefusalCase{"RouteOfThreePoints", json::array({Authoring::Line(1, "Route", "Bent", 3)}),
                    "'Bent' (id 1): component 'Route': a route needs four control points"},
        RefusalCase{"FollowerWithoutRoutes", json::array({Authoring::Point(1, "BezierFollow", "Wisp")}),
                    "'Wisp' (id 1): component 'BezierFollow': no routes"},
        RefusalCase{"ListWithAGap",
                    json::array({Authoring::Line(1, "Route", "Loop", 4),
                                 Authoring::Point(2, "BezierFollow", "Wisp",
                                                  json::array({Authoring::Ref("routes[1]", 1)}))}),
                    "'Wisp' (id 2): property 'routes[...]': item [0] is missing"},
        RefusalCase{"ElevatorWithoutLever",
                    json::array({Authoring::Line(1, "Waypoints", "Stops", 2),
                                 Authoring::Point(2, "ElevatorController", "Lift",
                                                  json::array({Authoring::Ref("waypoints", 1)}))}),
                    "'Lift' (id 2): component 'ElevatorController': no 'lever'"},
        RefusalCase{"ActivatorWithoutStone", json::array({Authoring::Point(1, "StoneActivator", "Trap Door")}),
                    "'Trap Door' (id 1): component 'StoneActivator': no 'obj'"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Authoring, TheTestLevelHoldsOneOfEachMovingThingLinkedUp) {
    world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    // The loader is registered before the load below, because the test level is a Tiled map.
    engine::RegisterTiledLoader(world->scenes());
    engine::Log::SetEcho(false);
    world->scenes().LoadNow(world->scenes().Resolve("test"));
    engine::Log::SetEcho(true);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    // One frame lets the moving things start before their waypoints and stops are read.
    world->Step(1.0f / 60);

    auto* ferry = world->Find("Ferry")->GetComponent<game::PlatformController>();
    ASSERT_NE(ferry, nullptr);
    const engine::GameObject* line = ferry->waypoints.get();
    ASSERT_NE(line, nullptr);
    // Stops the test unless there are two waypoints, as both are indexed below.
    ASSERT_EQ(ferry->GlobalWaypoints().size(), 2u);
    EXPECT_NEAR(Vec3::Distance(ferry->GlobalWaypoints()[1], line->transform.children()[1]->position()), 0, 1e-4)
        << "the line's points are where it goes";
    // The ends of the line are 8 world units apart, so this also catches a wrong scale from pixels
    // to units, which the comparison with the line's own points would miss.
    EXPECT_NEAR(Vec3::Distance(ferry->GlobalWaypoints()[1], ferry->GlobalWaypoints()[0]), 8, 1e-4);

    auto* elevator = world->Find("Elevator")->GetComponent<game::ElevatorController>();
    ASSERT_NE(elevator, nullptr);
    EXPECT_NEAR(elevator->TopStop().y - elevator->BottomStop().y, 7.56f, 1e-3) << "stops from its line";
    // The lever is an object of its own that the elevator refers to, and it lists further levers
    // in turn. Each link is asserted before the next one is followed.
    ASSERT_TRUE(elevator->lever);
    ASSERT_EQ(elevator->lever->levers.size(), 1u) << "the upper lever, listed by item";
    EXPECT_EQ(elevator->lever->levers[0]->gameObject()->name, "Upper Elevator Lever");

    auto* wisp = world->Find("Wisp")->GetComponent<game::BezierFollow>();
    ASSERT_NE(wisp, nullptr);
    ASSERT_EQ(wisp->routes.size(), 2u);
    // Order matters in a list filled item by item: the way back has to be the second route.
    EXPECT_EQ(wisp->routes[1]->name, "Wisp Route Back");
    for (const char* name : {"Lift", "Breaking Platform 1", "Box", "Heart Box", "Chest", "Crusher", "Stone Activator"})
        EXPECT_NE(world->Find(name), nullptr) << name;
    engine::GameObject* stone = nullptr;
    // The stone is switched off, so it is searched for among all the world's objects, inactive
    // ones included.
    for (engine::GameObject* o : world->AllObjects())
        if (o->name == "Rolling Stone") stone = o;
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->activeSelf()) << "the stone waits switched off";
}

}  // namespace
