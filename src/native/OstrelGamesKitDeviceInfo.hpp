#pragma once
#include <memory>
#include <optional>
#include <string>

namespace velmora::rt {
class ExtensionContext;
}

namespace velmora {

// Static getters of device facts from the device kit ("com.ostrel.gameskit"). Each answer is the
// kit's text, or the four letters "null" when the kit does not know (an empty answer counts as
// unknown too). Cached getters keep their first present answer and do not ask again; getADID,
// getIP and getConnectType ask every time. Without the kit every getter answers "null".
class OstrelGamesKitDeviceInfo {
public:
    OstrelGamesKitDeviceInfo() = delete;
    static std::string getAppType();
    static std::string getUUID();
    static std::string getUUID2();
    static std::string getIMEI();
    static std::string getMAC();
    static std::string getDeviceType();
    static std::string getDeviceVersion();
    static std::string getDetailDeviceType();
    static std::string isJailBroken();
    static std::string getAppID();
    static std::string getAppVersion();
    static std::string getSDKVersion();
    static std::string getF();
    static std::string getDomain();
    static std::string getGameID();
    static std::string getUDID();
    static std::string getConnectType();
    static std::string getADID();
    static std::string getIP();
    static void printLog(const std::string& text);
    // The kit context, created when missing; null when the kit is not available.
    static std::shared_ptr<rt::ExtensionContext> getExtContext();
    // Releases the context (and the cache), so the next use creates it again.
    static void dispose();
    // True for an answer that readers count as missing: "", "null".
    static bool missing(const std::string& value) { return value.empty() || value == "null"; }
};

}  // namespace velmora
