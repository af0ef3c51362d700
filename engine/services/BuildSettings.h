#pragma once
// Settings fixed at build time, read from assets/config.json: the store and social links and the advert setup.
// A bad file never stops the game: each problem is an error line naming the file and the key, and that key keeps
// its default (links off, no advert unit, the local provider's timings).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AdSettings {
    std::string provider = "local";      // the only provider built in: LocalAdProvider
    std::string rewardedReviveUnitId;    // the lose menu's advert that revives at the last checkpoint
    std::string rewardedWheelUnitId;     // the fortune wheel's advert that spins it
    float loadDelaySeconds = 1.0f;       // local provider: real seconds until a requested advert is ready
    float countdownSeconds = 5.0f;       // local provider: real seconds to watch before the reward is earned
};

struct BuildSettings {
    static constexpr const char* kFileName = "config.json";

    std::string storeUrl;   // the game's store page (rate request)
    std::string socialUrl;  // the game's social-media page (settings)
    AdSettings ads;

    // The links the game may open; empty ones are left out.
    std::vector<std::string> Links() const;

    // Reads the file; problems are logged as above.
    static BuildSettings Load(const std::filesystem::path& file);
    // Reads JSON text; `source` names it in messages.
    static BuildSettings Parse(std::string_view text, const std::string& source);
    static BuildSettings FromJson(const nlohmann::json& root, const std::string& source);
};

}  // namespace engine
