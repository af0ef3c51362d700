/*
 * Tries the bytes as a PNG header first and then as SVG text, and accepts a size only when both
 * sides are positive and within kLargestSide. The outputs are written only on success.
 */
#include "engine/render/ImageSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kLargestSide = 1 << 15;

bool PngSize(std::string_view b, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height, big-endian.
    if (b.size() < 24) return false;
    for (size_t i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSignature[i]) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The value of attribute `name` in the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    // Searching goes on past partial matches: in stroke-width="2" width="64", the first "width"
    // follows a hyphen and is passed over, so the result is 64.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space, followed by optional blanks and '='.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        // An unquoted or unterminated value gives empty, which PixelLength rejects.
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
        const size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

// A length in pixels: a plain number or one in "px". Other units depend on the rasteriser's DPI.
bool PixelLength(std::string_view text, float& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "50%" and "10mm" fail although they start with a number.
    // The upper limit also keeps the later conversion to int in range.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0 && out < kLargestSide;
}

bool SvgSize(std::string_view b, int& width, int& height) {
    const size_t open = b.find("<svg");
    // The root tag must start within the first 4096 bytes, which leaves room for a prolog or
    // comments before it.
    if (open == std::string_view::npos || open > 4096) return false;
    const size_t close = b.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = b.substr(open + 4, close - open - 4);
    float w = 0, h = 0;
    if (!PixelLength(Attribute(tag, "width"), w) || !PixelLength(Attribute(tag, "height"), h)) return false;
    // SDL_image rasterises at the size rounded up to whole pixels.
    width = static_cast<int>(std::ceil(w));
    // A height of 12.5 gives 13, and any fraction above 0 gives at least 1.
    height = static_cast<int>(std::ceil(h));
    return true;
}

}  // namespace

bool ReadImageSize(std::string_view bytes, int& width, int& height) {
    return PngSize(bytes, width, height) || SvgSize(bytes, width, height);
}

}  // namespace engine
