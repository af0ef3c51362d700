/*
 * Vets a link twice before handing it to the system: a small parser checks its form, then the link
 * must equal one of the entries kept at construction. The constructor filters its list with the
 * same form check, so allowed_ holds only addresses that pass it. Open logs each outcome through
 * ForLog and changes no member.
 */
#include "engine/services/LinkOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case. The size test comes first
// because std::equal reads prefix.size() characters of `text`.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), prefix.begin(),
                      [](char t, char p) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// The link as it may appear in a log line: cut short and with control characters shown as '?'.
std::string ForLog(std::string_view url) {
    std::string shown(url.substr(0, 200));
    for (char& c : shown)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    // Replacing characters keeps the length, so a difference in size means the text was cut.
    if (url.size() > shown.size()) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace

bool LinkOpener::IsWebAddress(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;

    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\') return false;
    }
    const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, hostEnd);
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        // The tests run in this order so that std::stoi sees one to five digits and cannot throw.
        // 65535 passes, 65536 is refused.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            std::stoi(std::string(port)) > 65535)
            return false;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

LinkOpener::LinkOpener(std::vector<std::string> allowedLinks, SystemOpen systemOpen)
    : systemOpen_(std::move(systemOpen)) {
    for (std::string& link : allowedLinks) {
        if (IsWebAddress(link)) allowed_.push_back(std::move(link));
        else Log::Warning("links: " + ForLog(link) + " is not an http(s) address and will never be opened");
    }
    if (!systemOpen_) systemOpen_ = [](const char* url) { return SDL_OpenURL(url); };
}

bool LinkOpener::IsAllowed(std::string_view url) const {
    return IsWebAddress(url) && std::find(allowed_.begin(), allowed_.end(), url) != allowed_.end();
}

bool LinkOpener::Open(std::string_view url) const {
    if (!IsWebAddress(url)) {
        Log::Warning("links: refused to open " + ForLog(url) + ": not an http(s) address");
        return false;
    }
    if (!IsAllowed(url)) {
        Log::Warning("links: refused to open " + ForLog(url) + ": not one of the game's links");
        return false;
    }
    // A string_view need not end in a zero byte, which the opener's C string requires.
    const std::string link(url);
    // Clears any older SDL error, so that the reason read after a failure belongs to this call.
    SDL_ClearError();
    if (systemOpen_(link.c_str()) != 0) {
        const std::string reason = SDL_GetError();
        Log::Warning("links: the system could not open " + ForLog(url) + (reason.empty() ? "" : ": " + reason));
        return false;
    }
    Log::Info("links: opened " + ForLog(url));
    return true;
}

}  // namespace engine
