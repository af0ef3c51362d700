#pragma once
// Opens the game's own links in the system browser. Only an http(s) address that is one of the links of the
// build settings is opened; anything else (another address, another scheme, a file path) is refused with a
// warning, so no scene or data file can make the game open something else.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
public:
    // Hands a link to the system; 0 on success, as SDL_OpenURL. Tests put their own in its place.
    using SystemOpen = std::function<int(const char* url)>;

    // `allowedLinks`: usually BuildSettings::Links(). Entries that are not http(s) addresses are dropped with a
    // warning. Without `systemOpen`, SDL_OpenURL is used.
    explicit LinkOpener(std::vector<std::string> allowedLinks, SystemOpen systemOpen = {});

    // True when the link was handed to the browser.
    bool Open(std::string_view url) const;
    bool IsAllowed(std::string_view url) const;

    // "http://" or "https://" (any case), then a host of letters, digits, dots and dashes with an optional port,
    // then an optional path; no spaces, control characters, backslashes or user names ("https://a@b").
    static bool IsWebAddress(std::string_view url);

private:
    std::vector<std::string> allowed_;
    SystemOpen systemOpen_;
};

}  // namespace engine
