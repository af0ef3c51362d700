#pragma once
// Refused input: a data file (scene, template, level, replay) that cannot be used as it is.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where in a data file a problem sits, for messages such as
// "assets/scenes/menu.json: object 'Door' (id 4): component 'Door': field 'speed': expected a number".
struct DataPlace {
    std::string file;
    std::string object;
    std::string component;
    std::string field;

    std::string Describe() const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

// A bad value quoted in a message: at most maxChars characters, control characters shown as '?'.
std::string Excerpt(std::string_view text, size_t maxChars = 40);

}  // namespace engine
