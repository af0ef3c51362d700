/*
 * Holds the shared service objects in one static record and turns KEY=VALUE text into store
 * entries. Getters hand out plain pointers or references into that record, so a service fetched
 * earlier may be gone after a setter or Reset replaces it. The store is created on demand, while
 * the other service pointers stay null until set.
 */
#include "engine/services/Services.h"

#include <charconv>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

namespace {
struct Installed {
    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<RewardedAdProvider> ads;
    std::shared_ptr<Localization> localization;
    std::shared_ptr<LinkOpener> links;
    BuildSettings settings;
    std::filesystem::path dataFolder;
};
Installed& State() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static Installed installed;
    return installed;
}
}  // namespace

KeyValueStore& Services::Store() {
    // A reference to the slot itself, so the store made below stays installed for later calls.
    auto& s = State().store;
    if (!s) {
        s = std::make_shared<KeyValueStore>();
        s->OpenInMemory();
    }
    return *s;
}
Analytics* Services::analytics() { return State().analytics.get(); }
RewardedAdProvider* Services::ads() { return State().ads.get(); }
Localization* Services::localization() { return State().localization.get(); }
LinkOpener* Services::links() { return State().links.get(); }
const BuildSettings& Services::settings() { return State().settings; }
const std::filesystem::path& Services::dataFolder() { return State().dataFolder; }

void Services::SetStore(std::shared_ptr<KeyValueStore> store) { State().store = std::move(store); }
void Services::SetAnalytics(std::shared_ptr<Analytics> analytics) { State().analytics = std::move(analytics); }
void Services::SetAds(std::shared_ptr<RewardedAdProvider> ads) { State().ads = std::move(ads); }
void Services::SetLocalization(std::shared_ptr<Localization> l) { State().localization = std::move(l); }
void Services::SetLinks(std::shared_ptr<LinkOpener> links) { State().links = std::move(links); }
void Services::SetSettings(BuildSettings settings) { State().settings = std::move(settings); }
void Services::SetDataFolder(std::filesystem::path folder) { State().dataFolder = std::move(folder); }
// Releases this record's share of each service; an object that others still share lives on. The
// next Store() call makes a new store.
void Services::Reset() { State() = Installed{}; }

void ApplyStoreSetting(KeyValueStore& store, const std::string& assignment) {
    // Splits at the first '=', so "a=b=c" has the value "b=c", which both number tests then
    // refuse.
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
        throw LoadError("--set " + assignment + ": expected KEY=VALUE");
    const std::string key = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    int32_t i = 0;
    auto [ip, iec] = std::from_chars(value.data(), value.data() + value.size(), i);
    // The whole value must be used up: "3.5" stops at the dot and goes on to the float test. So
    // does "3000000000", which is out of range for 32 bits.
    if (iec == std::errc() && ip == value.data() + value.size() && !value.empty()) {
        store.SetInt(key, i);
        return;
    }
    float f = 0;
    auto [fp, fec] = std::from_chars(value.data(), value.data() + value.size(), f);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (fec == std::errc() && fp == value.data() + value.size() && !value.empty() && std::isfinite(f)) {
        store.SetFloat(key, f);
        return;
    }
    throw LoadError("--set " + assignment + ": the value must be an integer or a float");
}

}  // namespace engine
