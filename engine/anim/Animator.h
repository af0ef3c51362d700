#pragma once
// An animation state machine's parameters: named floats, booleans, integers and triggers.
// Game code sets them; the state machine reads them to pick its transitions.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    void SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }

    float GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
    bool GetBool(std::string_view name) const { return Find(bools_, name, false); }
    int GetInteger(std::string_view name) const { return Find(ints_, name, 0); }
    bool IsTriggerSet(std::string_view name) const { return Find(triggers_, name, false); }

protected:
    template <class V>
    static V Find(const std::map<std::string, V, std::less<>>& m, std::string_view name, V fallback) {
        auto it = m.find(name);
        return it == m.end() ? fallback : it->second;
    }
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace engine
