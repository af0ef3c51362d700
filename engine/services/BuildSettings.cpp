/*
 * Turns the JSON of the build settings into a BuildSettings, keeping the default of each setting
 * it cannot use. Load and Parse differ only in where the text comes from; both hand the parsed
 * root to FromJson. That starts from a default-constructed object and passes its fields to a
 * Reader, whose methods assign a field only after the value has passed their checks. Problems go
 * to the log and not to the caller, who gets a complete object either way.
 */
#include "engine/services/BuildSettings.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/services/JsonFile.h"
#include "engine/services/LinkOpener.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr float kMaxSeconds = 600.0f;

// Reads one object's keys into settings, reporting each problem as `<file>: "<path.key>" ...`.
class Reader {
public:
    // Keeps a reference, so the source string must outlive the Reader; FromJson's parameter does.
    explicit Reader(const std::string& source) : source_(source) {}

    void Error(const std::string& key, const std::string& problem) const {
        Log::Error(source_ + ": \"" + key + "\" " + problem);
    }
    void Warning(const std::string& key, const std::string& problem) const {
        Log::Warning(source_ + ": \"" + key + "\" " + problem);
    }

    // Compares only this object's own keys; a nested object needs a call of its own, with its
    // prefix.
    void WarnUnknown(const json& object, const std::string& prefix, const std::set<std::string>& known) const {
        for (const auto& [key, value] : object.items())
            if (!known.contains(key)) Warning(prefix + key, "is not a known setting and is ignored");
    }

    // Applies to an absent key only: a value that is present but empty or of the wrong type is an
    // error in all three cases.
    enum class Missing { Error, Warning, Allowed };

    // A non-empty text setting. `missing` says how an absent key is reported; `consequence` ends the line.
    void Text(const json& object, const std::string& prefix, const char* key, std::string& out, Missing missing,
              const std::string& consequence) const {
        // The full path is for messages; the lookup uses the bare key, as object is already the
        // nested one.
        const std::string path = prefix + key;
        if (!object.contains(key)) {
            if (missing == Missing::Error) Error(path, "is missing; " + consequence);
            if (missing == Missing::Warning) Warning(path, "is missing; " + consequence);
            return;
        }
        const json& value = object.at(key);
        if (!value.is_string())
            return Error(path, std::string("must be a string, found ") + value.type_name() + "; " + consequence);
        std::string text = value.get<std::string>();
        if (text.empty()) return Error(path, "is empty; " + consequence);
        out = std::move(text);
    }

    void Link(const json& object, const char* key, std::string& out) const {
        // Read into a local first, so that out never receives text that fails the address check.
        // If it is still empty, Text has already reported the problem.
        std::string link;
        Text(object, "", key, link, Missing::Warning, "that link is off");
        if (link.empty()) return;
        if (!LinkOpener::IsWebAddress(link))
            return Error(key, "must be an http:// or https:// address, found \"" + link + "\"; that link is off");
        out = link;
    }

    void Seconds(const json& object, const std::string& prefix, const char* key, float& out) const {
        if (!object.contains(key)) return;
        const std::string path = prefix + key;
        const json& value = object.at(key);
        // Integers pass too. The message quotes out before it is changed, so the value shown is
        // the one kept.
        if (!value.is_number())
            return Error(path, std::string("must be a number of seconds, found ") + value.type_name() + "; using " +
                                   json(out).dump());
        const double seconds = value.get<double>();
        // Both ends are allowed. With countdownSeconds at 700, the error is logged and the default
        // 5 stays.
        if (seconds < 0 || seconds > kMaxSeconds)
            return Error(path, "must be between 0 and " + std::to_string(static_cast<int>(kMaxSeconds)) +
                                   " seconds, found " + value.dump() + "; using " + json(out).dump());
        out = static_cast<float>(seconds);
    }

private:
    const std::string& source_;
};

}  // namespace

std::vector<std::string> BuildSettings::Links() const {
    std::vector<std::string> links;
    for (const std::string* link : {&storeUrl, &socialUrl})
        if (!link->empty()) links.push_back(*link);
    return links;
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    const auto root = ReadJsonFile(file);
    // ReadJsonFile has already logged the cause; this line adds what it means for the settings.
    if (!root) {
        Log::Warning(file.string() + ": using the default settings: links are off and adverts have no unit");
        return {};
    }
    return FromJson(*root, file.string());
}

BuildSettings BuildSettings::Parse(std::string_view text, const std::string& source) {
    const auto root = ParseJson(text, source);
    if (!root) {
        Log::Warning(source + ": using the default settings: links are off and adverts have no unit");
        return {};
    }
    return FromJson(*root, source);
}

BuildSettings BuildSettings::FromJson(const nlohmann::json& root, const std::string& source) {
    BuildSettings settings;
    if (!root.is_object()) {
        Log::Error(source + ": must hold a JSON object, found " + std::string(root.type_name()));
        return settings;
    }

    const Reader read(source);
    read.WarnUnknown(root, "", {"storeUrl", "socialUrl", "ads"});
    read.Link(root, "storeUrl", settings.storeUrl);
    read.Link(root, "socialUrl", settings.socialUrl);

    // The links were read before this point, so they survive a missing or malformed ads section.
    if (!root.contains("ads")) {
        read.Error("ads", "is missing; adverts have no unit");
        return settings;
    }
    const json& ads = root.at("ads");
    if (!ads.is_object()) {
        read.Error("ads", std::string("must be an object, found ") + ads.type_name());
        return settings;
    }
    const std::string prefix = "ads.";
    read.WarnUnknown(ads, prefix,
                     {"provider", "rewardedReviveUnitId", "rewardedWheelUnitId", "loadDelaySeconds", "countdownSeconds"});
    // Only checked, not stored: settings.ads.provider keeps "local" whatever the file says. An
    // absent key is passed over silently.
    std::string provider;
    read.Text(ads, prefix, "provider", provider, Reader::Missing::Allowed, "using \"local\"");
    if (!provider.empty() && provider != "local")
        read.Error("ads.provider", "names the unknown provider \"" + provider + "\" (known: \"local\"); using \"local\"");
    // Each id is read on its own: a bad one stays empty and the other is still filled.
    read.Text(ads, prefix, "rewardedReviveUnitId", settings.ads.rewardedReviveUnitId, Reader::Missing::Error,
              "the revive advert is off");
    read.Text(ads, prefix, "rewardedWheelUnitId", settings.ads.rewardedWheelUnitId, Reader::Missing::Error,
              "the wheel advert is off");
    read.Seconds(ads, prefix, "loadDelaySeconds", settings.ads.loadDelaySeconds);
    read.Seconds(ads, prefix, "countdownSeconds", settings.ads.countdownSeconds);
    return settings;
}

}  // namespace engine
