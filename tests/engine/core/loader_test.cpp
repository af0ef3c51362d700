// Scene files and templates: what loads, and how refused data is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestBehaviours.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "tests/support/SourceDir.h"

using testing_support::Recorder;

namespace {

// Loads scenes and templates into a World and checks either the objects that come out or the text
// of the error that refuses them. The fixture points the shared asset root at the fixture folder
// and restores it afterwards, while files written by a test go to a temporary folder. LoadNow
// throws a LoadError on bad data, whereas Instantiate logs the fault and returns null, and a load
// requested through LoadScene is carried out, or refused with a log line, at the end of the frame.
// The last test compares the JSON reader with the library's parser.
const std::string kRoot = std::string(PLATFORMER_FIXTURES) + "/core";

class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterTestTypes();
        engine::Layers::SetDefaults();
        engine::Log::ClearCapture();
        // The root is static, so it is saved here for TearDown; left changed, it would redirect
        // asset lookups in later tests of the same process.
        previousRoot = engine::Assets::Root();
        engine::Assets::SetRoot(kRoot);
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        dir = std::filesystem::temp_directory_path() / ("loader_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the returned path can be loaded at once.
        std::ofstream(path) << text;
        return path.string();
    }
    engine::World world;
    std::string previousRoot;
    std::filesystem::path dir;
};

TEST_F(Loading, SceneBuildsObjectsFieldsReferencesAndTemplateInstances) {
    world.scenes().LoadNow({-1, "good", kRoot + "/scenes/good.json"});
    engine::GameObject* hero = world.Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_EQ(hero->layer, engine::Layers::NameToLayer("Water"));
    EXPECT_EQ(hero->transform.position(), engine::Vec3(1, 2, 0));
    auto* r = hero->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "hero");
    // Hero refers to Buddy and Buddy refers back to Hero's recorder. Whichever is built first, one
    // reference names an object that comes later, so references can only be settled once both
    // objects exist.
    EXPECT_EQ(r->other.get(), world.Find("Buddy"));
    EXPECT_EQ(r->numbers, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(world.Find("Buddy")->GetComponent<Recorder>()->peer.get(), r);

    engine::GameObject* spark = world.Find("Spark A");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetComponent<Recorder>()->hits, 7) << "instance fields override the template's";
    EXPECT_EQ(spark->GetComponent<Recorder>()->peer.get(), world.Find("Glow")->GetComponent<Recorder>())
        << "ids inside a template resolve inside it";
    EXPECT_EQ(world.Find("Glow")->transform.position(), engine::Vec3(5, 1, 0));

    EXPECT_EQ(world.Find("Hidden"), nullptr);
    // A load that succeeds but logs an error would pass the checks above, so the log is checked
    // too.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(Loading, TemplatesInstantiateAtAPositionAndRotation) {
    engine::GameObject* a = world.Instantiate({"Spark"}, {3, 4, 0}, {0, 180, 0});
    ASSERT_NE(a, nullptr);
    // A half turn about the vertical axis mirrors x for the children.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    // Turning (1, 0, 0) by 180 degrees about y gives x = cos 180 = -1. Only x is compared, since z
    // may keep a tiny rounding remainder of sin 180.
    const engine::Vec3 right = a->transform.right();
    EXPECT_FLOAT_EQ(right.x, -1.0f);
    world.Step(0.01f);
    // Nothing here destroys the first spark, so its address cannot be reused and a different
    // pointer means that a new object was built.
    EXPECT_NE(world.Instantiate({"Spark"}, {}, {}), a);
    EXPECT_EQ(world.Instantiate({"Nope"}, {}, {}), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Nope"));
}

// One input that must be refused. The label also becomes the name of the temporary file, so it has
// to be usable as one.
struct BadScene {
    std::string label;
    std::string text;
    std::string expected;  // a fragment the message must hold
};

// Each case breaks one rule and expects the message to lead to the spot. Numbers are refused at
// two stages: 1e999 is too large even for a double and fails while the text is read, whereas 1e300
// fits a double and fails only when the field needs a float.
TEST_F(Loading, RefusedDataNamesFileObjectAndField) {
    // Some integers are chosen because cutting them to 32 bits would give a plausible value:
    // 4294967297 is 2^32 + 1 and would become id 1, 4294967299 would become layer 3, and
    // 1099511627776 is 2^40 and would become 0 hits. The range check must therefore see the full
    // number before it is narrowed.
    const BadScene cases[] = {
        {"syntax", "{\"objects\": [", "not valid JSON"},
        {"shape", "{\"things\": []}", "expected {\"objects\""},
        {"behaviour", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nobody\"}]}]}",
         "object 'A': component 'Nobody': unknown behaviour"},
        {"field", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"hitz\": 1}}]}]}",
         "object 'A': component 'Recorder': field 'hitz': unknown field"},
        {"type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"hits\": \"x\"}}]}]}",
         "field 'hits': expected an integer"},
        {"dangling", "{\"objects\": [{\"id\": 1, \"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"other\": {\"ref\": 9}}}]}]}",
         "field 'other': dangling reference to object id 9"},
        {"template", "{\"objects\": [{\"template\": \"Missing\"}]}", "unknown template 'Missing'"},
        {"bad template", "{\"objects\": [{\"template\": \"BadField\"}]}",
         "the template 'BadField' is broken: " + kRoot + "/templates/BadField.json: object 'Bad': component 'Recorder': field 'hits'"},
        {"self template", "{\"objects\": [{\"template\": \"Loop\"}]}", "the template contains itself"},
        {"number too large", "{\"objects\": [{\"name\": \"A\", \"position\": [1e999, 0]}]}", "number overflow"},
        {"deep nesting", "{\"objects\": " + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than 64"},
        {"id past 32 bits", "{\"objects\": [{\"id\": 4294967297, \"name\": \"A\"}]}", "'id' must be an integer of 32 bits"},
        {"layer that wraps", "{\"objects\": [{\"name\": \"A\", \"layer\": 4294967299}]}", "unknown layer 4294967299"},
        {"float past its range", "{\"objects\": [{\"name\": \"A\", \"position\": [1e300, 0]}]}",
         "field 'position': the number 1e+300 is out of range"},
        {"integer past 32 bits",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"hits\": 1099511627776}}]}]}",
         "field 'hits': the integer 1099511627776 is out of range"},
        {"whole float past 32 bits",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"hits\": 1e10}}]}]}",
         "field 'hits': the integer 10000000000.0 is out of range"},
        {"fraction for an integer",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": {\"hits\": 2.5}}]}]}",
         "field 'hits': expected an integer, got 2.5"},
        {"long bad value shown short", "{\"objects\": [{\"name\": \"A\", \"layer\": \"" + std::string(5000, 'x') + "\"}]}",
         "unknown layer \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
        {"layer", "{\"objects\": [{\"name\": \"A\", \"layer\": \"Lava\"}]}", "object 'A': unknown layer"},
        {"key", "{\"objects\": [{\"name\": \"A\", \"positon\": [1, 2]}]}", "unknown key 'positon'"},
        {"ids", "{\"objects\": [{\"id\": 1, \"name\": \"A\"}, {\"id\": 1, \"name\": \"B\"}]}", "id 1 is used twice"},
        {"override", "{\"objects\": [{\"template\": \"Spark\", \"fields\": {\"speed\": 1}}]}", "field 'speed'"},
        {"template not a name", "{\"objects\": [{\"template\": 3}]}", "object '?': 'template' must be a template name"},
        {"name not text", "{\"objects\": [{\"id\": 5, \"name\": 3}]}", "object '?' (id 5): 'name' must be a string"},
        {"tag not text", "{\"objects\": [{\"id\": 4, \"template\": \"Spark\", \"tag\": 1}]}",
         "object 'Spark' (id 4): 'tag' must be a string"},
        {"persistent not a flag", "{\"objects\": [{\"name\": \"A\", \"persistent\": 1}]}", "object 'A': 'persistent' must be true or false"},
        {"active not a flag", "{\"objects\": [{\"name\": \"A\", \"active\": \"yes\"}]}", "object 'A': 'active' must be true or false"},
        {"components not a list", "{\"objects\": [{\"name\": \"A\", \"components\": {}}]}", "object 'A': 'components' must be a list"},
        {"children not a list", "{\"objects\": [{\"name\": \"A\", \"children\": {}}]}", "object 'A': 'children' must be a list"},
        {"fields without a template", "{\"objects\": [{\"name\": \"A\", \"fields\": {}}]}",
         "object 'A': 'fields' overrides belong to template instances"},
        {"component without a type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"fields\": {}}]}]}",
         "object 'A': a component needs a \"type\""},
        {"component enabled not a flag", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"enabled\": 1}]}]}",
         "object 'A': component 'Recorder': 'enabled' must be true or false"},
        {"component fields not an object", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"fields\": []}]}]}",
         "object 'A': component 'Recorder': 'fields' must be an object"},
    };
    // A good scene is loaded first so that every refusal has something to lose: the count below
    // stays equal only if a bad file is refused before the current scene is unloaded.
    world.scenes().LoadNow({-1, "good", kRoot + "/scenes/good.json"});
    const size_t before = world.ObjectCount();
    for (const BadScene& c : cases) {
        const std::string path = Write(c.label + ".json", c.text);
        try {
            world.scenes().LoadNow({-1, c.label, path});
            // This does not stop the loop, so the remaining cases still run, though objects loaded
            // by mistake can upset their counts as well.
            ADD_FAILURE() << c.label << ": loaded";
        } catch (const engine::LoadError& e) {
            const std::string message = e.what();
            // The scene's own path is required even when the fault lies in a template; the 'bad
            // template' case then needs both paths in one message.
            EXPECT_NE(message.find(path), std::string::npos) << c.label << ": " << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.label << ": " << message;
            // The case with 5000 letters would break this bound if its value were quoted in full.
            EXPECT_LT(message.size(), 600u) << c.label << ": a bad value is quoted short";
        }
        EXPECT_EQ(world.ObjectCount(), before) << c.label << ": the current scene stays";
    }
    // A template's own faults are reported with the template's file when it is instantiated.
    EXPECT_EQ(world.Instantiate({"BadField"}, {}, {}), nullptr);
    EXPECT_TRUE(engine::Log::Contains("templates/BadField.json"));
}

TEST_F(Loading, BuildListResolvesNamesIndicesAndPaths) {
    const std::string list = Write("scenes.json", R"({"scenes": [{"name": "menu", "file": "scenes/good.json"}]})");
    world.scenes().LoadBuildList(list);
    EXPECT_EQ(world.scenes().Resolve("menu").index, 0);
    EXPECT_EQ(world.scenes().Resolve("0").name, "menu");
    // The list holds a path relative to the asset root and the argument is a full one, so the two
    // match only once the root is taken into account.
    EXPECT_EQ(world.scenes().Resolve(kRoot + "/scenes/good.json").index, 0);
    // The list has a single entry, so index 1 is the first one past its end.
    EXPECT_THROW(world.scenes().Resolve("1"), engine::LoadError);
    EXPECT_THROW(world.scenes().Resolve("elsewhere"), engine::LoadError);
    EXPECT_THROW(world.scenes().LoadBuildList(Write("bad.json", R"({"scenes": [{"name": "x", "file": "../etc/passwd"}]})")),
                 engine::LoadError);

    // Loading by name happens at the end of the frame.
    world.scenes().LoadScene("menu");
    EXPECT_EQ(world.Find("Hero"), nullptr);
    world.Step(0.01f);
    EXPECT_NE(world.Find("Hero"), nullptr);
    // The scene 'menu' could still be loaded although a second list was refused above, so a
    // refused list leaves the earlier one in force.
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    // A refused pending load is logged and leaves the scene as it was.
    world.scenes().LoadScene("nowhere");
    world.Step(0.01f);
    EXPECT_NE(world.Find("Hero"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("nowhere"));
}

// A template met for the first time while a scene is checked: its instances are checked each with its own
// overrides (the first one on the objects the template's own check built), and built each on its own.
TEST_F(Loading, EveryInstanceOfATemplateMetFirstInAScene) {
    // The arguments are pasted in as the inside of a JSON object, so they are written without
    // braces, as in "hits": 7.
    const auto scene = [](const std::string& fieldsA, const std::string& fieldsB) {
        return "{\"objects\": [{\"id\": 1, \"template\": \"Spark\", \"name\": \"Spark A\", \"fields\": {" + fieldsA +
               "}}, {\"id\": 2, \"template\": \"Spark\", \"name\": \"Spark B\", \"position\": [4, 0, 0], \"fields\": {" +
               fieldsB + "}}]}";
    };
    // The fault is placed in the first instance and then in the second, because the two are
    // checked on different objects. The name and id in the message show that the right one is
    // blamed.
    const BadScene refused[] = {
        {"first bad", scene("\"hits\": \"x\"", "\"hits\": 8"), "object 'Spark A' (id 1): component 'Recorder': field 'hits'"},
        {"second bad", scene("\"hits\": 7", "\"hits\": \"x\""), "object 'Spark B' (id 2): component 'Recorder': field 'hits'"},
        {"second dangling", scene("\"hits\": 7", "\"other\": {\"ref\": 9}"),
         "object 'Spark B' (id 2): component 'Recorder': field 'other': dangling reference"},
    };
    for (const BadScene& c : refused) {
        // A new World for each case keeps it from leaning on what an earlier one loaded, and lets
        // the count after the refusal be compared with 0.
        engine::World fresh;
        const std::string path = Write(c.label + ".json", c.text);
        try {
            fresh.scenes().LoadNow({-1, c.label, path});
            ADD_FAILURE() << c.label << ": loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.label << ": " << e.what();
        }
        EXPECT_EQ(fresh.ObjectCount(), 0u) << c.label;
    }

    engine::World fresh;
    // Id 1 in Spark B's override is a scene id and means Spark A, while the peer inside each spark
    // is resolved among that instance's own objects. The checks below keep these two sets of ids
    // apart.
    fresh.scenes().LoadNow({-1, "two sparks", Write("two.json", scene("\"hits\": 7", "\"hits\": 8, \"other\": {\"ref\": 1}"))});
    engine::GameObject* a = fresh.Find("Spark A");
    engine::GameObject* b = fresh.Find("Spark B");
    // Stops the test here if either object is absent, since both pointers are dereferenced below.
    ASSERT_TRUE(a && b && a != b);
    const auto* ra = a->GetComponent<Recorder>();
    const auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(ra->hits, 7);
    EXPECT_EQ(rb->hits, 8);
    // Spark A does not set this field, so a null shows that Spark B's override did not leak into
    // its sibling.
    EXPECT_EQ(ra->other.get(), nullptr);
    EXPECT_EQ(rb->other.get(), a);
    ASSERT_EQ(a->transform.children().size(), 1u);
    ASSERT_EQ(b->transform.children().size(), 1u);
    EXPECT_EQ(ra->peer.get(), a->transform.children()[0]->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(rb->peer.get(), b->transform.children()[0]->gameObject()->GetComponent<Recorder>());
    // Spark B stands at (4, 0, 0) and its glow one unit higher, so position() gives the place in
    // the world with the parent's position included.
    EXPECT_EQ(b->transform.children()[0]->position(), engine::Vec3(4, 1, 0));
    EXPECT_EQ(fresh.FindObjectsOfType<Recorder>().size(), 4u) << "two sparks and their glows, nothing left of the check";
}

// The game's reader builds every shipped data file exactly as the JSON library's own parser does.
TEST(JsonText, ReadsEveryShippedFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::SourceDir() + "/assets")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".json" && extension != ".tmj" && extension != ".tsj") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Comparing the dumped text is stricter than comparing the values, because the library
        // treats 1 and 1.0 as equal but prints them differently. Wrapping the comparison in
        // EXPECT_TRUE also keeps a mismatch from printing two whole files.
        EXPECT_TRUE(engine::ReadJsonText(entry.path()).dump() == nlohmann::json::parse(in).dump()) << entry.path();
        ++files;
    }
    // Without this the test would pass on a folder with no matching files, having compared
    // nothing.
    EXPECT_GT(files, 100) << "the assets hold the game's scenes, levels and templates";
}

}  // namespace
