#pragma once

namespace velmora {

// Names of the start-up resources (the first four match config.xml's resource names).
struct ResourceType {
    static constexpr const char* language = "LANGUAGE";
    static constexpr const char* sound = "SOUND";
    static constexpr const char* effect = "EFFECT";
    static constexpr const char* battleStory = "BATTLESTORY";
    static constexpr const char* serverConfig = "SERVER_CONFIG";
};

}  // namespace velmora
