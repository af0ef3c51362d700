/*
 * Turns the JSON description of an animation controller into an AnimatorController and keeps
 * finished controllers by name. AnimationLibrary::Get looks in its map first, then locates the
 * file, parses it and stores the result; a FieldCodec calls Get while component data is being
 * read, so mistakes surface at that point. The parsing is done by a reader that lives for one
 * description and replaces names with indices into the controller's vectors. That fixes its order:
 * sheet and parameters, then states, which pull in the clips they name, then the default state and
 * the transitions. Any problem throws a LoadError, and the half-built controller is dropped with
 * the reader.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

// Returns the state's place in the states vector, which is what transitions and defaultState
// store. The -1 for an unknown name is also the value a transition from "any" holds in its from,
// so callers must tell the two cases apart themselves.
int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The result points into the parameters vector, so it holds until that vector next grows.
// ReadCondition relies on this to work out the parameter's index by subtraction.
const ParameterDef* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const ParameterDef& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

namespace {

// Reads one controller file, with the place of every problem in its messages.
class ControllerReader {
public:
    // The output, the clip indices and the default sheet gather in the members, so a reader serves
    // a single Read; Parse makes a new one for each call.
    ControllerReader(const std::string& name, const std::string& file) : file_(file) {
        out_ = std::make_shared<AnimatorController>();
        out_->name = name;
        out_->file = file;
    }

    std::shared_ptr<const AnimatorController> Read(const json& d) {
        if (!d.is_object()) Fail("", "expected an object with \"states\" and \"transitions\"");
        static const char* const kKeys[] = {"sheet", "parameters", "clips", "states", "default", "transitions"};
        // Unknown keys are errors, so a misspelling such as "transition" is reported instead of
        // leaving a controller that silently lacks its transitions.
        for (const auto& [key, value] : d.items())
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
                Fail("", "unknown key '" + key + "'");
        if (d.contains("sheet")) {
            if (!d["sheet"].is_string()) Fail("", "\"sheet\" must be a sprite sheet name");
            sheet_ = d["sheet"].get<std::string>();
            // The returned sheet is not needed yet. Loading it here makes a bad name fail at the
            // top of the file, even when no state would use the sheet.
            LoadSheet(sheet_, "");
        }
        // Must come before the transitions, because their conditions look parameters up by name
        // and take their type from the declaration.
        if (d.contains("parameters")) ReadParameters(d["parameters"]);
        if (d.contains("clips")) {
            if (!d["clips"].is_object()) Fail("", "\"clips\" must be an object of clips by name");
            // Kept as raw JSON for now. ClipIndex parses an entry when a state first names it, so
            // clips that no state names are neither parsed nor added to the controller.
            clipData_ = d["clips"];
        }
        if (!d.contains("states") || !d["states"].is_object() || d["states"].empty())
            Fail("", "needs \"states\": an object of states by name");
        // Reading a state appends it to the states vector, so the order of this loop sets the
        // state indices that the default and the transitions refer to below.
        for (const auto& [stateName, s] : d["states"].items()) ReadState(stateName, s);
        if (d.contains("default")) {
            if (!d["default"].is_string()) Fail("", "\"default\" must be a state name");
            out_->defaultState = out_->FindState(d["default"].get<std::string>());
            if (out_->defaultState < 0) Fail("", "\"default\": no state named '" + d["default"].get<std::string>() + "'");
        } else if (out_->states.size() > 1) {
            // With a single state there is nothing to choose, so the key may be left out and
            // defaultState keeps the value it was constructed with.
            Fail("", "\"default\" must name the state to start in");
        }
        if (d.contains("transitions")) {
            if (!d["transitions"].is_array()) Fail("", "\"transitions\" must be a list");
            // Read last, since both ends of a transition must already be in the states vector.
            // List order is kept, which matters because the first transition that holds is the one
            // taken.
            for (size_t i = 0; i < d["transitions"].size(); ++i) ReadTransition(i, d["transitions"][i]);
        }
        return out_;
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw LoadError(file_ + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // Rethrows a sheet's load error with the place in this controller file that asked for it, so
    // the message names both files' side of the problem. The reference belongs to the sprite
    // library, not to the reader.
    const SpriteSheet& LoadSheet(const std::string& sheet, const std::string& where) const {
        try {
            return SpriteLibrary::Global().Get(sheet);
        } catch (const LoadError& e) {
            Fail(where, "sprite sheet '" + sheet + "': " + e.what());
        }
    }

    // Accepts a short form, "Speed": "float", and a long one, "Speed": {"type": "float",
    // "default": 1.5}. Defaults of every type are stored as a float, so a bool's true becomes 1.
    void ReadParameters(const json& p) {
        if (!p.is_object()) Fail("", "\"parameters\" must be an object: {\"Speed\": \"float\", ...}");
        for (const auto& [name, declared] : p.items()) {
            const std::string where = "parameter '" + name + "'";
            ParameterDef def;
            def.name = name;
            // Points at the value that holds the type name: the declaration itself in the short
            // form, its "type" member in the long one. The code below then handles both alike.
            const json* type = &declared;
            if (declared.is_object()) {
                for (const auto& [key, value] : declared.items())
                    if (key != "type" && key != "default") Fail(where, "unknown key '" + key + "'");
                if (!declared.contains("type")) Fail(where, "missing \"type\"");
                type = &declared["type"];
            }
            // A type that isn't a string becomes "", matches none of the names and ends in the
            // same error as an unknown word.
            const std::string t = type->is_string() ? type->get<std::string>() : "";
            if (t == "float") def.type = ParameterType::Float;
            else if (t == "int") def.type = ParameterType::Int;
            else if (t == "bool") def.type = ParameterType::Bool;
            else if (t == "trigger") def.type = ParameterType::Trigger;
            else Fail(where, "the type must be \"float\", \"int\", \"bool\" or \"trigger\"");
            // A float parameter takes any number, so 2 is accepted, while an int refuses 2.5. A
            // trigger matches none of the three branches, so giving it a default is an error.
            if (declared.is_object() && declared.contains("default")) {
                const json& v = declared["default"];
                if (def.type == ParameterType::Bool && v.is_boolean()) def.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
                else if (def.type == ParameterType::Int && v.is_number_integer()) def.defaultValue = v.get<float>();
                else if (def.type == ParameterType::Float && v.is_number()) def.defaultValue = v.get<float>();
                else Fail(where, "\"default\" does not fit the type " + t);
            }
            // The position in this vector is the parameterIndex that conditions store, so the
            // order must not change once transitions are being read.
            out_->parameters.push_back(def);
        }
    }

    // The clip a state names: one of "clips", else a clip of the default sheet.
    int ClipIndex(const std::string& clipName, const std::string& where) {
        // States that name the same clip share one entry in the controller's clips, and the clip
        // is parsed once.
        if (auto it = clipIndex_.find(clipName); it != clipIndex_.end()) return it->second;
        AnimationClip clip;
        // clipData_ is null when the file has no "clips", hence the type check first. An entry in
        // "clips" wins over a sheet clip of the same name.
        if (clipData_.is_object() && clipData_.contains(clipName)) {
            clip = ReadClip(clipName, clipData_[clipName]);
        } else if (!sheet_.empty() && LoadSheet(sheet_, where).FindClip(clipName)) {
            // A sheet clip named directly by a state becomes a clip with sprite frames alone.
            // ReadClip isn't involved, so the length has to be set here.
            clip.name = clipName;
            SetSprite(clip, sheet_, *LoadSheet(sheet_, where).FindClip(clipName), "");
            clip.length = clip.sprite.Length();
        } else {
            Fail(where, "unknown clip '" + clipName + "' (not in \"clips\"" +
                            (sheet_.empty() ? std::string("") : " nor in sheet '" + sheet_ + "'") + ")");
        }
        out_->clips.push_back(std::move(clip));
        // Clips are only appended, so an index handed out here stays valid while later clips are
        // added, where a pointer into the vector might not.
        const int index = static_cast<int>(out_->clips.size()) - 1;
        clipIndex_[clipName] = index;
        return index;
    }

    // Copies the frame list and rate into the clip, so the clip keeps no pointer into the sheet.
    // It also overwrites clip.loop, so a caller with its own loop setting must apply it
    // afterwards.
    static void SetSprite(AnimationClip& clip, const std::string& sheet, const SheetClip& frames,
                          const std::string& target) {
        clip.hasSprite = true;
        clip.sprite.sheet = sheet;
        clip.sprite.frames = frames.frames;
        clip.sprite.fps = frames.fps;
        clip.sprite.target = target;
        clip.loop = frames.loop;
    }

    // Builds a clip from its "clips" entry. All parts are optional: a clip may consist of just
    // tracks or events, or of nothing but a length.
    AnimationClip ReadClip(const std::string& clipName, const json& c) {
        const std::string where = "clip '" + clipName + "'";
        if (!c.is_object()) Fail(where, "expected a clip object");
        static const char* const kKeys[] = {"sprite", "loop", "length", "tracks", "events"};
        for (const auto& [key, value] : c.items())
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
                Fail(where, "unknown key '" + key + "'");
        AnimationClip clip;
        clip.name = clipName;
        // Must run before "loop" is read, because it sets clip.loop from the sprite frames and
        // would otherwise undo the explicit key.
        if (c.contains("sprite")) ReadSpriteTrack(clip, c["sprite"], where);
        if (c.contains("loop")) {
            if (!c["loop"].is_boolean()) Fail(where, "\"loop\" must be true or false");
            clip.loop = c["loop"].get<bool>();
        }
        if (c.contains("tracks")) {
            if (!c["tracks"].is_array()) Fail(where, "\"tracks\" must be a list");
            for (size_t i = 0; i < c["tracks"].size(); ++i)
                clip.tracks.push_back(ReadTrack(c["tracks"][i], where + ": track " + std::to_string(i + 1)));
        }
        if (c.contains("events")) {
            if (!c["events"].is_array()) Fail(where, "\"events\" must be a list");
            for (size_t i = 0; i < c["events"].size(); ++i)
                clip.events.push_back(ReadEvent(c["events"][i], where + ": event " + std::to_string(i + 1)));
            // Puts the events in time order whatever their order in the file. The sort is stable,
            // so two events at 0.5 s keep the order they were written in.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        // The clip lasts as long as its longest part unless it says otherwise.
        float length = clip.hasSprite ? clip.sprite.Length() : 0.0f;
        // With sprite frames lasting 0.5 s, a track of 0.8 s and an event at 1.0 s, the length
        // grows from 0.5 to 0.8 to 1.0.
        for (const PropertyTrack& t : clip.tracks) length = std::max(length, t.Length());
        for (const AnimationEvent& e : clip.events) length = std::max(length, e.time);
        if (c.contains("length")) {
            if (!c["length"].is_number() || c["length"].get<float>() < 0)
                Fail(where, "\"length\" must be a number of seconds >= 0");
            // Replaces the computed length in either direction: 0.6 cuts a clip whose parts reach
            // 1.0 s, and 2 holds it beyond its last part.
            length = c["length"].get<float>();
        }
        clip.length = length;
        return clip;
    }

    // Handles three forms: a string naming a clip of the file's sheet, an object with "clip", and
    // an object with its own "frames". The object forms may name another sheet and a target.
    void ReadSpriteTrack(AnimationClip& clip, const json& s, const std::string& where) {
        const std::string place = where + ": sprite";
        if (s.is_string()) {
            if (sheet_.empty()) Fail(place, "a clip named by the sheet needs the file's \"sheet\"");
            const SheetClip* frames = LoadSheet(sheet_, place).FindClip(s.get<std::string>());
            if (!frames) Fail(place, "sheet '" + sheet_ + "' has no clip '" + s.get<std::string>() + "'");
            SetSprite(clip, sheet_, *frames, "");
            return;
        }
        if (!s.is_object()) Fail(place, "expected a sheet clip name or {\"sheet\", \"clip\"} / {\"frames\", \"fps\"}");
        for (const auto& [key, value] : s.items())
            if (key != "sheet" && key != "clip" && key != "frames" && key != "fps" && key != "target")
                Fail(place, "unknown key '" + key + "'");
        // The entry's own sheet comes first and the file's sheet is the fallback, so one
        // controller can mix frames from several sheets.
        const std::string sheet = s.contains("sheet") && s["sheet"].is_string() ? s["sheet"].get<std::string>() : sheet_;
        if (sheet.empty()) Fail(place, "names no \"sheet\" and the file has none");
        const SpriteSheet& sh = LoadSheet(sheet, place);
        const std::string target = s.contains("target") && s["target"].is_string() ? s["target"].get<std::string>() : "";
        // "clip" takes precedence: when it is present the function returns before "frames" and
        // "fps" are looked at.
        if (s.contains("clip")) {
            if (!s["clip"].is_string()) Fail(place, "\"clip\" must be a clip name");
            const SheetClip* frames = sh.FindClip(s["clip"].get<std::string>());
            if (!frames) Fail(place, "sheet '" + sheet + "' has no clip '" + s["clip"].get<std::string>() + "'");
            SetSprite(clip, sheet, *frames, target);
            return;
        }
        if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty())
            Fail(place, "needs \"clip\" or a non-empty \"frames\" list");
        SheetClip frames;
        for (const json& f : s["frames"]) {
            // The integer test comes first so that the conversions run on a whole number. A sheet
            // of 16 frames accepts 0 to 15.
            if (!f.is_number_integer() || f.get<int>() < 0 || f.get<int>() >= sh.frameCount())
                Fail(place, "frames must be indices of sheet '" + sheet + "' (0 to " +
                                std::to_string(sh.frameCount() - 1) + ")");
            frames.frames.push_back(f.get<int>());
        }
        // Without the key the rate stays at SheetClip's own default. Zero is refused along with
        // negative rates, as it gives a frame no finite duration.
        if (s.contains("fps")) {
            if (!s["fps"].is_number() || s["fps"].get<float>() <= 0) Fail(place, "\"fps\" must be positive");
            frames.fps = s["fps"].get<float>();
        }
        SetSprite(clip, sheet, frames, target);
        // A hand-written frame list plays once unless told otherwise. This replaces the loop value
        // SetSprite just copied, and ReadClip can still turn looping on from the clip's "loop"
        // key.
        clip.loop = false;
    }

    // Splits a list of keys into one curve per channel, so that a two-part value such as a
    // position is stored as two separate curves sharing the same key times.
    PropertyTrack ReadTrack(const json& t, const std::string& where) {
        if (!t.is_object()) Fail(where, "expected a track object");
        for (const auto& [key, value] : t.items())
            if (key != "property" && key != "target" && key != "component" && key != "keys" && key != "interpolation" &&
                key != "keep")
                Fail(where, "unknown key '" + key + "'");
        PropertyTrack track;
        const std::string property = t.contains("property") && t["property"].is_string() ? t["property"].get<std::string>() : "";
        // Must equal the number of floats ReadValue returns for the kind, because the key loop
        // below indexes its result by channel. A new property needs both places changed together.
        size_t channels = 1;
        if (property == "position") { track.kind = PropertyTrack::Kind::Position; channels = 2; }
        else if (property == "color") { track.kind = PropertyTrack::Kind::Color; channels = 4; }
        else if (property == "active") track.kind = PropertyTrack::Kind::Active;
        else if (property == "enabled") track.kind = PropertyTrack::Kind::Enabled;
        else if (property == "volume") track.kind = PropertyTrack::Kind::Volume;
        else if (property == "rotation") track.kind = PropertyTrack::Kind::Rotation;
        else if (property == "scale") { track.kind = PropertyTrack::Kind::Scale; channels = 2; }
        else Fail(where, "\"property\" must be \"position\", \"rotation\", \"scale\", \"active\", \"color\", \"enabled\" or \"volume\"");
        if (t.contains("target")) {
            if (!t["target"].is_string()) Fail(where, "\"target\" must be a child name");
            track.target = t["target"].get<std::string>();
        }
        if (track.kind == PropertyTrack::Kind::Active && track.target.empty())
            Fail(where, "an \"active\" track needs the \"target\" child to switch");
        if (track.kind == PropertyTrack::Kind::Enabled) {
            if (!t.contains("component") || !t["component"].is_string() || t["component"].get<std::string>().empty())
                Fail(where, "an \"enabled\" track needs the \"component\" type to switch");
            track.component = t["component"].get<std::string>();
        }
        if (t.contains("keep")) {
            if (!t["keep"].is_boolean()) Fail(where, "\"keep\" must be true or false");
            // "keep": false is accepted on any kind of track, since it asks for nothing; true is
            // refused on everything but a position.
            if (track.kind != PropertyTrack::Kind::Position && t["keep"].get<bool>())
                Fail(where, "only a \"position\" track can keep what it did (\"keep\")");
            track.keep = t["keep"].get<bool>();
        }
        // The mode for keys that name none. ParseInterpolation writes into it on success, so
        // without the "interpolation" key it stays linear.
        Interpolation fallback = Interpolation::Linear;
        if (t.contains("interpolation") &&
            (!t["interpolation"].is_string() || !ParseInterpolation(t["interpolation"].get<std::string>(), fallback)))
            Fail(where, "\"interpolation\" must be \"linear\", \"smooth\" or \"constant\"");
        const bool onOff = track.kind == PropertyTrack::Kind::Active || track.kind == PropertyTrack::Kind::Enabled;
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
            Fail(where, "needs a non-empty \"keys\" list of [time, value]");
        std::vector<std::vector<Keyframe>> keys(channels);
        // Low enough for the first key to pass the order check at any ordinary time.
        float last = -1e30f;
        for (size_t i = 0; i < t["keys"].size(); ++i) {
            const json& k = t["keys"][i];
            const std::string kw = where + ": key " + std::to_string(i + 1);
            if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number())
                Fail(kw, "expected [time, value] or [time, value, \"smooth\"]");
            const float time = k[0].get<float>();
            // Equal times are allowed: keys at 0, 0.5 and 0.5 pass, while 0, 0.5 and 0.4 fail at
            // key 3.
            if (time < last) Fail(kw, "keys must be in time order");
            last = time;
            Interpolation mode = onOff ? Interpolation::Constant : fallback;
            if (k.size() == 3 && (!k[2].is_string() || !ParseInterpolation(k[2].get<std::string>(), mode)))
                Fail(kw, "the mode must be \"linear\", \"smooth\" or \"constant\"");
            // On/off tracks stay constant even if the key names another mode, as there is nothing
            // between off (0) and on (1) to blend through. The mode was still checked above, so a
            // misspelled one is reported.
            if (onOff) mode = Interpolation::Constant;
            std::vector<float> value = ReadValue(track.kind, k[1], kw);
            // A position key [0.5, [3, 4]] adds time 0.5 with value 3 to channel 0, and time 0.5
            // with value 4 to channel 1.
            for (size_t c = 0; c < channels; ++c) keys[c].push_back({time, value[c], mode});
        }
        for (auto& channel : keys) track.channels.emplace_back(std::move(channel));
        return track;
    }

    // Converts a key's value into floats, one per channel of the property, with booleans as 1 and
    // 0. The checks here are what lets ReadTrack index the result without testing its size.
    std::vector<float> ReadValue(PropertyTrack::Kind kind, const json& v, const std::string& where) const {
        switch (kind) {
            case PropertyTrack::Kind::Active:
            case PropertyTrack::Kind::Enabled:
                if (!v.is_boolean()) Fail(where, "the value must be true or false");
                return {v.get<bool>() ? 1.0f : 0.0f};
            case PropertyTrack::Kind::Volume:
                if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1) Fail(where, "the value must be a volume from 0 to 1");
                return {v.get<float>()};
            case PropertyTrack::Kind::Position:
            case PropertyTrack::Kind::Scale:
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    Fail(where, "the value must be an offset [x, y]");
                return {v[0].get<float>(), v[1].get<float>()};
            case PropertyTrack::Kind::Rotation:
                if (!v.is_number()) Fail(where, "the value must be degrees");
                return {v.get<float>()};
            case PropertyTrack::Kind::Color: {
                // The colour codec wants a FieldReader for its context and error place. A colour
                // refers to no objects, so this small one resolves none and just carries the file
                // and key for messages.
                struct Reader : FieldReader {
                    GameObject* ResolveObject(int) override { return nullptr; }
                    std::string TemplateProblem(const std::string& name) override { return "unknown template '" + name + "'"; }
                } reader;
                reader.place.file = file_;
                reader.place.object = where;
                Color c;
                FieldCodec<Color>::Read(v, c, reader);
                return {c.r, c.g, c.b, c.a};
            }
        }
        // Not reached for the kinds ReadTrack passes, since each of their cases returns or throws;
        // it gives the function a value on the path after the switch.
        return {};
    }

    // Reads one timed call with at most one argument. The key that carries the argument also picks
    // its type, so "int": 1 and "float": 1 store different kinds of value.
    AnimationEvent ReadEvent(const json& e, const std::string& where) const {
        if (!e.is_object()) Fail(where, "expected {\"time\": t, \"call\": \"Operation\"}");
        AnimationEvent event;
        int arguments = 0;
        for (const auto& [key, value] : e.items()) {
            if (key == "time") {
                if (!value.is_number() || value.get<float>() < 0) Fail(where, "\"time\" must be seconds >= 0");
                event.time = value.get<float>();
            } else if (key == "call") {
                if (!value.is_string() || value.get<std::string>().empty()) Fail(where, "\"call\" must name an operation");
                event.operation = value.get<std::string>();
            } else if (key == "int") {
                if (!value.is_number_integer()) Fail(where, "\"int\" must be an integer");
                event.argument = value.get<int>();
                ++arguments;
            } else if (key == "float") {
                if (!value.is_number()) Fail(where, "\"float\" must be a number");
                event.argument = value.get<float>();
                ++arguments;
            } else if (key == "string") {
                if (!value.is_string()) Fail(where, "\"string\" must be a string");
                event.argument = value.get<std::string>();
                ++arguments;
            } else {
                Fail(where, "unknown key '" + key + "'");
            }
        }
        // An empty "call" was refused in the loop, so an empty operation here means that the key
        // was missing.
        if (!e.contains("time") || event.operation.empty()) Fail(where, "needs \"time\" and \"call\"");
        // Checked by count after the loop, because a second argument key would simply have
        // replaced the first one's value.
        if (arguments > 1) Fail(where, "takes at most one of \"int\", \"float\" and \"string\"");
        return event;
    }

    void ReadState(const std::string& stateName, const json& s) {
        const std::string where = "state '" + stateName + "'";
        // ReadTransition turns "any" into -1 before it searches the states, so a state of that
        // name could not be the start of a transition.
        if (stateName == "any") Fail(where, "\"any\" is reserved for transitions from any state");
        AnimatorState state;
        state.name = stateName;
        std::string clipName;
        if (s.is_string()) {
            clipName = s.get<std::string>();
        } else if (s.is_object()) {
            for (const auto& [key, value] : s.items())
                if (key != "clip" && key != "speed") Fail(where, "unknown key '" + key + "'");
            if (!s.contains("clip") || !s["clip"].is_string()) Fail(where, "needs a \"clip\"");
            clipName = s["clip"].get<std::string>();
            if (s.contains("speed")) {
                if (!s["speed"].is_number()) Fail(where, "\"speed\" must be a number");
                state.speed = s["speed"].get<float>();
            }
        } else {
            Fail(where, "expected a clip name or {\"clip\": ..., \"speed\": ...}");
        }
        // Passes the state's own place along, so an unknown clip is reported against the state
        // that names it. A clip's definition is parsed here on first use.
        state.clip = ClipIndex(clipName, where);
        out_->states.push_back(std::move(state));
    }

    void ReadTransition(size_t index, const json& t) {
        // Counts from 1 in messages. Once both ends are known the text grows to, for example,
        // "transition 2 (Idle -> Run)", which is also kept as the transition's label.
        std::string where = "transition " + std::to_string(index + 1);
        if (!t.is_object()) Fail(where, "expected {\"from\": ..., \"to\": ..., \"when\": [...]}");
        for (const auto& [key, value] : t.items())
            if (key != "from" && key != "to" && key != "when" && key != "exitTime" && key != "toSelf" && key != "except")
                Fail(where, "unknown key '" + key + "'");
        if (!t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string())
            Fail(where, "needs \"from\" (a state or \"any\") and \"to\"");
        const std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
        where += " (" + from + " -> " + to + ")";
        Transition tr;
        tr.label = where;
        tr.from = from == "any" ? -1 : out_->FindState(from);
        // The name is tested as well as the index, because -1 is a proper value for "any" and a
        // failed search for anything else.
        if (from != "any" && tr.from < 0) Fail(where, "no state named '" + from + "'");
        tr.to = out_->FindState(to);
        if (tr.to < 0) Fail(where, "no state named '" + to + "'");
        if (t.contains("exitTime")) {
            if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0)
                Fail(where, "\"exitTime\" must be a normalised time >= 0 (1 = the end of the clip)");
            tr.exitTime = t["exitTime"].get<float>();
        }
        if (t.contains("toSelf")) {
            if (!t["toSelf"].is_boolean()) Fail(where, "\"toSelf\" must be true or false");
            tr.canTransitionToSelf = t["toSelf"].get<bool>();
        }
        if (t.contains("except")) {
            // Names other than "any" have been resolved by now, so an index of 0 or more means an
            // ordinary starting state, where exceptions make no sense.
            if (tr.from >= 0) Fail(where, "\"except\" belongs to transitions from \"any\" state");
            if (!t["except"].is_array()) Fail(where, "\"except\" must be a list of state names");
            for (const json& name : t["except"]) {
                // An entry that isn't a string becomes -1 as well, and dump() prints it as
                // written, so 5 and "Jmp" both give a readable message.
                const int state = name.is_string() ? out_->FindState(name.get<std::string>()) : -1;
                if (state < 0) Fail(where, "\"except\": no state named " + name.dump());
                tr.except.push_back(state);
            }
        }
        if (t.contains("when")) {
            if (!t["when"].is_array()) Fail(where, "\"when\" must be a list of conditions");
            for (size_t i = 0; i < t["when"].size(); ++i)
                tr.conditions.push_back(ReadCondition(t["when"][i], where + ": condition " + std::to_string(i + 1)));
        }
        if (tr.conditions.empty() && !tr.exitTime)
            Fail(where, "needs conditions (\"when\") or an \"exitTime\", or it would fire at once");
        out_->transitions.push_back(std::move(tr));
        const int ti = static_cast<int>(out_->transitions.size()) - 1;
        // Lists hold indices into the transitions vector, since its elements may move as it grows.
        // tr has been moved from by this point, so the start state is read back from the stored
        // copy.
        if (out_->transitions.back().from < 0) out_->anyStateTransitions.push_back(ti);
        else out_->states[static_cast<size_t>(out_->transitions.back().from)].transitions.push_back(ti);
    }

    // Turns ["Speed", "Greater", 0.1], ["Grounded", "If"] or ["Jump"] into a condition. The
    // declared type of the parameter decides which modes and values are allowed, so a mismatch is
    // caught at load time.
    Condition ReadCondition(const json& c, const std::string& where) const {
        if (!c.is_array() || c.empty() || c.size() > 3 || !c[0].is_string())
            Fail(where, "expected [\"Parameter\", \"Mode\", value], [\"Bool\", \"If\"] or [\"Trigger\"]");
        Condition cond;
        cond.parameter = c[0].get<std::string>();
        const ParameterDef* p = out_->FindParameter(cond.parameter);
        if (!p) Fail(where, "unknown parameter '" + cond.parameter + "' (declare it in \"parameters\")");
        // FindParameter returned a pointer into this same vector, so the difference is the index:
        // 2 for the third parameter.
        cond.parameterIndex = static_cast<int>(p - out_->parameters.data());
        cond.type = p->type;
        // A lone parameter name means If. A mode that isn't a string becomes "?", which matches no
        // mode and leads to the error below.
        std::string mode = c.size() >= 2 ? (c[1].is_string() ? c[1].get<std::string>() : "?") : "If";
        // Lets a trigger condition be spelled ["Jump", "Trigger"], with the same meaning as
        // ["Jump"].
        if (mode == "Trigger") mode = "If";
        const bool numeric = p->type == ParameterType::Float || p->type == ParameterType::Int;
        if (mode == "Greater") cond.mode = ConditionMode::Greater;
        else if (mode == "Less") cond.mode = ConditionMode::Less;
        else if (mode == "Equals") cond.mode = ConditionMode::Equals;
        else if (mode == "NotEqual") cond.mode = ConditionMode::NotEqual;
        else if (mode == "If") cond.mode = ConditionMode::If;
        else if (mode == "IfNot") cond.mode = ConditionMode::IfNot;
        else Fail(where, "the mode must be Greater, Less, Equals, NotEqual, If, IfNot or Trigger");
        const bool needsValue = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
        // Together with the next check this ties numbers to comparisons, and bools and triggers to
        // If or IfNot. ["Speed"] alone therefore fails for a float, as its implied mode is If.
        if (needsValue && !numeric) Fail(where, "'" + cond.parameter + "' is not a number; use If or IfNot");
        if (!needsValue && numeric) Fail(where, "'" + cond.parameter + "' is a number; compare it with Greater, Less, Equals or NotEqual");
        // Non-numbers were turned away above, so a type other than int must be a float here. Exact
        // equality is a poor test for a value that changes in fractions.
        if ((cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual) && p->type != ParameterType::Int)
            Fail(where, "Equals and NotEqual compare integers; '" + cond.parameter + "' is a float");
        if (p->type == ParameterType::Trigger && cond.mode == ConditionMode::IfNot)
            Fail(where, "a trigger can only be waited for (If)");
        if (needsValue) {
            if (c.size() != 3 || !c[2].is_number()) Fail(where, "needs the value to compare with");
            // For an int parameter, 2 is accepted and 2.5 is refused. Both number types then share
            // the float threshold.
            if (p->type == ParameterType::Int && !c[2].is_number_integer()) Fail(where, "compare an int with an integer");
            cond.threshold = c[2].get<float>();
        } else if (c.size() == 3) {
            Fail(where, "If and IfNot take no value");
        }
        return cond;
    }

    std::string file_;
    // The file's default sheet; empty when it names none, which the clip code tests before falling
    // back to it.
    std::string sheet_;
    json clipData_;
    // Clip name to its place in out_->clips, filled once the clip has been read successfully.
    std::map<std::string, int> clipIndex_;
    // Writable while reading; Read hands it out as a pointer to const, so users of the finished
    // controller share it without changing it.
    std::shared_ptr<AnimatorController> out_;
};

}  // namespace

// Doesn't touch the library, so the result isn't registered under its name. The file argument is
// not opened here; it is recorded in the controller and put in front of error messages.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& description, const std::string& name,
                                                                    const std::string& file) {
    return ControllerReader(name, file).Read(description);
}

// Created on the first call, so it can be used regardless of the order in which other global
// objects are set up.
AnimationLibrary& AnimationLibrary::Global() {
    static AnimationLibrary library;
    return library;
}

// Roots are searched in the order they were added. Repeats are dropped by comparing the exact
// text, so "data" and "data/" count as two.
void AnimationLibrary::AddSearchRoot(const std::string& directory) {
    if (std::find(roots_.begin(), roots_.end(), directory) == roots_.end()) roots_.push_back(directory);
}

// Replaces a controller already stored under the name; anyone holding the old one keeps it alive
// through their own pointer. Later calls to Get return the new one without reading a file. The
// pointer must not be null.
void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
    const std::string name = controller->name;
    controllers_[name] = std::move(controller);
}

// For "hero.json" this tries anim/hero.json among the assets, then <root>/hero.json for each extra
// root, with no "anim" folder added. The assets win when both exist.
std::string AnimationLibrary::Locate(const std::string& relative) const {
    const std::string primary = Assets::Path("anim/" + relative);
    if (std::filesystem::exists(primary)) return primary;
    for (const std::string& root : roots_) {
        const std::string candidate = root + "/" + relative;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    // Found nowhere: the standard path is returned anyway, so the caller's attempt to read it
    // concerns the usual location and not the last root tried.
    return primary;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Get(const std::string& name) {
    // Comes before the name check, so a controller registered with Add is found whatever its name
    // looks like.
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    // The name becomes part of a file path, so it is checked before any path is built from it.
    if (name.empty() || !Assets::IsSafeRelative(name)) throw LoadError("animator controller '" + name + "': not a name");
    const std::string file = Locate(name + ".json");
    auto controller = AnimatorController::Parse(ReadJsonFile(file), name, file);
    // Reached only when reading and parsing succeeded, so a failed load leaves no entry and the
    // next call tries the file again.
    controllers_.emplace(name, controller);
    return controller;
}

// Null and "" both give a reference that names no controller, and neither loads anything. Another
// name must load successfully for the read to pass.
void FieldCodec<AnimatorControllerRef>::Read(const json& j, AnimatorControllerRef& out, FieldReader& r) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) r.place.Fail("expected the name of an animator controller (assets/anim/<name>.json)");
    out.name = j.get<std::string>();
    if (out.name.empty()) return;
    try {
        // The result is dropped on purpose: the call checks the controller while the field's place
        // is still known for the message, and leaves it in the library for later use.
        AnimationLibrary::Global().Get(out.name);
    } catch (const LoadError& e) {
        r.place.Fail(e.what());
    }
}

}  // namespace engine
