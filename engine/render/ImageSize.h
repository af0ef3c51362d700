#pragma once
// The pixel size of a picture read from its header, without decoding or rasterising it: the width and height
// of an SVG's root element (what SDL_image would rasterise it at), the IHDR of a PNG. Headers this does not
// understand (other units, a size only in the viewBox, another format) give false; the caller then decodes.
#include <cstddef>
#include <string_view>

namespace engine {

bool ReadImageSize(std::string_view bytes, int& width, int& height);

}  // namespace engine
