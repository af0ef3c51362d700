/*
 * Writes a trace of selected objects as text: the constructor opens the file and fixes the tag
 * list, and each WriteFrame call filters the world's objects by it and sends one line of JSON.
 */
#include "engine/debug/FrameTrace.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace engine {

FrameTrace::FrameTrace(const std::string& path, std::vector<std::string> extraTags) : out_(path), tags_{"Player"} {
    if (!out_) throw LoadError(path + ": cannot write the trace");
    for (std::string& tag : extraTags)
        if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end()) tags_.push_back(std::move(tag));
}

nlohmann::json FrameTrace::Describe(const GameObject& object) {
    nlohmann::json o;
    o["name"] = object.name;
    o["tag"] = object.tag;
    const Vec3 p = object.transform.position();
    o["x"] = p.x;
    o["y"] = p.y;
    // Components write into the same JSON object, so a key they reuse replaces the value set
    // above; "active" is set afterwards and wins.
    for (const auto& c : object.components()) c->WriteTrace(o);
    o["active"] = object.activeInHierarchy();
    return o;
}

void FrameTrace::WriteFrame(const World& world, int frame) {
    nlohmann::json line;
    line["frame"] = frame;
    line["time"] = world.time().time;
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* o : world.AllObjects())
        if (!o->DestroyPending() && std::find(tags_.begin(), tags_.end(), o->tag) != tags_.end())
            objects.push_back(Describe(*o));
    line["objects"] = std::move(objects);
    out_ << line.dump() << '\n';
    // Flushed on each frame so that finished lines reach the file even if the run ends abruptly.
    out_.flush();
}

}  // namespace engine
