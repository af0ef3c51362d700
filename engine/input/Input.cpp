/*
 * Merges contributed values by magnitude and moves them through the next, current and previous
 * frames.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

void InputChannel::Contribute(std::string_view name, float value) {
    auto it = next_.find(name);
    if (it == next_.end()) next_.emplace(std::string(name), value);
    else if (std::fabs(value) > std::fabs(it->second)) it->second = value;
}

void InputChannel::Latch() {
    previous_ = std::move(current_);
    // Copied, not moved: latching again without BeginFeed repeats these values.
    current_ = next_;
}

}  // namespace engine
