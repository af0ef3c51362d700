#pragma once
// The platform services the game reaches through class-wide operations: the key-value store, analytics, rewarded
// adverts, localisation, links and the build settings. The executable installs the real ones; until then (and in
// tests that install none) the store lives in memory and the other services are absent.
#include <filesystem>
#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Localization.h"
#include "engine/services/RewardedAds.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class Services {
public:
    // Always usable: an in-memory store when none was installed.
    static KeyValueStore& Store();
    static Analytics* analytics();
    static RewardedAdProvider* ads();
    static Localization* localization();
    static LinkOpener* links();
    static const BuildSettings& settings();
    // The player's data folder (the store's, the log's), for files the game keeps beside its saves; empty when
    // none was installed (tests), and then such files are not kept.
    static const std::filesystem::path& dataFolder();

    static void SetStore(std::shared_ptr<KeyValueStore> store);
    static void SetAnalytics(std::shared_ptr<Analytics> analytics);
    static void SetAds(std::shared_ptr<RewardedAdProvider> ads);
    static void SetLocalization(std::shared_ptr<Localization> localization);
    static void SetLinks(std::shared_ptr<LinkOpener> links);
    static void SetSettings(BuildSettings settings);
    static void SetDataFolder(std::filesystem::path folder);
    // Back to a fresh in-memory store and no services.
    static void Reset();
};

// Writes "KEY=VALUE" into the store: an integer when VALUE is one, else a float. Throws LoadError otherwise.
void ApplyStoreSetting(KeyValueStore& store, const std::string& assignment);

}  // namespace engine
