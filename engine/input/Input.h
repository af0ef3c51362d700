#pragma once
// Named input axes and buttons, in two sources the game reads separately: the devices (keyboard, game
// controller) and the on-screen touch controls. Each frame every feeder contributes values, then Latch makes
// them this frame's values and derives the pressed / released edges.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class InputChannel {
public:
    // Start collecting the next frame's values.
    void BeginFeed() { next_.clear(); }
    // Merge a value into the next frame: a button is held if any feeder holds it; an axis takes the
    // contribution of largest magnitude.
    void Contribute(std::string_view name, float value);
    // Set a value outright (a replay sets every value it knows).
    void Set(std::string_view name, float value) { next_[std::string(name)] = value; }
    // The collected values become this frame's values.
    void Latch();

    float GetAxisRaw(std::string_view name) const { return Value(current_, name); }
    float GetAxis(std::string_view name) const { return GetAxisRaw(name); }
    bool GetButton(std::string_view name) const { return Value(current_, name) >= 0.5f; }
    bool GetButtonDown(std::string_view name) const {
        return Value(current_, name) >= 0.5f && Value(previous_, name) < 0.5f;
    }
    bool GetButtonUp(std::string_view name) const {
        return Value(current_, name) < 0.5f && Value(previous_, name) >= 0.5f;
    }
    // This frame's values (zero values may be absent).
    const std::map<std::string, float, std::less<>>& Values() const { return current_; }
    void Clear() {
        next_.clear();
        current_.clear();
        previous_.clear();
    }

private:
    static float Value(const std::map<std::string, float, std::less<>>& m, std::string_view name) {
        auto it = m.find(name);
        return it == m.end() ? 0.0f : it->second;
    }
    std::map<std::string, float, std::less<>> next_, current_, previous_;
};

class Input {
public:
    InputChannel& device() { return device_; }
    InputChannel& onScreen() { return onScreen_; }
    const InputChannel& device() const { return device_; }
    const InputChannel& onScreen() const { return onScreen_; }
    void BeginFeed() {
        device_.BeginFeed();
        onScreen_.BeginFeed();
    }
    void Latch() {
        device_.Latch();
        onScreen_.Latch();
    }

private:
    InputChannel device_;
    InputChannel onScreen_;
};

}  // namespace engine
