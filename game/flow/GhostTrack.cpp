/*
 * Stores a run as a line-based text file and answers where the hero was at a given time. Save
 * writes a header, named fields and one line per sample; Parse reads the same form and throws on
 * the first bad line. Load turns such a failure into a warning and an empty result, so a damaged
 * file costs the ghost and not the level. At depends on the non-empty, time-ordered samples that
 * Parse enforces, because it searches them by halves.
 */
#include "game/flow/GhostTrack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr const char* kMagic = "platformer-ghost";
constexpr float kMaxCoordinate = 1e6f;  // far beyond any level; keeps NaN and absurd values out

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw engine::LoadError(file + ":" + std::to_string(line) + ": " + what);
}

// Takes one whole word and rejects it unless all of it is a number: "12" passes, "12abc" leaves
// characters over and fails, and a missing word fails as empty. The magnitude limit applies to
// times and frames too, as they are read through here. The quoted text is cut to 24 characters to
// keep the message short.
float ReadFinite(std::istringstream& in, const std::string& file, int line, const char* what) {
    std::string word;
    in >> word;
    char* end = nullptr;
    const float value = word.empty() ? NAN : std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        Fail(file, line, std::string(what) + " must be a finite number, found \"" + word.substr(0, 24) + "\"");
    return value;
}

}  // namespace

// The name becomes part of a file name, so dots, slashes and spaces are refused; a level name
// cannot lead outside the "ghosts" folder.
bool GhostTrack::IsLevelName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

std::filesystem::path GhostTrack::FileFor(const std::filesystem::path& dataFolder, const std::string& level) {
    return dataFolder / "ghosts" / (level + ".ghost");
}

std::filesystem::path GhostTrack::ReplayFileFor(const std::filesystem::path& dataFolder, const std::string& level) {
    return dataFolder / "ghosts" / (level + ".replay");
}

GhostTrack GhostTrack::Parse(const std::string& text, const std::string& file) {
    GhostTrack track;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool header = false, hasTime = false;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so error messages give the true line
        // in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        // The first line that is neither blank nor a comment must be the header; nothing else is
        // accepted before it.
        if (!header) {
            int version = 0;
            if (word != kMagic || !(in >> version) || version != kFormatVersion)
                Fail(file, number, std::string("not a ghost (the first line must be \"") + kMagic + " 1\")");
            header = true;
        } else if (word == "level") {
            in >> track.level;
        } else if (word == "sheet") {
            in >> track.sheet;
        } else if (word == "time") {
            track.finishTime = ReadFinite(in, file, number, "the finish time");
            hasTime = track.finishTime > 0;
            if (!hasTime) Fail(file, number, "the finish time must be above 0");
        } else {
            // Any line without a known keyword is taken as a sample. The cap is tested before
            // reading, so an oversized file stops here instead of growing the list.
            if (track.samples.size() >= kMaxSamples)
                Fail(file, number, "more than " + std::to_string(kMaxSamples) + " samples");
            // The line is read again from its start because its first word, the clock, was already
            // taken while looking for a keyword.
            std::istringstream sample(line);
            GhostSample s;
            s.time = ReadFinite(sample, file, number, "the clock");
            s.x = ReadFinite(sample, file, number, "x");
            s.y = ReadFinite(sample, file, number, "y");
            const float flip = ReadFinite(sample, file, number, "the facing");
            const float frame = ReadFinite(sample, file, number, "the frame");
            if (flip != 0 && flip != 1) Fail(file, number, "the facing must be 0 or 1");
            // The upper bound and the whole-number test make the later conversion to int exact.
            if (frame < 0 || frame > 100000 || frame != std::floor(frame))
                Fail(file, number, "the frame must be a whole number from 0");
            // Equal times are allowed: six significant digits write both 10000.02 and 10000.03 as
            // 10000, and a long run must still load.
            if (!track.samples.empty() && s.time < track.samples.back().time)
                Fail(file, number, "samples must come in clock order");
            s.flipX = flip == 1;
            s.frame = static_cast<int>(frame);
            track.samples.push_back(s);
        }
    }
    if (!header) Fail(file, 1, "empty file");
    if (!hasTime) Fail(file, number, "no \"time\" line");
    if (track.samples.empty()) Fail(file, number, "no samples");
    return track;
}

std::optional<GhostTrack> GhostTrack::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the normal case before the first win, so it gives no warning.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Parse(text.str(), file.string());
    } catch (const engine::LoadError& e) {
        engine::Log::Warning(std::string("ghost: ") + e.what() + "; the level shows no ghost until a new best run");
        return std::nullopt;
    }
}

// Writes beside the target and renames at the end, so a failed write leaves the previous best file
// as it was. False means that the new run was not stored.
bool GhostTrack::Save(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path part = file.string() + ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << kMagic << ' ' << kFormatVersion << "\nlevel " << level << "\ntime " << finishTime << "\nsheet " << sheet
            << '\n';
        // The numbers as a stream writes them (six significant digits, %g), formatted without the stream:
        // a two-minute run has thousands of lines.
        std::string text;
        // About 32 bytes a line is an estimate to avoid repeated growth; longer lines still fit.
        text.reserve(samples.size() * 32);
        // Large enough for any int and for a float at six digits, so the conversions below cannot
        // run out of room and their error code is not read.
        char number[32];
        const auto put = [&](auto value, char after) {
            char* written;
            if constexpr (std::is_floating_point_v<decltype(value)>)
                written = std::to_chars(number, number + sizeof number, value, std::chars_format::general, 6).ptr;
            else
                written = std::to_chars(number, number + sizeof number, value).ptr;
            text.append(number, written);
            text += after;
        };
        for (const GhostSample& s : samples) {
            put(s.time, ' ');
            put(s.x, ' ');
            put(s.y, ' ');
            put(s.flipX ? 1 : 0, ' ');
            put(s.frame, '\n');
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // A stream keeps its failed state, so this one test also catches errors from the earlier
        // writes.
        if (!out.flush()) {
            engine::Log::Warning("ghost: cannot write " + part.string() + "; the best run is not kept");
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        engine::Log::Warning("ghost: cannot write " + file.string() + " (" + ec.message() + ")");
        // Reuses ec, so the rename's message has to be logged first.
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

// Before the first sample there is no answer; from the last one on, the final sample is held.
std::optional<GhostSample> GhostTrack::At(float time) const {
    if (samples.empty() || time < samples.front().time) return std::nullopt;
    if (time >= samples.back().time) return samples.back();
    // Finds the first sample later than the time. The two returns above guarantee that one exists
    // and that another precedes it, so next - 1 is valid.
    const auto next = std::upper_bound(samples.begin(), samples.end(), time,
                                       [](float t, const GhostSample& s) { return t < s.time; });
    const GhostSample& b = *next;
    const GhostSample& a = *(next - 1);
    const float span = b.time - a.time;
    // Share of the way from a to b: between 1.0 s at x 2 and 1.5 s at x 4, a time of 1.25 gives k
    // = 0.5 and x = 3.
    const float k = span > 0 ? (time - a.time) / span : 0;
    // Facing and animation frame come from the earlier sample unchanged, since values between two
    // of them would mean nothing.
    GhostSample s = a;
    s.time = time;
    s.x = a.x + (b.x - a.x) * k;
    s.y = a.y + (b.y - a.y) * k;
    return s;
}

}  // namespace game
