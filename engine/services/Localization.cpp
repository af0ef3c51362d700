/*
 * Keeps one language's texts in memory and looks keys up in them. SetLanguage checks the name and
 * reads the whole table before it replaces anything, so a failure leaves the earlier language
 * intact. Listeners are told last, when lookups already give the new texts. Format builds on Text
 * and so shares its fallback to the key. Separate static functions turn a language name into a
 * number and back.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/JsonFile.h"

namespace engine {
namespace {

// Five letters of six bits take 30 bits, which fit a positive 32-bit integer; a sixth could
// overflow it.
constexpr std::size_t kMaxNameLength = 5;
// A letter's position here is part of every encoded name, so reordering the alphabet would change
// what stored numbers mean.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";
static_assert(kAlphabet.size() == 63, "six bits a letter, 0 ends the name");

}  // namespace

Localization::Localization(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool Localization::IsLanguageName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.find_first_not_of(kAlphabet) == std::string_view::npos;
}

std::optional<std::int32_t> Localization::EncodeLanguageName(std::string_view name) {
    if (!IsLanguageName(name)) return std::nullopt;
    std::int32_t code = 0;
    // Runs from the last letter to the first, which puts the first in the lowest six bits. For
    // "en", n is 14 and e is 5, giving 14 * 64 + 5 = 901.
    for (std::size_t i = name.size(); i-- > 0;) code = code * 64 + static_cast<std::int32_t>(kAlphabet.find(name[i]) + 1);
    return code;
}

std::optional<std::string> Localization::DecodeLanguageName(std::int32_t code) {
    if (code <= 0) return std::nullopt;
    std::string name;
    // Takes the letters off from the low end: 901 % 64 = 5 is e, then 901 / 64 = 14 is n.
    for (; code > 0 && name.size() < kMaxNameLength; code /= 64) {
        const int digit = code % 64;
        if (digit == 0) return std::nullopt;  // a gap inside the name: not something Encode makes
        name += kAlphabet[static_cast<std::size_t>(digit - 1)];
    }
    // Something left after five letters means the number is too large to be an encoded name.
    if (code != 0) return std::nullopt;
    return name;
}

std::vector<std::string> Localization::AvailableLanguages() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        // Files whose stem SetLanguage would refuse are left out. Their contents are not checked
        // here.
        if (IsLanguageName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Localization::SetLanguage(std::string_view name) {
    if (!IsLanguageName(name)) {
        Log::Error("localization: \"" + std::string(name) +
                   "\" is not a language name (1 to 5 letters, digits or dashes); the language stays \"" + language_ +
                   "\"");
        return false;
    }
    // language_ starts empty and an empty name was refused above, so the first valid choice always
    // goes on to load.
    if (name == language_) return true;

    const std::filesystem::path file = folder_ / (std::string(name) + ".json");
    const auto table = ReadJsonFile(file);
    if (!table) return false;
    if (!table->is_object()) {
        Log::Error(file.string() + ": must hold an object of text keys and texts, found " +
                   std::string(table->type_name()));
        return false;
    }
    std::unordered_map<std::string, std::string> texts;
    for (const auto& [key, value] : table->items()) {
        // One bad entry costs only itself; the other texts still load.
        if (value.is_string()) texts.emplace(key, value.get<std::string>());
        else Log::Error(file.string() + ": \"" + key + "\" must be a text, found " + value.type_name() + "; skipped");
    }

    language_ = std::string(name);
    texts_ = std::move(texts);
    // Lets a key that the new table also lacks be warned about once more, for this language.
    warnedKeys_.clear();
    Log::Info("localization: language \"" + language_ + "\" (" + std::to_string(texts_.size()) + " texts)");

    // A copy, so that listeners may come and go while they are told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listeners_.contains(id) && listener) listener(language_);
    return true;
}

bool Localization::HasText(std::string_view key) const { return texts_.find(std::string(key)) != texts_.end(); }

std::string Localization::Text(std::string_view key) const {
    if (const auto it = texts_.find(std::string(key)); it != texts_.end()) return it->second;
    // insert reports true only the first time a key is added, which limits the warning to one.
    if (warnedKeys_.insert(std::string(key)).second)
        Log::Warning("localization: no text for \"" + std::string(key) + "\" in \"" + language_ + "\"; showing the key");
    return std::string(key);
}

std::string Localization::Format(std::string_view key,
                                 const std::vector<std::pair<std::string, std::string>>& values) const {
    const std::string text = Text(key);
    std::string out;
    out.reserve(text.size());
    // One pass over the text: an inserted value is never searched again, so a value holding "{...}" stays as is.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // An opening brace without a closing one is plain text, and so is everything after it.
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        // In "Costs {gems} now" the braces are at 6 and 11, so the name is the four characters
        // from 7 and the search resumes at 12.
        const std::string_view name(text.data() + open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        if (value != values.end()) out += value->second;
        else out.append(text, open, close - open + 1);
        at = close + 1;
    }
    return out;
}

Localization::ListenerId Localization::AddListener(Listener listener) {
    // Ids only count up, so a stale id cannot remove a listener added later.
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Localization::RemoveListener(ListenerId id) { listeners_.erase(id); }

}  // namespace engine
