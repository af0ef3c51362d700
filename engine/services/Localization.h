#pragma once
// Interface texts in several languages: one JSON table per language, assets/i18n/<language>.json, mapping a
// text key ("pause.title") to its text ("Paused"). One language is current; switching it notifies every
// listener, so each localised label can fetch its text again. A key the current table lacks shows as the key
// itself, with one warning per key and language.
//
// A language is named by its file name: 1 to 5 letters, digits or dashes ("en", "fr", "pt-BR"). Names are checked
// before they come near the file system, so a name can never reach outside the folder. The name packs into a
// 32-bit integer (EncodeLanguageName) for the key-value store, which holds no text.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Localization {
public:
    using Listener = std::function<void(const std::string& language)>;
    using ListenerId = int;

    // `folder` holds the tables; nothing is loaded until SetLanguage.
    explicit Localization(std::filesystem::path folder);

    // Loads the table and makes it current, then notifies the listeners. A bad name, a missing or malformed file is
    // an error line naming the file (and the key, for a bad entry), and the current language stays. True when
    // `name` is current afterwards. Choosing the current language again changes nothing.
    bool SetLanguage(std::string_view name);
    const std::string& Language() const { return language_; }
    // Languages with a table in the folder, sorted.
    std::vector<std::string> AvailableLanguages() const;

    // The text of `key` in the current language, or the key itself (with one warning) when the table lacks it.
    std::string Text(std::string_view key) const;
    // Text with each "{name}" replaced by its value: Format("lose.reviveFor", {{"gems", "3"}}).
    std::string Format(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values) const;
    bool HasText(std::string_view key) const;

    // Called after every switch of language (not for the key lookups). A listener may add or remove listeners.
    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);

    static bool IsLanguageName(std::string_view name);
    // A positive integer for a valid name, stable across versions; nullopt for an invalid name.
    static std::optional<std::int32_t> EncodeLanguageName(std::string_view name);
    static std::optional<std::string> DecodeLanguageName(std::int32_t code);

private:
    std::filesystem::path folder_;
    std::string language_;
    std::unordered_map<std::string, std::string> texts_;
    mutable std::set<std::string, std::less<>> warnedKeys_;
    std::map<ListenerId, Listener> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace engine
