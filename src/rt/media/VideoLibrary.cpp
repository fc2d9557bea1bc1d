/*
 * Turns a file name into a fresh clip, trying the table of registered factories first and a symbol
 * of the current library second.
 */
#include "rt/media/VideoLibrary.hpp"

#include <map>

#include "rt/base/WorldRegistry.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/library/Library.hpp"

namespace velmora::rt {

namespace {
std::map<std::string, VideoLibrary::Factory, std::less<>>& factories() {
    static std::map<std::string, VideoLibrary::Factory, std::less<>> m;
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&m, "video clips", WorldRegistry::Kind::Keep, [] { VideoLibrary::clear(); });
    return m;
}
}  // namespace

void VideoLibrary::registerClip(const std::string& name, Factory factory) { factories()[name] = std::move(factory); }

void VideoLibrary::unregisterClip(const std::string& name) { factories().erase(name); }

void VideoLibrary::clear() { factories().clear(); }

std::string VideoLibrary::symbolName(std::string_view name) {
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // The folder is already gone, so a dot in it does no harm: "v1.2/Intro" gives "Intro". Only
    // the last extension is cut, and a leading dot is kept, so ".flv" stays whole.
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::unique_ptr<VideoClip> VideoLibrary::open(std::string_view name) {
    // The name must match in full, with folder and extension. An empty factory, or one that
    // returns null, falls through to the symbol lookup.
    if (auto it = factories().find(name); it != factories().end() && it->second) {
        if (auto clip = it->second()) return clip;
    }
    const std::string symbol = symbolName(name);
    if (symbol.empty()) return nullptr;
    if (Library* lib = Library::current()) {
        auto mc = std::dynamic_pointer_cast<MovieClip>(lib->createSymbol(symbol));
        if (mc) return std::make_unique<MovieClipVideo>(std::move(mc));
    }
    return nullptr;
}

}  // namespace velmora::rt
