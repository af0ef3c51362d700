// Every input that fuzzing once found crashing, aborting or hanging a reader (tests/fixtures/fuzz/<reader>/),
// read again the way the fuzz target reads it: each must now load or be refused with a message naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzInputs.h"

namespace {

namespace fs = std::filesystem;

// Ties one fixture folder to the function that reads its files. That function returns an empty
// string when the bytes load, or else the text of the refusal.
struct FuzzReader {
    const char* folder;
    std::string (*read)(const uint8_t* data, size_t size);
    const char* fileInMessages;  // the file every refusal must name
};

// The folder also becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits and underscores, or GoogleTest rejects it.
const FuzzReader kReaders[] = {
    {"map", fuzzing::Map, "levels/fuzz.tmj"},
    {"scene", fuzzing::Scene, "scenes/fuzz.json"},
    {"template", fuzzing::Template, "FuzzTemplate"},
    {"replay", fuzzing::Replay, "fuzz.replay"},
    {"bindings", fuzzing::Bindings, "bindings.json"},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would show the
// struct as raw bytes.
void PrintTo(const FuzzReader& reader, std::ostream* out) { *out << reader.folder; }

class FuzzRegressions : public ::testing::TestWithParam<FuzzReader> {
protected:
    void SetUp() override {
        // Read before the fuzz assets are set up, so that TearDown can put the process-wide root
        // back.
        previousRoot_ = engine::Assets::Root();
        engine::Log::SetEcho(false);
        fuzzing::UseFuzzAssets();
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        // The root goes back before the layer table is loaded, so that layers.json is looked up
        // under it.
        engine::Assets::SetRoot(previousRoot_);
        engine::Layers::Load(engine::Assets::Path("layers.json"));
    }

private:
    std::string previousRoot_;
};

TEST_P(FuzzRegressions, EachFoundInputLoadsOrIsRefusedNamingTheFile) {
    const fs::path folder = fs::path(PLATFORMER_FIXTURES) / "fuzz" / GetParam().folder;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") inputs.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the sequence the same from run to run.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string refusal = GetParam().read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!refusal.empty()) {
            EXPECT_NE(refusal.find(GetParam().fileInMessages), std::string::npos) << refusal;
            EXPECT_LT(refusal.size(), 1000u) << refusal;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions, ::testing::ValuesIn(kReaders),
                         [](const auto& testParam) { return std::string(testParam.param.folder); });

}  // namespace
