// The sound bank's play operations, the surviving first bank, and the menu music across scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scenes.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/core/GameSetup.h"

namespace {

using game::AudioManager;
using Source = engine::Ref<engine::AudioSourceComponent> AudioManager::*;

class SoundBank : public ::testing::Test {
protected:
    // Both calls come before a test creates any object, since the tests build theirs from
    // templates by name.
    void SetUp() override {
        game::RegisterBehaviours();
        game::InstallSystems(world, true);
    }
    engine::World world;
};

// One row of the table below: a call, and the bank's source that it alone should start. The source
// is a pointer to member, so a row names a field without needing a bank at hand.
struct PlayCase {
    const char* name;
    std::function<void()> play;
    Source source;
    float expectedPitch;  // < 0: the pitch set on the source stays
};

TEST_F(SoundBank, EachOperationPlaysItsOwnSourceAtItsPitch) {
    // No step is run before the check, so the bank has to register itself as the instance while it
    // is being instantiated.
    ASSERT_NE(world.Instantiate({"SoundBank"}, {}, {}), nullptr);
    ASSERT_TRUE(AudioManager::instance);
    const PlayCase cases[] = {
        {"pickup", [] { AudioManager::PlayPickupSound(); }, &AudioManager::keyPickupSound, 1.3f},
        {"orb", [] { AudioManager::PlayOrbPickupSound(); }, &AudioManager::orbPickupSound, -1},
        {"beep", [] { AudioManager::PlayBeepSound(); }, &AudioManager::beepSound, -1},
        {"click", [] { AudioManager::PlayUIClick(0.9f); }, &AudioManager::clickSound, 0.9f},
        {"swing", [] { AudioManager::PlaySwingSound(1.3f); }, &AudioManager::swingSound, 1.3f},
        {"jump", [] { AudioManager::PlayJumpSound(0.6f); }, &AudioManager::jumpSound, 0.6f},
        {"pull", [] { AudioManager::PlayArrowPullSound(); }, &AudioManager::arrowPullSound, -1},
        {"release", [] { AudioManager::PlayArrowReleaseSound(); }, &AudioManager::arrowReleaseSound, -1},
        {"arrow hit", [] { AudioManager::PlayArrowHitSound(); }, &AudioManager::arrowHitSound, -1},
        {"slap", [] { AudioManager::PlayJumperSlapSound(); }, &AudioManager::jumperSlapSound, -1},
        {"throw", [] { AudioManager::PlayStrikerThrowSound(); }, &AudioManager::strikerThrowSound, -1},
        {"summon", [] { AudioManager::PlaySummonSound(); }, &AudioManager::summonSound, -1},
        {"prepare", [] { AudioManager::PlayOrbPrepareSound(); }, &AudioManager::orbPrepareSound, -1},
        {"explosion", [] { AudioManager::PlayExplosionSound(); }, &AudioManager::explosionSound, -1},
        {"small", [] { AudioManager::PlaySmallHitSound(); }, &AudioManager::smallHitSound, -1},
        {"little", [] { AudioManager::PlayLittleHitSound(); }, &AudioManager::littleHitSound, -1},
        {"medium", [] { AudioManager::PlayMediumHitSound(); }, &AudioManager::mediumHitSound, -1},
        {"heavy", [] { AudioManager::PlayHeavyHitSound(); }, &AudioManager::heavyHitSound, -1},
        {"crawler", [] { AudioManager::PlayCrawlerStepSound(1.05f); }, &AudioManager::crawlerStepSound, 1.05f},
        {"callisto step", [] { AudioManager::PlayCallistoStepSound(0.8f); }, &AudioManager::callistoStepSound, 0.8f},
        {"punch", [] { AudioManager::PlayCallistoPunchSound(); }, &AudioManager::callistoPunchSound, -1},
        {"pop", [] { AudioManager::PlayPopSound(); }, &AudioManager::swimmerPopSound, -1},
        {"splash", [] { AudioManager::PlaySplashSound(); }, &AudioManager::splashSound, -1},
    };
    AudioManager& bank = *AudioManager::instance;
    // Each round starts with every source silent, plays one operation, checks its own source and
    // then all the others.
    for (const PlayCase& c : cases) {
        engine::AudioSourceComponent* source = (bank.*c.source).get();
        ASSERT_NE(source, nullptr) << c.name;
        // 0.75 is none of the pitches expected in the table, so a source that keeps it can be told
        // from one whose operation set a pitch.
        source->SetPitch(0.75f);  // the pitch "set on the source"
        // Stopped first, so that playing afterwards can only come from the call under test.
        source->Stop();
        c.play();
        EXPECT_TRUE(source->IsPlaying()) << c.name;
        EXPECT_FLOAT_EQ(source->source().Pitch(), c.expectedPitch < 0 ? 0.75f : c.expectedPitch) << c.name;
        // Only its own source plays.
        for (const PlayCase& other : cases) {
            // Rows are told apart by their member pointer; the row's own source is the one that
            // should be playing.
            if (other.source == c.source) continue;
            EXPECT_FALSE((bank.*other.source)->IsPlaying()) << c.name << " vs " << other.name;
        }
        // Without this stop the sound could still be playing in the next round and fail that row's
        // check.
        source->Stop();
    }
    // A pitch once set stays until the next pitched call.
    AudioManager::PlayJumpSound(0.6f);
    // An operation without a pitch on another source must leave the jump's pitch of 0.6 alone.
    AudioManager::PlayOrbPickupSound();
    EXPECT_FLOAT_EQ(bank.jumpSound->source().Pitch(), 0.6f);
    // No row covers the second click source, and none of the calls above may start it.
    EXPECT_FALSE(bank.clickSound2->IsPlaying());
}

TEST_F(SoundBank, TheFirstBankSurvivesLoadsAndLaterBanksRemoveThemselves) {
    engine::GameObject* first = world.Instantiate({"SoundBank"}, {}, {});
    // This clears the scene's objects as a change of scene does. The bank has to come through as
    // the very same object, not as a new copy.
    world.UnloadSceneObjects();
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->gameObject(), first);
    // Held as a Ref, which turns false once its object is destroyed; a raw pointer could not be
    // tested after that.
    engine::Ref<engine::GameObject> second = world.Instantiate({"SoundBank"}, {}, {});
    // A later bank exists when Instantiate returns and is gone only after a step.
    world.Step(0.01f);
    EXPECT_FALSE(second) << "a later bank is gone";
    EXPECT_EQ(AudioManager::instance->gameObject(), first);

    // The survivor can still be destroyed explicitly. The instance then reads as empty, and
    // callers need no check of their own before playing a sound.
    world.Destroy(first);
    world.Step(0.01f);
    EXPECT_FALSE(AudioManager::instance);
    AudioManager::PlayJumpSound(1.0f);  // no bank: nothing happens
}

class MenuMusic : public SoundBank {
protected:
    // Loads a scene that holds a single music object. The content is the same for every index, so
    // the index alone tells a menu (0 and 1) from a level (2). The process id in the file name
    // keeps test runs going on at the same time from overwriting each other's file.
    void LoadScene(int index) {
        const auto path = std::filesystem::temp_directory_path() / ("music_scene_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary destroyed at the end of this statement, so the file is written
        // out and closed before the load reads it.
        std::ofstream(path) << R"({"objects": [{"template": "MenuMusic"}]})";
        world.scenes().LoadNow({index, "scene" + std::to_string(index), path.string()});
        // LoadNow has read the file by the time it returns, so it can go at once.
        std::filesystem::remove(path);
    }
};

TEST_F(MenuMusic, PlaysAcrossTheMenusAndGoesTwoSecondsIntoALevel) {
    LoadScene(0);
    world.Step(1.0f / 60);
    ASSERT_TRUE(game::MusicManager::current);
    // A Ref of the test's own follows this one object, whatever current points to later, and shows
    // when it is destroyed.
    engine::Ref<game::MusicManager> music = game::MusicManager::current;
    EXPECT_TRUE(music->menuMusic->IsPlaying());

    LoadScene(1);  // the level select brings its own music object, which removes itself
    world.Step(1.0f / 60);
    EXPECT_EQ(game::MusicManager::current.get(), music.get());
    EXPECT_EQ(world.FindObjectsOfType<game::MusicManager>().size(), 1u);
    EXPECT_TRUE(music->menuMusic->IsPlaying());

    LoadScene(2);
    world.Step(1.0f / 60);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->GetComponent<engine::Animator>()->GetBool("Mute")) << "muted on the level's first frame";
    // Taken after the level's first frame, as the value the fade is measured against.
    const float before = music->menuMusic->source().Volume();
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    const float halfway = music->menuMusic->source().Volume();
    EXPECT_LT(halfway, before) << "the music fades";
    EXPECT_GT(halfway, 0.0f);
    // With the frames above this makes 1 + 60 + 58 = 119, or 1.98 s: just short of the two
    // seconds, so the object has to be there still, already silent.
    for (int i = 0; i < 58; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(music) << "still there";
    EXPECT_FLOAT_EQ(music->menuMusic->source().Volume(), 0.0f) << "silent before it goes";
    // 122 frames, or 2.03 s, are just past the two seconds.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(music) << "gone two seconds into the level";
}

TEST_F(MenuMusic, AMenuEnteredWhileTheOldMusicFadesPlaysItsOwn) {
    LoadScene(0);
    world.Step(1.0f / 60);
    engine::Ref<game::MusicManager> old = game::MusicManager::current;
    ASSERT_TRUE(old);
    LoadScene(2);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);  // half a second into the level
    ASSERT_TRUE(old) << "still fading";

    // The old object is still alive here. If it still counted as the current music, the new menu's
    // object would remove itself as a duplicate and the menu would fall silent when the fade ends.
    LoadScene(1);
    world.Step(1.0f / 60);
    engine::Ref<game::MusicManager> menu = game::MusicManager::current;
    ASSERT_TRUE(menu) << "the level select has music";
    EXPECT_NE(menu.get(), old.get());
    EXPECT_TRUE(menu->menuMusic->IsPlaying());
    // 2.5 s more, about 3 s since the level was entered, so the old object's two seconds are well
    // over.
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(old) << "the old one is gone";
    // The old object's removal must neither take the new one with it nor mute it.
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->menuMusic->IsPlaying()) << "and the menu still plays";
    EXPECT_GT(menu->menuMusic->source().Volume(), 0.0f);
}

}  // namespace
