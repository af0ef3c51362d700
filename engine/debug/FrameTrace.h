#pragma once
// JSON Lines, one line a frame: {"frame":N,"time":T,"objects":[{"name":..,"tag":..,"x":..,"y":..,...}]}.
// Objects tagged "Player" are always traced; more tags can be added. Each component adds what it knows
// (velocity, contact flags, health...) through Component::WriteTrace.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

class FrameTrace {
public:
    // Throws LoadError when the file cannot be written.
    FrameTrace(const std::string& path, std::vector<std::string> extraTags);
    void WriteFrame(const World& world, int frame);
    static nlohmann::json Describe(const GameObject& object);

private:
    std::ofstream out_;
    std::vector<std::string> tags_;
};

}  // namespace engine
