/*
 * Reads, plays back and records input as text lines of the form "frame name value". Parse checks
 * the lines and builds the event list, Player::Feed applies it frame by frame, and ReplayRecorder
 * writes the same format. Events hold changes, not full states, so both the player and the
 * recorder keep the latest value of each input, separately for the device and on-screen channels.
 */
#include "engine/input/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Errors.h"
#include "engine/input/InputBindings.h"

namespace engine {

namespace {
// Carriage returns are trimmed too, so a file with Windows line ends reads the same.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool IsAxis(const std::string& name) {
    const auto& axes = InputBindings::AxisNames();
    return std::find(axes.begin(), axes.end(), name) != axes.end();
}

// Names that exist only on screen are not in ButtonNames, yet they take button values in a replay.
bool IsButton(const std::string& name) {
    const auto& buttons = InputBindings::ButtonNames();
    return Replay::IsOnScreenOnly(name) || std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

// An input's value as written: an axis from -1 to 1, a button 0 (up) or 1 (held).
float ReadValue(const std::string& name, const std::string& text, const std::string& where) {
    const bool axis = IsAxis(name);
    if (!axis && !IsButton(name)) throw LoadError(where + ": unknown input '" + Excerpt(name) + "'");
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be consumed, so "1x" fails. The finite test is needed because from_chars
    // accepts "inf" and "nan".
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        throw LoadError(where + ": '" + Excerpt(text) + "' is not a number");
    if (axis && (value < -1 || value > 1))
        throw LoadError(where + ": the axis '" + name + "' takes values from -1 to 1, not " + Excerpt(text));
    if (!axis && value != 0 && value != 1)
        throw LoadError(where + ": the button '" + name + "' takes 0 or 1, not " + Excerpt(text));
    return value;
}

}  // namespace

Replay Replay::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open the replay");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// The first bad line throws with its file and line number, so a caller gets a complete replay or
// none. Blank and comment lines are skipped but still counted, which keeps the reported numbers
// true to the file.
Replay Replay::Parse(const std::string& text, const std::string& file) {
    Replay replay;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    bool sawHeader = false;
    int lastFrame = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // A "#" starts a comment anywhere in a line, not only at its beginning.
        const size_t hash = raw.find('#');
        const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        const std::string where = file + ": line " + std::to_string(lineNo);
        std::istringstream words(line);
        std::string first;
        words >> first;
        // The header must be the first line with content; nothing else is read before the version
        // is known to fit.
        if (!sawHeader) {
            int version = 0;
            if (first != "platformer-replay" || !(words >> version))
                throw LoadError(where + ": expected the header \"platformer-replay " + std::to_string(kFormatVersion) + "\"");
            if (version != kFormatVersion)
                throw LoadError(where + ": replay format version " + std::to_string(version) + " is not supported (this game reads version " +
                                std::to_string(kFormatVersion) + ")");
            sawHeader = true;
            continue;
        }
        if (first == "scene") {
            std::string rest;
            // Takes the rest of the line rather than one word, so a scene name or path may contain
            // spaces.
            std::getline(words, rest);
            replay.scene = Trim(rest);
            if (replay.scene.empty()) throw LoadError(where + ": 'scene' needs a name, index or path");
            continue;
        }
        if (first == "seed") {
            std::string value;
            words >> value;
            uint64_t seed = 0;
            // Reading into an unsigned type refuses a minus sign, and a number too large for 64
            // bits comes back as an error instead of wrapping.
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size() || value.empty())
                throw LoadError(where + ": 'seed' needs a non-negative integer");
            replay.seed = seed;
            replay.hasSeed = true;
            continue;
        }
        // Any other line is an event: "12 touch:Jump 1" gives frame 12, the on-screen channel, the
        // name "Jump" and the value 1.
        int frame = 0;
        auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
        if (ec != std::errc() || ptr != first.data() + first.size() || frame < 0)
            throw LoadError(where + ": expected '<frame> <input name> <value>'");
        std::string name, value, extra;
        // Exactly three words are allowed; managing to read a fourth is the error.
        if (!(words >> name >> value) || (words >> extra))
            throw LoadError(where + ": expected '<frame> <input name> <value>'");
        // Equal frames are fine, so several inputs can change at once. The order matters because
        // Player::Feed stops at the first event that lies ahead.
        if (frame < lastFrame) throw LoadError(where + ": frames must not go backwards");
        lastFrame = frame;
        ReplayEvent event;
        event.frame = frame;
        if (name.rfind("touch:", 0) == 0) {
            event.onScreen = true;
            name = name.substr(6);
        }
        // An on-screen-only name needs no "touch:" prefix; the recorder relies on this and leaves
        // it out.
        event.onScreen = event.onScreen || IsOnScreenOnly(name);
        if (name.empty()) throw LoadError(where + ": empty input name");
        event.name = name;
        event.value = ReadValue(event.name, value, where);
        replay.events.push_back(std::move(event));
    }
    if (!sawHeader) throw LoadError(file + ": empty replay (no \"platformer-replay\" header)");
    return replay;
}

// Applies every event due up to this frame, so a skipped frame number loses no change; when
// several concern one input, the last wins. With "10 Jump 1" and "14 Jump 0", frames 10 to 13 set
// 1 and later ones 0.
void Replay::Player::Feed(int frame, Input& input) {
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
        const ReplayEvent& e = replay_.events[next_++];
        (e.onScreen ? onScreen_ : device_)[e.name] = e.value;
    }
    // All values seen so far are set on each call, not just the new ones, because a held input has
    // no event of its own.
    for (const auto& [name, value] : device_) input.device().Set(name, value);
    for (const auto& [name, value] : onScreen_) input.onScreen().Set(name, value);
}

// Writes the header, scene and seed in the form Parse expects, and throws when the file cannot be
// opened.
ReplayRecorder::ReplayRecorder(const std::string& path, const std::string& scene, uint64_t seed) : out_(path) {
    if (!out_) throw LoadError(path + ": cannot write the replay");
    out_.precision(9);  // floats read back exactly
    out_ << "platformer-replay " << Replay::kFormatVersion << "\n";
    out_ << "scene " << scene << "\n";
    out_ << "seed " << seed << "\n";
}

// Writes only what differs from the last written value: 0, 0, 1, 1, 0 over five frames gives one
// line for the 1 and one for the final 0.
void ReplayRecorder::RecordChannel(int frame, const InputChannel& channel, bool onScreen) {
    auto& last = onScreen ? lastOnScreen_ : lastDevice_;
    auto write = [&](const std::string& name, float value) {
        const bool prefix = onScreen && !Replay::IsOnScreenOnly(name);
        out_ << frame << ' ' << (prefix ? "touch:" : "") << name << ' ' << value << "\n";
        lastWrittenFrame_ = frame;
        last[name] = value;
    };
    for (const auto& [name, value] : channel.Values()) {
        auto it = last.find(name);
        // An input first seen at 0 is not written, since playback has nothing to change for it.
        if ((it == last.end() && value != 0) || (it != last.end() && it->second != value)) write(name, value);
    }
    // Values that went away read as released.
    std::vector<std::string> gone;
    // The names are gathered first so that write does not alter the map while it is being walked.
    // It then stores 0, so a release is written once.
    for (const auto& [name, value] : last)
        if (value != 0 && !channel.Values().count(name)) gone.push_back(name);
    for (const std::string& name : gone) write(name, 0);
}

void ReplayRecorder::Record(int frame, const Input& input) {
    RecordChannel(frame, input.device(), false);
    RecordChannel(frame, input.onScreen(), true);
    // Flushed each frame so that a run that crashes still leaves the lines recorded up to then.
    out_.flush();
}

void ReplayRecorder::Close(int framesRecorded) {
    if (!out_.is_open()) return;
    // With 100 frames recorded and the last change at 40, this adds an event at frame 98. It
    // repeats the axis's last value, or 0 if it was never written, so it brings no new movement.
    if (framesRecorded - 2 > lastWrittenFrame_) {
        auto it = lastDevice_.find("Horizontal");
        out_ << "# the run ends here\n" << framesRecorded - 2 << " Horizontal " << (it == lastDevice_.end() ? 0.0f : it->second) << "\n";
    }
    out_.close();
}

}  // namespace engine
