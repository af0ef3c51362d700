#include "engine/render/ArtCache.h"

#include <SDL_image.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace engine::ArtCache {

namespace {

std::filesystem::path& FolderPath() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& BakedFolderPath() {
    static std::filesystem::path folder;
    return folder;
}

// Set once an entry could not be written: the folder is read-only or full, and trying again for every picture
// would only repeat the warning. Reading goes on.
bool& WritingFailed() {
    static bool failed = false;
    return failed;
}

constexpr char kMagic[8] = {'O', 'R', 'B', 'A', 'R', 'T', '2', '\n'};
constexpr const char* kSuffix = ".pixels";
constexpr int kCompressionLevel = 1;  // art compresses ten to twenty times even so, and fastest to write

// What an entry's file starts with. A zstd frame of the pixels follows (rows without padding), with its own
// checksum of them: a damaged entry fails to decompress.
struct Header {
    char magic[8];
    std::uint32_t rasteriser;  // SDL_image's version: another rasteriser may draw other pixels
    std::uint32_t width, height;  // the size asked for
    std::uint32_t svgCrc, svgAdler;
    // The surface the rasteriser made: its own size (it keeps the art's shape) and pixel format.
    std::uint32_t pixelWidth, pixelHeight;
    std::uint32_t format;
    std::uint64_t svgBytes;
};
static_assert(sizeof(Header) == 48, "written as it is: no padding");

std::uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return (static_cast<std::uint32_t>(v->major) << 16) | (static_cast<std::uint32_t>(v->minor) << 8) | v->patch;
}

std::uint32_t Crc(const void* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
}

std::uint32_t Adler(const void* data, std::size_t size) {
    return static_cast<std::uint32_t>(adler32_z(adler32_z(0, nullptr, 0), static_cast<const Bytef*>(data), size));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

Header MakeHeader(std::string_view svg, int width, int height) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.rasteriser = RasteriserVersion();
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height);
    h.svgBytes = svg.size();
    h.svgCrc = Crc(svg.data(), svg.size());
    h.svgAdler = Adler(svg.data(), svg.size());
    return h;
}

// Only unpadded 32-bit surfaces are kept (what the rasteriser makes).
bool Storable(const SDL_Surface* s) {
    return SDL_BYTESPERPIXEL(s->format->format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(s->format->format) && s->pitch == s->w * 4;
}

// The entry's surface, or null (with the reason in `why`) when the file is missing, short or not this entry.
SDL_Surface* Read(const std::filesystem::path& path, const Header& expected, std::string& why) {
    File file(std::fopen(path.string().c_str(), "rb"));
    if (!file) return nullptr;  // not cached yet: nothing to report
    Header h{};
    if (std::fread(&h, sizeof h, 1, file.get()) != 1) {
        why = "cut short in its header";
        return nullptr;
    }
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not an art cache entry of this version";
        return nullptr;
    }
    if (h.rasteriser != expected.rasteriser || h.width != expected.width || h.height != expected.height ||
        h.svgBytes != expected.svgBytes || h.svgCrc != expected.svgCrc || h.svgAdler != expected.svgAdler) {
        why = "made from other art, at another size or by another rasteriser";
        return nullptr;
    }
    if (SDL_BYTESPERPIXEL(h.format) != 4 || SDL_ISPIXELFORMAT_FOURCC(h.format)) {
        why = "an unknown pixel format";
        return nullptr;
    }
    if (h.pixelWidth == 0 || h.pixelHeight == 0 || h.pixelWidth > 16384 || h.pixelHeight > 16384) {
        why = "an impossible picture size";
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, ec);
    if (ec || fileBytes <= sizeof h) {
        why = "cut short before its pixels";
        return nullptr;
    }
    std::vector<char> packed(static_cast<std::size_t>(fileBytes - sizeof h));
    const std::size_t bytes = static_cast<std::size_t>(h.pixelWidth) * h.pixelHeight * 4;
    if (std::fread(packed.data(), 1, packed.size(), file.get()) != packed.size() ||
        ZSTD_getFrameContentSize(packed.data(), packed.size()) != bytes) {
        why = "cut short or damaged in its pixels";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.pixelWidth), static_cast<int>(h.pixelHeight), 32, h.format);
    if (!s) {
        why = std::string("no surface: ") + SDL_GetError();
        return nullptr;
    }
    const std::size_t unpacked = Storable(s) ? ZSTD_decompress(s->pixels, bytes, packed.data(), packed.size()) : 0;
    if (ZSTD_isError(unpacked) || unpacked != bytes) {
        why = std::string("damaged pixels: ") + (ZSTD_isError(unpacked) ? ZSTD_getErrorName(unpacked) : "an unexpected layout");
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Written to a file of its own first and renamed into place, so that a run stopped halfway (or another
// instance of the game writing the same entry) never leaves half an entry under the entry's name.
void Write(const std::filesystem::path& path, Header h, SDL_Surface* s) {
    h.pixelWidth = static_cast<std::uint32_t>(s->w);
    h.pixelHeight = static_cast<std::uint32_t>(s->h);
    h.format = s->format->format;
    const std::size_t bytes = static_cast<std::size_t>(s->h) * static_cast<std::size_t>(s->pitch);
    std::vector<char> packed(ZSTD_compressBound(bytes));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    if (!context) return;  // out of memory: the picture is simply not kept
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kCompressionLevel);
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const std::size_t size = ZSTD_compress2(context, packed.data(), packed.size(), s->pixels, bytes);
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(size)) {
        Log::Warning("art cache: cannot pack " + path.string() + ": " + ZSTD_getErrorName(size));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
#if defined(__unix__) || defined(__APPLE__)
    temporary += ".part" + std::to_string(::getpid());
#else
    temporary += ".part";
#endif
    bool written = false;
    if (File file{std::fopen(temporary.string().c_str(), "wb")}) {
        written = std::fwrite(&h, sizeof h, 1, file.get()) == 1 && std::fwrite(packed.data(), 1, size, file.get()) == size;
        written = std::fflush(file.get()) == 0 && written;
    }
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        Log::Warning("art cache: cannot write " + path.string() + "; no more pictures are kept in this run");
        WritingFailed() = true;
    }
}

}  // namespace

void SetFolder(const std::filesystem::path& folder) {
    FolderPath() = folder;
    WritingFailed() = false;
}

const std::filesystem::path& Folder() { return FolderPath(); }

void SetBakedFolder(const std::filesystem::path& folder) { BakedFolderPath() = folder; }

std::filesystem::path EntryPath(std::string_view svg, int width, int height) {
    char name[96];
    std::snprintf(name, sizeof name, "%08x%08x-%zx-%dx%d%s", Crc(svg.data(), svg.size()), Adler(svg.data(), svg.size()),
                  svg.size(), width, height, kSuffix);
    return FolderPath() / name;
}

SDL_Surface* LoadSizedSvg(std::string_view svg, int width, int height) {
    auto rasterise = [&] {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        return s;
    };
    if (FolderPath().empty() || width <= 0 || height <= 0) return rasterise();

    const std::filesystem::path path = EntryPath(svg, width, height);
    const Header expected = MakeHeader(svg, width, height);
    std::string why;
    if (SDL_Surface* cached = Read(path, expected, why)) {
        std::error_code ec;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);  // a use, for Prune
        return cached;
    }
    if (!why.empty()) Log::Warning("art cache: ignoring " + path.string() + " (" + why + "); rasterising again");
    if (!BakedFolderPath().empty()) {
        const std::filesystem::path baked = BakedFolderPath() / path.filename();
        std::string bakedWhy;
        if (SDL_Surface* cached = Read(baked, expected, bakedWhy)) return cached;
        if (!bakedWhy.empty()) Log::Warning("art cache: ignoring " + baked.string() + " (" + bakedWhy + ")");
    }
    SDL_Surface* s = rasterise();
    if (s && Storable(s) && !WritingFailed()) Write(path, expected, s);
    return s;
}

void Prune(std::uintmax_t maxBytes) {
    if (FolderPath().empty()) return;
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderPath(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code itemError;
        if (!it->is_regular_file(itemError)) continue;
        Entry e{it->path(), it->last_write_time(itemError), it->file_size(itemError)};
        if (itemError) continue;
        total += e.bytes;
        entries.push_back(std::move(e));
    }
    if (total <= maxBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        if (std::filesystem::remove(e.path, ec)) total -= e.bytes;
    }
}

}  // namespace engine::ArtCache
