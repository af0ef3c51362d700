// Opening the window leaves the process environment as it found it: the empty compose table named for SDL's
// start must not reach programs the game starts later (a browser opened for a link), and a table the player
// names is theirs throughout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Window.h"

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WindowEnvironment, TheComposeTableSettingIsAsBeforeOnceTheWindowIsOpen) {
    const std::optional<std::string> saved = Env("XCOMPOSEFILE");
    for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional<std::string>("/home/player/.XCompose")}) {
        SCOPED_TRACE(before.value_or("(not set)"));
        if (before) ::setenv("XCOMPOSEFILE", before->c_str(), 1);
        else ::unsetenv("XCOMPOSEFILE");
        {
            engine::Window window;
            ASSERT_TRUE(window.Open("test", 320, 180, "software"));
            EXPECT_EQ(Env("XCOMPOSEFILE"), before);
        }
        EXPECT_EQ(Env("XCOMPOSEFILE"), before);
    }
    if (saved) ::setenv("XCOMPOSEFILE", saved->c_str(), 1);
    else ::unsetenv("XCOMPOSEFILE");
}

}  // namespace
