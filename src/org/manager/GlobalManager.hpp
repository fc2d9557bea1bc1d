#pragma once
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class Stage;
class Bitmap;
class MovieClip;
}  // namespace velmora::rt

namespace velmora {

// The application-wide state: the six stage layers, the device flags, the app facts, the
// addresses and mode flags start-up reads, the shared input cover and the tap and shake hints.
// The class-wide values live in GlobalManagerState (GlobalManager::language etc.).
class GlobalManager : public Singleton<GlobalManager>, public GlobalManagerState {
public:
    explicit GlobalManager(Token) {}

    // App descriptor facts (id and version number) read by initAppInfo.
    static inline std::string descriptorId = "com.velmora.game";
    static inline const std::string descriptorVersion = "1.0.0";
    // The device's full screen size in pixels (the window or the headless stage by default).
    static inline int fullScreenWidth = 640;
    static inline int fullScreenHeight = 960;

    // Called once with the stage: background, layers, device flags, app info, fitting, banner.
    void initialize(rt::Stage& stage);
    void initAppInfo();

    void addCover(const std::string& layerName, int priority = 0, double alpha = 0);
    void removeCover(const std::string& layerName = "");
    void addClickTip(double y = 0, double x = 0);
    void removeClickTip();
    void addShakeTip(double y = 0, double x = 0);
    void removeShakeTip();
    void showStats();
    void nomalBackGround();
    void pageBackGround();

    // The layer by field name ("popLayer1" ... "tipLayer"); null for another name.
    rt::Sprite* layer(const std::string& name) const;
    int coverPriority() const { return m_coverPriority; }
    rt::DisplayObjectContainer* coverParent() const;

    rt::Stage* stage = nullptr;
    std::shared_ptr<rt::Sprite> popLayer1, popLayer2, popLayer3, storyLayer, helpLayer, tipLayer;
    // The filler added above the design on some tall Android screens (null when none).
    std::shared_ptr<rt::Bitmap> filler;
    std::shared_ptr<rt::Bitmap> banner;
    // Stage alignment: bottom unless the Android fitting switched it to top.
    bool alignTop = false;

    const std::string configurl = "config.xml";
    std::string serverConfigUrl;
    std::string dataURL_out;
    std::string loginURL_out;
    std::string imgUrlServer;
    std::string verifyUrl;
    std::string lpRegisterUrl;
    std::string debugDevice;
    bool debugMode = false;
    bool reviewMode = false;
    bool skipMode = false;
    bool chartboostMode = false;
    std::string chartboostAppID;
    std::string chartboostSignature;
    std::string bbsUrl;
    std::string forgetUrl;
    // The social network's OAuth login page (a build setting).
    static inline const std::string OSTREL_LOGIN =
        "https://accounts.velmora.invalid/oauth/authorize?response_type=token&display=page";

private:
    void deviceFlags();
    void androidFitting();
    void showBanner();
    void setBackground(const char* name);

    std::shared_ptr<rt::Bitmap> m_background;
    std::shared_ptr<rt::Sprite> m_cover;
    int m_coverPriority = 0;
    std::shared_ptr<rt::DisplayObject> m_clickTip;
    std::shared_ptr<rt::DisplayObject> m_shakeTip;
    std::shared_ptr<rt::Sprite> m_stats;
};

}  // namespace velmora
