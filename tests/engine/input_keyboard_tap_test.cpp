// A key pressed and let go between two frames (a quick tap on a fast keyboard, or a slow frame) still counts.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    return e;
}

struct Frames {
    engine::Keyboard keyboard;
    engine::InputChannel channel;
    Uint8 state[SDL_NUM_SCANCODES] = {};
    void Next() {
        channel.BeginFeed();
        keyboard.Feed(channel, state, SDL_NUM_SCANCODES);
        channel.Latch();
    }
};

TEST(KeyboardTap, APressAndReleaseWithinOneFrameHoldsTheButtonForThatFrameOnly) {
    Frames f;
    f.Next();
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    f.keyboard.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    f.Next();  // the key is already up in SDL's state
    EXPECT_TRUE(f.channel.GetButtonDown("Jump"));
    f.Next();
    EXPECT_FALSE(f.channel.GetButton("Jump"));
    EXPECT_TRUE(f.channel.GetButtonUp("Jump"));
}

TEST(KeyboardTap, KeyRepeatsAndUnboundKeysAddNothing) {
    Frames f;
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // a repeat of a key held before
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F9));
    f.Next();
    EXPECT_FALSE(f.channel.GetButton("Jump"));
    EXPECT_FLOAT_EQ(f.channel.GetAxisRaw("Horizontal"), 0);
}

TEST(KeyboardTap, ATappedAxisKeyMovesForOneFrameAndOppositeTapsCancel) {
    Frames f;
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    f.Next();
    EXPECT_FLOAT_EQ(f.channel.GetAxisRaw("Horizontal"), 1);
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    f.keyboard.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    f.Next();
    EXPECT_FLOAT_EQ(f.channel.GetAxisRaw("Horizontal"), 0);
    f.Next();
    EXPECT_FLOAT_EQ(f.channel.GetAxisRaw("Horizontal"), 0);
}

}  // namespace
