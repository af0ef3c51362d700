#pragma once
// Recorded input. A replay is text, one item a line, '#' starts a comment:
//   platformer-replay 1
//   scene <name, index or path>
//   seed <integer>
//   <frame> <input name> <value>
// A line sets the named input from that frame on until another line changes it. Plain names are device
// inputs ("Horizontal", "Jump", ...); "Left" and "Right" and names written "touch:<name>" are on-screen inputs.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ReplayEvent {
    int frame = 0;
    bool onScreen = false;
    std::string name;
    float value = 0;
};

class Replay {
public:
    static constexpr int kFormatVersion = 1;

    // Throws LoadError naming the file and line.
    static Replay Load(const std::string& path);
    static Replay Parse(const std::string& text, const std::string& fileForMessages);

    std::string scene;
    uint64_t seed = 0;
    bool hasSeed = false;
    std::vector<ReplayEvent> events;  // sorted by frame, in file order within a frame

    // The last frame that changes an input (-1 for a replay without events).
    int LastFrame() const { return events.empty() ? -1 : events.back().frame; }

    // Feeds the values set for this frame and every earlier one into the input (call once a frame, in order).
    class Player {
    public:
        explicit Player(const Replay& replay) : replay_(replay) {}
        void Feed(int frame, Input& input);

    private:
        const Replay& replay_;
        size_t next_ = 0;
        std::map<std::string, float> device_, onScreen_;
    };

    static bool IsOnScreenOnly(const std::string& name) { return name == "Left" || name == "Right"; }
};

// Writes the input of a run as a replay: a line for every value that changed since the previous frame.
class ReplayRecorder {
public:
    // Throws LoadError when the file cannot be written.
    ReplayRecorder(const std::string& path, const std::string& scene, uint64_t seed);
    void Record(int frame, const Input& input);
    // Ends the file so that it replays for as many frames as were recorded, also when the last frames changed
    // no input (the replay runs one frame past its last line).
    void Close(int framesRecorded);

private:
    void RecordChannel(int frame, const InputChannel& channel, bool onScreen);
    std::ofstream out_;
    std::map<std::string, float> lastDevice_, lastOnScreen_;
    int lastWrittenFrame_ = -1;
};

}  // namespace engine
