#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/library/Library.hpp"
#include "rt/resources/SymbolDef.hpp"

namespace velmora::rt {

// The resource library read from the asset roots: symbols from <root>/library/*.json (format in
// assets/library/README.md) and pictures from <root>/pictures/<name>.svg or .png. A name defined
// in an earlier root wins over the same name in a later one, so a directory put in front of the
// shipped assets can replace single symbols or pictures.
//
// Loading never stops at a bad file: a file that is not JSON, or a symbol that does not follow
// the format, is left out and reported (errors(), and a logged error naming the file and the
// symbol); every other symbol stays usable. A symbol that uses a left-out or unknown symbol, or
// uses itself, is left out too. A name defined twice within one root keeps its first definition
// (files in name order) and reports the second.
class JsonLibrary : public Library, public std::enable_shared_from_this<JsonLibrary> {
public:
    struct LoadError {
        std::string file;    // the JSON file
        std::string symbol;  // the symbol's linkage name; empty for an error of the whole file
        std::string message;
        std::string describe() const;
    };

    // Keep the library in a shared_ptr (make_shared): trees built from it then never reach a
    // destroyed library. A library that is not shared must outlive the trees it builds.
    explicit JsonLibrary(std::vector<std::filesystem::path> roots);
    ~JsonLibrary() override;
    // A library over the current rt::AssetRoots.
    static std::shared_ptr<JsonLibrary> fromAssetRoots();
    // fromAssetRoots() made the current rt::Library (start-up calls this once the asset roots
    // are set; a language switch needs no reload).
    static std::shared_ptr<JsonLibrary> install();

    // A new display tree for the symbol (a MovieClip), or null (with a logged warning) when the
    // library has no usable symbol of that name.
    std::shared_ptr<DisplayObject> createSymbol(std::string_view name) override;
    bool hasSymbol(std::string_view name) const override;

    // A new copy of the picture at its natural size, or null when no such picture exists or it
    // cannot be decoded (callers choose their own fallback, such as the image server).
    std::shared_ptr<BitmapData> picture(std::string_view name) override;
    // The picture drawn at the given size (SVG is rendered at that size, PNG is scaled); width or
    // height <= 0 keeps the aspect ratio of the other. Null when missing.
    std::shared_ptr<BitmapData> picture(std::string_view name, int width, int height);
    // Like picture(), but a missing picture gives the stand-by picture "unknown_bg" (and a
    // logged warning), or a blank transparent 100x100 picture when even that is missing.
    std::shared_ptr<BitmapData> pictureOrStandBy(std::string_view name, int width = 0, int height = 0);
    bool hasPicture(std::string_view name) const;
    // Decoded pictures are kept (by name and size) up to this many bytes of pixels; the least
    // recently used go first. Lookups always hand out copies, so trimming never affects them.
    static constexpr std::size_t DEFAULT_PICTURE_CACHE_BYTES = 32u << 20;
    void setPictureCacheBudget(std::size_t bytes);
    std::size_t pictureCacheBytes() const { return m_cacheBytes; }
    std::optional<std::filesystem::path> picturePath(std::string_view name) const;

    const std::vector<LoadError>& errors() const { return m_errors; }
    // Linkage names of the usable symbols, sorted.
    std::vector<std::string> symbolNames() const;
    // The parsed definition of a usable symbol, or null.
    std::shared_ptr<const ClipDef> definition(std::string_view name) const;
    // The file a usable symbol was read from.
    std::optional<std::filesystem::path> sourceFile(std::string_view name) const;

    // Names the library accepts: letters, digits, '_', '-', '.', not starting with '.'.
    // Anything else (paths, "..") is refused, so outside data cannot reach other files.
    static bool isPlainName(std::string_view name);
    static constexpr const char* STAND_BY_PICTURE = "unknown_bg";
    // Largest width or height a picture is drawn at.
    static constexpr int MAX_PICTURE_SIZE = 4096;

private:
    struct Entry {
        std::shared_ptr<const ClipDef> def;
        std::filesystem::path file;
        std::size_t root = 0;  // index into m_roots
    };
    void loadRoot(std::size_t rootIndex);
    void loadFile(const std::filesystem::path& file, std::size_t rootIndex);
    void dropBrokenReferences();
    void addError(const std::filesystem::path& file, std::string symbol, std::string message);
    std::shared_ptr<BitmapData> decoded(std::string_view name, int width, int height);

    std::vector<std::filesystem::path> m_roots;
    std::map<std::string, Entry, std::less<>> m_symbols;
    std::vector<LoadError> m_errors;
    struct CachedPicture {
        std::shared_ptr<BitmapData> pic;  // null: known to be missing or undecodable
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    void trimPictureCache();
    std::map<std::string, CachedPicture, std::less<>> m_pictureCache;
    std::size_t m_cacheBytes = 0;
    std::size_t m_cacheBudget = DEFAULT_PICTURE_CACHE_BYTES;
    std::uint64_t m_useCounter = 0;
};

}  // namespace velmora::rt
