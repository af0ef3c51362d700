// Every JSON file the game reads beside scenes and maps (the build list, the config, the language tables, the
// key bindings) refuses text it cannot use with a message naming the file and the place, and never aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputBindings.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Localization.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

// Reads `file` with one reader and returns what it said about it: the refusal, or the error lines logged.
using Reader = std::function<std::string(const std::filesystem::path& file)>;

std::string LoggedErrors() {
    std::string text;
    for (const LogLine& line : Log::Captured())
        if (line.level == LogLevel::Error) text += line.text + "\n";
    return text;
}

struct JsonReader {
    const char* name;
    const char* fileName;
    Reader read;
};

const JsonReader kReaders[] = {
    {"BuildList", "scenes.json",
     [](const std::filesystem::path& file) {
         World world;
         try {
             world.scenes().LoadBuildList(file.string());
         } catch (const LoadError& e) {
             return std::string(e.what());
         }
         return std::string();
     }},
    {"Config", "config.json",
     [](const std::filesystem::path& file) {
         BuildSettings::Load(file);
         return LoggedErrors();
     }},
    {"Language", "fr.json",
     [](const std::filesystem::path& file) {
         Localization localization(file.parent_path());
         localization.SetLanguage("fr");
         return LoggedErrors();
     }},
    {"Bindings", "bindings.json",
     [](const std::filesystem::path& file) {
         std::string text;
         for (const std::string& problem : InputBindings::Load(file.string()).problems) text += problem + "\n";
         return text;
     }},
};

struct BadText {
    const char* name;
    std::string text;
    std::string expected;
};

const BadText kBadTexts[] = {
    {"NumberTooLarge", "{\"scenes\": [], \"x\": 1e999}", "number overflow parsing '1e999'"},
    {"NestedTooDeep", std::string(5000, '[') + std::string(5000, ']'), "line 1, column 65: nested deeper than 64 levels"},
    {"BracketsInsideAStringDoNotNest", "{\"a\": \"" + std::string(100, '[') + "\", \"b\": " + std::string(10, '{'), "not valid JSON"},
    {"CutShort", "{\"scenes\": [", "not valid JSON"},
    {"NotText", std::string("\xff\xfe\x00{", 4), "not valid JSON"},
    {"KeyTwice", "{\"scenes\": [], \"inner\": {\"a\": 1, \"b\": {\"a\": 0}, \"a\": 2}}", "the key \"a\" appears twice in one object"},
    // Nesting too deep is told first wherever it is; a key written twice only in text that is otherwise sound.
    {"TooDeepAfterAFault", "{\"scenes\": x, \"deep\": " + std::string(100, '['), "line 1, column 86: nested deeper than 64 levels"},
    {"KeyTwiceBeforeAFault", "{\"scenes\": [], \"a\": 1, \"a\": 2, x}", "not valid JSON"},
};

void PrintTo(const JsonReader& reader, std::ostream* out) { *out << reader.name; }
void PrintTo(const BadText& text, std::ostream* out) { *out << text.name; }

class MalformedJson : public ::testing::TestWithParam<std::tuple<JsonReader, BadText>> {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
    test::TempDir dir;
};

TEST_P(MalformedJson, IsRefusedNamingTheFile) {
    const auto& [reader, bad] = GetParam();
    const std::filesystem::path file = dir / reader.fileName;
    std::ofstream(file, std::ios::binary) << bad.text;
    const std::string said = reader.read(file);
    EXPECT_NE(said.find(file.string() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(bad.expected), std::string::npos) << said;
    EXPECT_LT(said.size(), 600u) << "the bad text is not repeated whole: " << said;
}

INSTANTIATE_TEST_SUITE_P(Readers, MalformedJson, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kBadTexts)),
                         [](const auto& testParam) {
                             return std::string(std::get<0>(testParam.param).name) + "_" + std::get<1>(testParam.param).name;
                         });

// A build list of many scenes loads in one pass; one far too long is refused by its limit before any work.
TEST(BuildList, RefusesDuplicateNamesAndFarTooManyScenes) {
    test::TempDir dir;
    Log::SetEcho(false);
    auto errorOf = [&](const std::string& text) {
        std::ofstream(dir / "scenes.json") << text;
        World world;
        try {
            world.scenes().LoadBuildList((dir / "scenes.json").string());
        } catch (const LoadError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    std::string many = "{\"scenes\": [";
    for (int i = 0; i < 5000; ++i) many += (i ? "," : "") + std::string("{\"name\": \"s") + std::to_string(i) + "\", \"file\": \"a.json\"}";
    EXPECT_EQ(errorOf(many + "]}"), "");
    EXPECT_NE(errorOf(many + ", {\"name\": \"s17\", \"file\": \"b.json\"}]}").find("scene 5000: the name 's17' is used twice"),
              std::string::npos);
    std::string tooMany = "{\"scenes\": [";
    for (int i = 0; i < 10001; ++i) tooMany += (i ? "," : "") + std::string("{}");
    EXPECT_NE(errorOf(tooMany + "]}").find("lists 10001 scenes, at most 10000"), std::string::npos);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
