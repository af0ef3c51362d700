#include "engine/core/JsonText.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

namespace {

// Where the text first nests deeper than the limit, as a byte offset, or npos. Strings are skipped so that
// brackets inside them do not count.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// "line L, column C" of a byte offset, counted from 1.
std::string LineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; column = 1; }
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the value as nlohmann's own parser does, and notes the first key written twice in one object (which
// would silently lose one of its values) and whether the text nests too deeply, without a pass of its own.
class ValueBuilder {
public:
    using json = nlohmann::json;

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t& /*text*/) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(std::move(v)); }
    bool start_object(std::size_t /*size*/) { return Open(json::value_t::object); }
    bool start_array(std::size_t /*size*/) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        auto [at, added] = open_.back()->get_ref<json::object_t&>().try_emplace(std::move(name));
        if (!added && repeatedKey.empty()) repeatedKey = at->first;
        member_ = &at->second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& e) {
        throw e;
    }

    json root;
    std::string repeatedKey;
    bool tooDeep = false;

private:
    template <class Value>
    json* Place(Value&& v) {
        if (open_.empty()) return &(root = json(std::forward<Value>(v)));
        json& holder = *open_.back();
        if (holder.is_array()) return &holder.get_ref<json::array_t&>().emplace_back(std::forward<Value>(v));
        *member_ = json(std::forward<Value>(v));
        return member_;
    }
    template <class Value>
    bool Add(Value&& v) {
        Place(std::forward<Value>(v));
        return true;
    }
    bool Open(json::value_t kind) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            tooDeep = true;
            return false;  // stops the parse: the place is found in the text
        }
        open_.push_back(Place(kind));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<json*> open_;  // the arrays and objects being filled, outermost first
    json* member_ = nullptr;   // the value of the key just read
};

[[noreturn]] void FailTooDeep(std::string_view text, const std::string& source) {
    throw LoadError(source + ": " + LineColumn(text, TooDeepAt(text)) + ": nested deeper than " +
                    std::to_string(kMaxJsonDepth) + " levels");
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& source) {
    ValueBuilder builder;
    try {
        nlohmann::json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        // Nesting too deep anywhere in the text is reported before any other fault.
        if (TooDeepAt(text) != std::string_view::npos) FailTooDeep(text, source);
        // e.what() names the line and column: "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
        // a number too large for a double: "[json.exception.out_of_range.406] number overflow parsing '1e999'".
        throw LoadError(source + ": is not valid JSON: " + e.what());
    }
    if (builder.tooDeep) FailTooDeep(text, source);
    if (!builder.repeatedKey.empty())
        throw LoadError(source + ": the key " + JsonExcerpt(builder.repeatedKey) +
                        " appears twice in one object (only one of its values would be kept)");
    return std::move(builder.root);
}

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open the file");
    // One read of the whole file where its size is known, rather than a character at a time.
    std::string text;
    if (const std::streamoff size = in.seekg(0, std::ios::end).tellg(); size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    in.clear();
    in.seekg(0, std::ios::beg);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

nlohmann::json ReadJsonText(const std::filesystem::path& file) { return ParseJsonText(ReadTextFile(file), file.string()); }

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

bool JsonToInt64(const nlohmann::json& value, int64_t& out) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (value.is_number_float()) {
        // Whole numbers written with a fraction part ("3.0") count; the range check keeps the cast defined.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool JsonToInt(const nlohmann::json& value, int& out) {
    int64_t wide = 0;
    if (!JsonToInt64(value, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

bool JsonToDouble(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool JsonToFloat(const nlohmann::json& value, float& out) {
    double d = 0;
    if (!JsonToDouble(value, d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine
