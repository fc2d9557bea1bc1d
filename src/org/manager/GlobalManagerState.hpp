#pragma once
#include <optional>
#include <string>

namespace velmora {

// The class-wide values of the application state (app facts, language, device family flags),
// readable without the display side of the application state.
struct GlobalManagerState {
    static inline std::string appVersion;
    static inline std::string appID;
    // "EN" or "JP"; empty until start-up picks one.
    static inline std::string language;
    static inline std::string platformID;
    static inline bool isAndroid = false;
    static inline bool isIphone = false;
    static inline bool isIpad = false;
    static inline bool isTouch = false;
    static inline bool isLowDevice = false;
    static inline std::string deviceType;
    // `name` of the chosen config.xml domain ("EN" or "JP"); written by start-up.
    static inline std::string defaultDomain;
};

}  // namespace velmora
