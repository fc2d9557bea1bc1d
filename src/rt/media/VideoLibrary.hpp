#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/media/VideoClip.hpp"

namespace velmora::rt {

// Where video streams find what to play, by file name ("EvolutionResultEffect.flv"):
// first a clip registered under that name, then a clip symbol of the current resource library
// named like the file without its folder and extension ("EvolutionResultEffect"), played at
// 24 frames per second.
class VideoLibrary {
public:
    using Factory = std::function<std::unique_ptr<VideoClip>()>;
    static void registerClip(const std::string& name, Factory factory);
    static void unregisterClip(const std::string& name);
    static void clear();
    // A fresh clip for the name, or null.
    static std::unique_ptr<VideoClip> open(std::string_view name);
    // "video/Intro.flv" -> "Intro".
    static std::string symbolName(std::string_view name);
};

}  // namespace velmora::rt
