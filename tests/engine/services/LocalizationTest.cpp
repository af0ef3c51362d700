/*
 * Checks how Localization loads language tables, switches between them, looks up and fills in
 * texts, and turns language names into numbers that can be stored. Most tests write small JSON
 * tables into a temporary folder and build a Localization on it, while two read the tables under
 * assets/i18n. Results are judged by return values, by texts read back and by the captured log,
 * which the fixture clears before each of its tests. The last test links Localization to a
 * KeyValueStore through LanguagePreference and builds new Localization objects over the same
 * store, as successive runs would.
 */
#include "engine/services/Localization.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/services/JsonFile.h"
#include "engine/services/LanguagePreference.h"
#include "engine/store/KeyValueStore.h"
#include "../support/TempDir.h"
#include "../../support/SourceDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(testing_support::SourceDir()) / "assets" / "i18n";

// The "{name}" fields of a text.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // The search goes on one past the last '{', not past its '}', so "{a{b}" yields both "{a{b}"
    // and "{b}".
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        // With no '}' after this '{' there is none after a later one either, so the scan can end.
        if (close == std::string::npos) break;
        // Both braces are kept: '{' at 4 and '}' at 9 give 9 - 4 + 1 = 6 characters, as in
        // "{gems}". The set drops repeats and order, so a translation may move a field or use it
        // twice.
        found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }

    // A folder of small tables written by the test.
    Localization Tables(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) test::WriteFile(dir / name, text);
        return Localization(dir.Path());
    }
    test::TempDir dir;
};

TEST_F(LocalizationTest, EveryShippedLanguageHasEveryTextWithTheSamePlaceholders) {
    Localization shipped(kShipped);
    const auto languages = shipped.AvailableLanguages();
    // Keeps the loop below from passing because it had nothing to visit.
    ASSERT_GE(languages.size(), 2u);
    ASSERT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());

    // Read straight from the file, so the reference does not depend on the class being tested.
    const auto english = ReadJsonFile(kShipped / "en.json");
    ASSERT_TRUE(english && english->is_object());
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // Cleared for each language, so the count at the end of the loop body belongs to this
        // language alone.
        Log::ClearCapture();
        ASSERT_TRUE(shipped.SetLanguage(language));
        const auto table = ReadJsonFile(kShipped / (language + ".json"));
        ASSERT_TRUE(table);
        // Equal sizes, together with finding each English key below, rule out extra keys in the
        // translation.
        EXPECT_EQ(table->size(), english->size());
        for (const auto& [key, text] : english->items()) {
            // Must come before the emptiness check: Text gives back the key itself when an entry
            // is missing, which is not empty and would pass.
            ASSERT_TRUE(shipped.HasText(key)) << key;
            EXPECT_FALSE(shipped.Text(key).empty()) << key;
            EXPECT_EQ(Placeholders(shipped.Text(key)), Placeholders(text.get<std::string>())) << key;
        }
        EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0);
    }
}

TEST_F(LocalizationTest, SwitchingTheLanguageChangesTheTextsAndTellsTheListeners) {
    Localization texts(kShipped);
    std::vector<std::string> heard;
    // The listener reads a text while it is being told, so "fr:Pause" is heard only if the new
    // table is in place before the listeners run.
    texts.AddListener([&](const std::string& language) { heard.push_back(language + ":" + texts.Text("pause.title")); });
    ASSERT_TRUE(texts.SetLanguage("en"));
    EXPECT_EQ(texts.Language(), "en");
    EXPECT_EQ(texts.Text("settings.language"), "Language");
    ASSERT_TRUE(texts.SetLanguage("fr"));
    EXPECT_EQ(texts.Text("settings.language"), "Langue");
    EXPECT_TRUE(texts.SetLanguage("fr"));
    EXPECT_EQ(heard, (std::vector<std::string>{"en:Paused", "fr:Pause"})) << "choosing the current language is no switch";
    EXPECT_EQ(texts.Format("lose.reviveFor", {{"gems", "3"}}), "Revivre pour 3");
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyWithOneWarning) {
    Localization texts = Tables({{"en.json", R"({"hud.time": "Time"})"}, {"de.json", R"({"hud.time": "Zeit"})"}});
    ASSERT_TRUE(texts.SetLanguage("en"));
    // Asked twice on purpose: the second lookup of the same key must leave the warning count at 1,
    // while another key below raises it to 2.
    EXPECT_EQ(texts.Text("hud.best"), "hud.best");
    EXPECT_EQ(texts.Text("hud.best"), "hud.best");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("\"hud.best\""));
    EXPECT_EQ(texts.Text("hud.level"), "hud.level");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    ASSERT_TRUE(texts.SetLanguage("de"));
    EXPECT_EQ(texts.Text("hud.best"), "hud.best");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3) << "warned again for the new language";
}

TEST_F(LocalizationTest, BadNamesAndBadTablesAreErrorsAndTheLanguageStays) {
    // The xx table lacks a colon on its second line, the ar table is sound JSON but an array, and
    // the secret table is usable but has a name that is refused.
    Localization texts = Tables({{"en.json", R"({"hud.time": "Time"})"},
                                 {"xx.json", "{\"hud.time\": \"Time\",\n  \"hud.best\" \"Best\"}"},
                                 {"ar.json", R"(["Time"])"},
                                 {"secret.json", R"({"hud.time": "leak"})"}});
    ASSERT_TRUE(texts.SetLanguage("en"));
    struct Case {
        std::string name;
        std::string mentions;
    };
    // The name is judged before the file: "secret" has a readable table and is still refused as a
    // name, while "de" passes as a name and fails on reading. The two xx cases look for two parts
    // of what one failed load logs.
    const std::vector<Case> cases = {
        {"xx", (dir / "xx.json").string() + ": is not valid JSON"},
        {"xx", "line 2"},
        {"ar", (dir / "ar.json").string() + ": must hold an object"},
        {"de", (dir / "de.json").string() + ": cannot be read"},
        {"../en", "is not a language name"},
        {"secret", "is not a language name"},
        {"en.json", "is not a language name"},
        {"", "is not a language name"},
        {"e n", "is not a language name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCapture();
        EXPECT_FALSE(texts.SetLanguage(c.name));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1);
        EXPECT_TRUE(Log::Contains(c.mentions));
        EXPECT_EQ(texts.Language(), "en");
        EXPECT_EQ(texts.Text("hud.time"), "Time");
    }
    // The list goes by file name and not by content, so ar and xx appear although neither loads,
    // and secret does not.
    EXPECT_EQ(texts.AvailableLanguages(), (std::vector<std::string>{"ar", "en", "xx"}));
}

TEST_F(LocalizationTest, AnEntryThatIsNoTextIsSkippedNamingTheKey) {
    Localization texts = Tables({{"en.json", R"({"hud.time": "Time", "hud.best": 5, "hud.orbs": {"a": "b"}})"}});
    ASSERT_TRUE(texts.SetLanguage("en"));
    // One error for the number and one for the object; the load itself still succeeds with the
    // entry that is a text.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    EXPECT_TRUE(Log::Contains((dir / "en.json").string() + ": \"hud.best\" must be a text, found number"));
    EXPECT_EQ(texts.Text("hud.time"), "Time");
    EXPECT_FALSE(texts.HasText("hud.best"));
}

TEST_F(LocalizationTest, ListenersMayLeaveWhileBeingTold) {
    Localization texts = Tables({{"en.json", "{}"}, {"fr.json", "{}"}});
    int first = 0, second = 0;
    // Captured by reference, because the id is known only after the second listener is added,
    // which happens after the first lambda is made.
    Localization::ListenerId secondId = 0;
    texts.AddListener([&](const std::string&) {
        ++first;
        texts.RemoveListener(secondId);
    });
    secondId = texts.AddListener([&](const std::string&) { ++second; });
    texts.SetLanguage("en");
    texts.SetLanguage("fr");
    EXPECT_EQ(first, 2);
    // Zero means the removal counts within the round of calls under way, and that the first
    // listener added is told first. The second switch removes the same id again, which must do no
    // harm.
    EXPECT_EQ(second, 0);
}

TEST_F(LocalizationTest, FormatReplacesEveryFieldOnce) {
    Localization texts = Tables({{"en.json", R"({"t": "{a} and {a}, {b}; {c}"})"}});
    ASSERT_TRUE(texts.SetLanguage("en"));
    // Inserted values are not searched again: {a} becomes "{b}" and stays so although b has a
    // value. A field without a value, {c}, is left as written.
    EXPECT_EQ(texts.Format("t", {{"a", "{b}"}, {"b", "2"}}), "{b} and {b}, 2; {c}");
}

TEST(LanguageName, EncodingIsStableAndReversible) {
    for (const std::string name : {"en", "fr", "de", "pt-BR", "zh-TW", "a", "Z9-z0", "-----"}) {
        const auto code = Localization::EncodeLanguageName(name);
        ASSERT_TRUE(code.has_value()) << name;
        EXPECT_GT(*code, 0);
        EXPECT_EQ(Localization::DecodeLanguageName(*code), name);
    }
    // Each character is a base 64 digit, the first one lowest: e is 5 and n is 14, giving 901. The
    // swapped name "ne" would be 14 + 5 * 64 = 334.
    EXPECT_EQ(Localization::EncodeLanguageName("en"), 5 + 14 * 64) << "stored codes must never change meaning";
    EXPECT_NE(Localization::EncodeLanguageName("en"), Localization::EncodeLanguageName("ne"));
    for (const std::string bad : {"", "toolong", "e_n", "../x", "é"}) EXPECT_FALSE(Localization::EncodeLanguageName(bad)) << bad;
    // 64 has the digits 0, 1 and 64 * 64 + 1 has 1, 0, 1, lowest first. A zero digit below a
    // higher one stands for no character, so neither number is a name.
    for (const std::int32_t bad : {0, -5, 64, 64 * 64 + 1}) EXPECT_FALSE(Localization::DecodeLanguageName(bad)) << bad;
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptInTheStore) {
    Localization first = Tables({{"en.json", R"({"m": "Music"})"}, {"fr.json", R"({"m": "Musique"})"}});
    KeyValueStore store;
    const auto id = LanguagePreference::Attach(first, store, "en");
    EXPECT_EQ(first.Language(), "en");
    EXPECT_FALSE(store.HasKey(LanguagePreference::kKey)) << "the fallback is not a choice";
    // Nothing here calls the store: the listener that Attach added writes the choice when the
    // language changes.
    first.SetLanguage("fr");
    EXPECT_EQ(store.GetInt(LanguagePreference::kKey), *Localization::EncodeLanguageName("fr"));
    first.RemoveListener(id);

    Localization next(dir.Path());
    LanguagePreference::Attach(next, store, "en");
    EXPECT_EQ(next.Text("m"), "Musique");

    // A stored language whose table is gone, and a stored number that is no language, fall back.
    store.SetInt(LanguagePreference::kKey, *Localization::EncodeLanguageName("it"));
    // "it" encodes and decodes as a name, so this case gets as far as loading the table, unlike
    // the -1 below, which is no code at all.
    Localization gone(dir.Path());
    LanguagePreference::Attach(gone, store, "en");
    EXPECT_EQ(gone.Language(), "en");
    store.SetInt(LanguagePreference::kKey, -1);
    // Drops what the missing table logged, so the one warning counted below is about the bad
    // number.
    Log::ClearCapture();
    Localization garbled(dir.Path());
    LanguagePreference::Attach(garbled, store, "en");
    EXPECT_EQ(garbled.Language(), "en");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
