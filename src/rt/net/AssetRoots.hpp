#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora::rt {

// The ordered list of directories relative addresses are read from. The first root holding the
// file wins, so tests and --assets can put their own directory in front of the shipped assets.
// Default: the compiled-in asset directory.
class AssetRoots {
public:
    static std::vector<std::filesystem::path> roots();
    static void setRoots(std::vector<std::filesystem::path> roots);
    // Puts a directory in front of the others.
    static void prepend(std::filesystem::path root);
    // Back to the single default root.
    static void reset();
    static std::filesystem::path defaultRoot();

    // True for a plain relative path: not empty, no scheme, not absolute, no "..", no "\\",
    // no NUL. Query ("?...") and fragment ("#...") parts are not part of the path.
    static bool isSafeRelative(std::string_view relative);
    // The path of the first existing regular file for the address (query and fragment dropped),
    // never outside its root, or nullopt.
    [[nodiscard]] static std::optional<std::filesystem::path> resolve(std::string_view relative);
};

}  // namespace velmora::rt
