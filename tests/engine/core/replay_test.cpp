// The replay format: parsing, refusal and feeding inputs frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/input/Replay.h"

namespace {

// Parses replay text, plays it into an Input frame by frame, and checks that malformed text is
// refused with its source name and the line at fault. A line sets a value that holds until a later
// line changes it, so a frame without lines keeps the earlier state. Each frame calls BeginFeed,
// Feed and Latch in that order, and the values and button edges are read after Latch.
TEST(Replay, LinesHoldTheirValueUntilChangedAndEdgesFollow) {
    const engine::Replay replay = engine::Replay::Parse(
        "platformer-replay 1\n# a comment\nscene level1\nseed 9\n0 Horizontal 1\n2 Jump 1\n3 Jump 0\n3 Right 1\n"
        "4 touch:Jump 1  # on-screen jump\n",
        "r.txt");
    EXPECT_EQ(replay.scene, "level1");
    EXPECT_EQ(replay.seed, 9u);
    EXPECT_EQ(replay.LastFrame(), 4);
    engine::Replay::Player player(replay);
    engine::Input input;
    std::vector<bool> jumpDown, jumpUp, right, touchJump;
    // The last line belongs to frame 4, so frame 5 shows that values are still held after the
    // replay has run out of lines.
    for (int frame = 0; frame < 6; ++frame) {
        input.BeginFeed();
        player.Feed(frame, input);
        input.Latch();
        EXPECT_EQ(input.device().GetAxisRaw("Horizontal"), 1.0f);
        jumpDown.push_back(input.device().GetButtonDown("Jump"));
        jumpUp.push_back(input.device().GetButtonUp("Jump"));
        // Right reaches the on-screen side without a prefix, while Jump exists on both sides and
        // needs 'touch:' to get there.
        right.push_back(input.onScreen().GetButton("Right"));
        touchJump.push_back(input.onScreen().GetButton("Jump"));
    }
    // Jump becomes 1 on frame 2 and 0 on frame 3, giving one edge each. The touch press on frame 4
    // adds no edge on the device side.
    EXPECT_EQ(jumpDown, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(jumpUp, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(right, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(touchJump, (std::vector<bool>{false, false, false, false, true, true}));
}

TEST(Replay, RefusesOtherVersionsAndMalformedLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"platformer-replay 2\n", "line 1: replay format version 2 is not supported"},
        {"0 Jump 1\n", "line 1: expected the header"},
        {"platformer-replay 1\n0 Jump\n", "line 2: expected '<frame> <input name> <value>'"},
        {"platformer-replay 1\n0 Jump yes\n", "line 2: 'yes' is not a number"},
        {"platformer-replay 1\n5 Jump 1\n4 Jump 0\n", "line 3: frames must not go backwards"},
        {"platformer-replay 1\nseed -3\n", "line 2: 'seed' needs a non-negative integer"},
        {"", "empty replay"},
        {"platformer-replay 1\n0 Horizontal nan\n", "line 2: 'nan' is not a number"},
        {"platformer-replay 1\n0 Horizontal -inf\n", "line 2: '-inf' is not a number"},
        {"platformer-replay 1\n0 Horizontal 1e999\n", "line 2: '1e999' is not a number"},
        {"platformer-replay 1\n0 Horizontal 1e9\n", "line 2: the axis 'Horizontal' takes values from -1 to 1, not 1e9"},
        {"platformer-replay 1\n0 Jump 7\n", "line 2: the button 'Jump' takes 0 or 1, not 7"},
        {"platformer-replay 1\n0 touch:Attack 0.5\n", "line 2: the button 'Attack' takes 0 or 1, not 0.5"},
        {"platformer-replay 1\n0 Jumpp 1\n", "line 2: unknown input 'Jumpp'"},
        {"platformer-replay 1\n99999999999 Jump 1\n", "line 2: expected '<frame> <input name> <value>'"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            engine::Replay::Parse(text, "bad.replay");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad.replay: ") + ""), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
