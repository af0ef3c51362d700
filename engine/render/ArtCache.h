#pragma once
// Rasterised SVG art kept between runs in the data folder, so that a start shows its first frame without
// drawing the vectors again. An entry is keyed by the SVG text itself (its length and checksums) and by the
// pixel size it is drawn at: changed art gets a new key and is rasterised afresh, never served stale. An
// entry that cannot be read whole (cut short, damaged, from another version of the rasteriser) is ignored with
// a log line and written again. The pixels are stored exactly as the rasteriser made them, packed with zstd
// (art packs ten to twenty times smaller, and unpacks at gigabytes a second: far cheaper than rasterising
// again or decoding a PNG).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::ArtCache {

// Where entries are kept (made when first written); empty turns the cache off, as it is unless the game sets
// it: tests, tools and benchmarks rasterise every time.
void SetFolder(const std::filesystem::path& folder);
const std::filesystem::path& Folder();

// A folder of entries made when the game was built (the title's art at the default window size), read when
// the data folder has no entry of its own: a first start after installing shows its first frame as fast as
// any later one. Never written; a damaged entry there is ignored like any other. Empty: none.
void SetBakedFolder(const std::filesystem::path& folder);

// The SVG text rasterised at width x height, as IMG_LoadSizedSVG_RW makes it (the caller frees the surface):
// read from the cache when it holds this text at this size, else rasterised and stored. Null when the SVG
// cannot be rasterised (SDL_GetError says why).
SDL_Surface* LoadSizedSvg(std::string_view svg, int width, int height);

// The file an entry of this text at this size is kept in (in Folder()).
std::filesystem::path EntryPath(std::string_view svg, int width, int height);

// Removes the entries least recently used until the folder holds at most maxBytes (art that changed or a
// size no longer drawn leaves entries behind). Reading an entry counts as a use.
void Prune(std::uintmax_t maxBytes);

}  // namespace engine::ArtCache
