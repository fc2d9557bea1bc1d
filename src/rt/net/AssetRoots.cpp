/*
 * Maps relative addresses to files under an ordered list of root directories. resolve() first
 * checks the address as text, then looks in each root and compares real paths, so neither ".." nor
 * a symbolic link leads outside. The list is shared by all callers and guarded by one mutex, which
 * is held only while the list is copied or changed.
 */
#include "rt/net/AssetRoots.hpp"

#include <mutex>

#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {

namespace {
#ifndef VELMORA_DEFAULT_ASSETS
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

std::mutex& rootsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> r{std::filesystem::path(VELMORA_DEFAULT_ASSETS)};
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&r, "asset roots", WorldRegistry::Kind::Keep, [] { AssetRoots::reset(); });
    return r;
}

std::string_view pathPart(std::string_view s) {
    const auto cut = s.find_first_of("?#");
    return cut == std::string_view::npos ? s : s.substr(0, cut);
}

// A scheme is a letter followed by letters, digits, '+', '-' or '.' up to a colon. In
// "img/a:b.png" the slash comes first, so it counts as a path.
bool hasScheme(std::string_view s) {
    if (s.empty() || !((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'))) return false;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':') return true;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return false;
}

// True when `p` is `root` itself or lies below it (both already normalised).
bool within(const std::filesystem::path& root, const std::filesystem::path& p) {
    // Compares whole path components, not characters, so "/srv/assets2/x" is not taken to lie
    // within "/srv/assets".
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator
        if (q == p.end() || *r != *q) return false;
    }
    return true;
}
}  // namespace

std::vector<std::filesystem::path> AssetRoots::roots() {
    std::lock_guard lock(rootsMutex());
    return rootList();
}

void AssetRoots::setRoots(std::vector<std::filesystem::path> roots) {
    std::lock_guard lock(rootsMutex());
    rootList() = std::move(roots);
}

void AssetRoots::prepend(std::filesystem::path root) {
    std::lock_guard lock(rootsMutex());
    auto& r = rootList();
    r.insert(r.begin(), std::move(root));
}

// Must not be called with the mutex held: setRoots() locks it, and it is not recursive.
void AssetRoots::reset() { setRoots({defaultRoot()}); }

std::filesystem::path AssetRoots::defaultRoot() { return std::filesystem::path(VELMORA_DEFAULT_ASSETS); }

bool AssetRoots::isSafeRelative(std::string_view relative) {
    if (hasScheme(relative)) return false;
    const std::string_view p = pathPart(relative);
    if (p.empty() || p.front() == '/') return false;
    if (p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        // Only a whole segment of two dots is refused; "a..b" passes.
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetRoots::resolve(std::string_view relative) {
    if (!isSafeRelative(relative)) return std::nullopt;
    const std::filesystem::path rel{std::string(pathPart(relative))};
    // Walks a copy of the list, so the disk is read without holding the lock.
    for (const auto& root : roots()) {
        std::error_code ec;
        const auto candidate = root / rel;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // A symbolic link inside the root must not lead out of it.
        const auto realRoot = std::filesystem::canonical(root, ec);
        // A root or file that cannot be resolved is skipped, and the next root gets its turn.
        if (ec) continue;
        const auto realFile = std::filesystem::canonical(candidate, ec);
        if (ec || !within(realRoot, realFile)) continue;
        return candidate;
    }
    return std::nullopt;
}

}  // namespace velmora::rt
