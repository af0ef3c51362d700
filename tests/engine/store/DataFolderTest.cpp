/*
 * Checks that DataFolder::Resolve creates and returns an absolute folder, either the given
 * override or one below the user's data location, and returns nothing when a file blocks the path.
 * The test without an override first points XDG_DATA_HOME at a temporary folder.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points the system's user data location at a test folder and puts the old one back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
        // records that the variable was not set, so the destructor removes it instead of leaving
        // it empty.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    test::TempDir dir;
};

TEST_F(DataFolderTest, TheOverrideIsCreatedWithItsParentsAndMadeAbsolute) {
    const fs::path wanted = dir / "a/b/data";
    const auto folder = DataFolder::Resolve(wanted);
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(fs::is_directory(*folder));
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_TRUE(fs::equivalent(*folder, wanted));
    EXPECT_TRUE(DataFolder::Resolve(wanted).has_value()) << "an existing folder is fine";
}

TEST_F(DataFolderTest, AFileInTheWayIsAnErrorNamingThePath) {
    const fs::path blocked = dir / "not-a-folder";
    test::WriteFile(blocked, "x");
    EXPECT_FALSE(DataFolder::Resolve(blocked).has_value());
    EXPECT_FALSE(DataFolder::Resolve(blocked / "below").has_value());
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    EXPECT_TRUE(Log::Contains(blocked.string()));
}

TEST_F(DataFolderTest, WithoutOverrideTheUsersDataFolderIsUsedAndCreated) {
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().string());
    const auto folder = DataFolder::Resolve();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(fs::is_directory(*folder));
    const std::string inside = fs::relative(*folder, dir.Path()).string();
    EXPECT_FALSE(inside.empty());
    // rfind at position 0 tests the start alone: a relative path beginning with ".." would lie
    // outside the test folder.
    EXPECT_NE(inside.rfind("..", 0), 0u) << *folder << " should be inside " << dir.Path();
    EXPECT_NE(inside.find("platformer"), std::string::npos);
}

}  // namespace
}  // namespace engine
