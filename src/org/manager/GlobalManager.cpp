/*
 * Builds the fixed scene on the stage, a background with six named layers over it, and then fits
 * it to the device. The device flags are worked out first because they choose between the Android
 * filler and the banner, and the full-screen size and descriptor values are read during
 * initialize(), so they must be set before it. Later calls share one cover that moves between
 * layers, and two hint clips on popLayer3. Cover, hints and monitor are built on first use and
 * kept for the next.
 */
#include "org/manager/GlobalManager.hpp"

#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/data/enum/Constants.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/device/Facebook.hpp"
#include "rt/library/Library.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"

#include <unistd.h>

#include <cstdio>

namespace velmora {
namespace {
// The Facebook application id (a build setting).
constexpr const char* kFacebookAppId = "100000000000000";

// Never returns null, so callers use the result unchecked: the named picture, else "unknown_bg",
// else one clear pixel.
std::shared_ptr<rt::BitmapData> libraryPicture(const std::string& name) {
    rt::Library* lib = rt::Library::current();
    std::shared_ptr<rt::BitmapData> pic = lib ? lib->picture(name) : nullptr;
    if (!pic && lib) pic = lib->picture("unknown_bg");
    if (!pic) pic = std::make_shared<rt::BitmapData>(1, 1, true, 0);
    return pic;
}

std::shared_ptr<rt::Sprite> makeLayer(const char* name, bool clip) {
    auto layer = std::make_shared<rt::Sprite>();
    layer->setName(name);
    layer->setMouseEnabled(false);  // the layer itself takes no input; its children do
    // Cuts off whatever a child draws outside the 640 x 960 design area.
    if (clip) layer->setScrollRect(rt::Rect(0, 0, 640, 960));
    // The layer never holds the keyboard focus itself (its children may): focus given to it goes
    // back to where it came from.
    rt::Sprite* raw = layer.get();
    // The listener belongs to the layer, so it captures a raw pointer; a shared one would make the
    // layer own itself and never be freed.
    layer->addEventListener(rt::FocusEvent::FOCUS_IN, [raw](rt::Event& e) {
        // Focus events that bubble up from a child have another target and are left alone.
        if (e.target() != raw || !raw->stage()) return;
        auto* from = dynamic_cast<rt::DisplayObject*>(static_cast<rt::FocusEvent&>(e).relatedObject());
        raw->stage()->setFocus(from);
    });
    return layer;
}

// Keeps the part before the comma, so "iPod4,1" gives "iPod4"; text without a comma comes back
// whole.
std::string modelOf(const std::string& detail) {
    auto comma = detail.find(',');
    return comma == std::string::npos ? detail : detail.substr(0, comma);
}
}  // namespace

void GlobalManager::initialize(rt::Stage& s) {
    stage = &s;
    m_background = std::make_shared<rt::Bitmap>();
    // Needs both the stage and the bitmap set above: without the bitmap the call does nothing,
    // without the stage the picture is not sized.
    setBackground(Constants::BACKGROUND_BG);
    stage->addChild(m_background);
    popLayer1 = makeLayer("popLayer1", true);
    popLayer2 = makeLayer("popLayer2", true);
    popLayer3 = makeLayer("popLayer3", false);
    storyLayer = makeLayer("storyLayer", false);
    helpLayer = makeLayer("helpLayer", false);
    tipLayer = makeLayer("tipLayer", false);
    // The order here is the drawing order, so tipLayer covers the other five.
    for (auto& l : {popLayer1, popLayer2, popLayer3, storyLayer, helpLayer, tipLayer}) stage->addChild(l);

    deviceFlags();
    initAppInfo();
    if (isAndroid) androidFitting();
    if (isIphone || isTouch) showBanner();
    // Facebook: initialise it and close a login left open from before; errors are ignored.
    rt::Facebook& fb = rt::Facebook::instance();
    if (fb.isSupported()) {
        fb.init(kFacebookAppId);
        if (fb.isSessionOpen()) fb.closeSessionAndClearTokenInformation();
    }
}

void GlobalManager::deviceFlags() {
    isAndroid = isIphone = isIpad = isTouch = isLowDevice = false;
    std::string detail = OstrelGamesKitDeviceInfo::getDetailDeviceType();
    if (!OstrelGamesKitDeviceInfo::missing(detail)) {
        std::string model = modelOf(detail);
        isLowDevice = model == "iPod4" || model == "iPad1";
    }
    // Exactly one of the four platform flags ends up true; a missing or unrecognised type counts
    // as Android. The search is case-sensitive.
    std::string type = OstrelGamesKitDeviceInfo::getDeviceType();
    deviceType = type;
    if (OstrelGamesKitDeviceInfo::missing(type)) {
        isAndroid = true;
    } else if (type.find("touch") != std::string::npos) {
        isTouch = true;
    } else if (type.find("iPad") != std::string::npos) {
        isIpad = true;
    } else if (type.find("iPhone") != std::string::npos) {
        isIphone = true;
    } else {
        isAndroid = true;
    }
}

void GlobalManager::initAppInfo() {
    appVersion = descriptorVersion;
    appID = descriptorId;
    // Drops ".debug" and everything after it: "sample.app.debug" becomes "sample.app".
    if (auto pos = appID.find(".debug"); pos != std::string::npos) appID = appID.substr(0, pos);
}

void GlobalManager::androidFitting() {
    int w = fullScreenWidth;
    // Only these five widths have a filler picture; on any other the stage is aligned to the top
    // instead.
    if (w != 720 && w != 480 && w != 768 && w != 800 && w != 1600) {
        alignTop = true;
        stage->setAlign(rt::StageAlign::Top);  // the extra height now shows below the design
        return;
    }
    double scale = double(w) / stage->stageWidth();
    // The screen height left over in stage units. On a 640 x 960 stage, a 720 x 1280 screen has
    // scale 1.125 and height 1137.8, so extra is about 178.
    double extra = fullScreenHeight / scale - stage->stageHeight();
    // Also ends the case of a screen shorter than the design, where extra is negative.
    if (extra < 10) return;
    const char* name = nullptr;
    switch (w) {
        case 720: name = "android_720"; break;
        case 480: name = "android_480"; break;
        // The picture follows the leftover height: on a 640 x 960 stage, 768 x 1184 leaves about
        // 27 and takes the first, 768 x 1280 leaves about 107 and takes the second.
        case 768: name = extra < 64 ? "android_768_32" : "android_768_128"; break;
        // Reached by 800 and 1600, which share pictures: 800 x 1280 and 1600 x 2560 both leave 64
        // on a 640 x 960 stage.
        default: name = extra < 50 ? "android_800_32" : "android_800_80"; break;
    }
    filler = std::make_shared<rt::Bitmap>(libraryPicture(name));
    filler->setName(name);
    filler->setWidth(stage->stageWidth());
    filler->setHeight(extra);
    filler->setX(0);
    // A negative y puts the filler directly above the design's top edge, so it covers none of the
    // layers.
    filler->setY(-extra);
    stage->addChild(filler);
}

void GlobalManager::showBanner() {
    std::string detail = OstrelGamesKitDeviceInfo::getDetailDeviceType();
    if (OstrelGamesKitDeviceInfo::missing(detail)) return;
    // Only a 5 before the comma counts: "iPhone5,2" passes, "iPhone4,1" does not.
    if (modelOf(detail).find('5') == std::string::npos) return;
    double scale = double(fullScreenWidth) / stage->stageWidth();
    double screenHeight = fullScreenHeight / scale;
    if (screenHeight <= stage->stageHeight()) return;
    banner = std::make_shared<rt::Bitmap>(libraryPicture("logo_banner"));
    banner->setName("logo_banner");
    double natural = banner->height();
    banner->setWidth(stage->stageWidth());
    double room = screenHeight - stage->stageHeight();
    // The banner keeps its natural height unless the room is smaller: with 176 units free, a
    // height of 200 shrinks to 176 and 100 stays.
    banner->setHeight(natural > room ? room : natural);
    // Must follow setHeight(), because the offset is the final height.
    banner->setY(-banner->height());
    stage->addChild(banner);
}

void GlobalManager::setBackground(const char* name) {
    if (!m_background) return;
    m_background->setBitmapData(libraryPicture(name));
    if (stage) {
        // Set again after each swap, so a picture of any size fills the stage.
        m_background->setWidth(stage->stageWidth());
        m_background->setHeight(stage->stageHeight());
    }
}

void GlobalManager::nomalBackGround() { setBackground(Constants::BACKGROUND_BG); }
void GlobalManager::pageBackGround() { setBackground(Constants::BACKGROUND_PAGE); }

// The names must match those given in initialize(); an unknown one gives null, which addCover()
// reports.
rt::Sprite* GlobalManager::layer(const std::string& name) const {
    if (name == "popLayer1") return popLayer1.get();
    if (name == "popLayer2") return popLayer2.get();
    if (name == "popLayer3") return popLayer3.get();
    if (name == "storyLayer") return storyLayer.get();
    if (name == "helpLayer") return helpLayer.get();
    if (name == "tipLayer") return tipLayer.get();
    return nullptr;
}

rt::DisplayObjectContainer* GlobalManager::coverParent() const { return m_cover ? m_cover->parent() : nullptr; }

void GlobalManager::addCover(const std::string& layerName, int priority, double alpha) {
    // A weaker request cannot take over the cover: while it stands at priority 5, a call with 3 is
    // ignored and one with 5 moves it and sets its alpha.
    if (priority < m_coverPriority) return;
    rt::Sprite* target = layer(layerName);
    if (!target) {
        rt::logWarn("global", "addCover: no layer " + layerName);
        return;
    }
    if (!m_cover) {
        m_cover = std::make_shared<rt::Sprite>();
        m_cover->setName("cover");
        auto pic = std::make_shared<rt::Bitmap>(libraryPicture("cover_bg"));
        if (stage) {
            pic->setWidth(stage->stageWidth());
            pic->setHeight(stage->stageHeight());
        }
        m_cover->addChild(pic);
    }
    // Stored only after the layer was found, so a wrong layer name leaves the current cover and
    // its priority as they were.
    m_coverPriority = priority;
    m_cover->setAlpha(alpha);  // alpha 0 still blocks input below it
    // Index 0 puts the cover under this layer's own children but above all lower layers.
    target->addChildAt(m_cover, 0);
}

void GlobalManager::removeCover(const std::string& layerName) {
    if (!m_cover || !m_cover->parent()) return;
    // An empty name removes the cover wherever it is; a given name only when the cover is on that
    // layer, so one screen does not take away another's cover.
    if (!layerName.empty() && m_cover->parent() != layer(layerName)) return;
    m_cover->parent()->removeChild(m_cover.get());
    // Back to 0, so the next cover of priority 0 or more is accepted.
    m_coverPriority = 0;
}

namespace {
std::shared_ptr<rt::DisplayObject> hintClip(const char* name) {
    rt::Library* lib = rt::Library::current();
    std::shared_ptr<rt::DisplayObject> clip = lib ? lib->createSymbol(name) : nullptr;
    if (!clip) {
        rt::logWarn("global", std::string("missing hint clip ") + name);
        // The empty clip stands in for a missing symbol, so placeHint() can use the result
        // unchecked; as it stays in the slot, the warning is not repeated.
        clip = std::make_shared<rt::MovieClip>();
    }
    clip->setName(name);
    return clip;
}
void placeHint(std::shared_ptr<rt::DisplayObject>& slot, const char* name, rt::Sprite* layer, double x, double y) {
    if (!slot) slot = hintClip(name);
    slot->setX(x);
    slot->setY(y);
    // Index 0 keeps the hint behind everything else on the layer.
    if (layer) layer->addChildAt(slot, 0);
    if (auto* clip = dynamic_cast<rt::MovieClip*>(slot.get())) {
        clip->setLooping(true);
        clip->play();
    }
}
// Stops the clip even when it is no longer on this layer; the slot keeps it, so the next
// placeHint() shows the same object.
void takeHint(const std::shared_ptr<rt::DisplayObject>& slot, rt::Sprite* layer) {
    if (!slot) return;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(slot.get())) clip->stop();
    if (layer && slot->parent() == layer) layer->removeChild(slot.get());
}
}  // namespace

// Takes y before x, the reverse of placeHint().
void GlobalManager::addClickTip(double y, double x) { placeHint(m_clickTip, "ClickTip_DB_view", popLayer3.get(), x, y); }
void GlobalManager::removeClickTip() { takeHint(m_clickTip, popLayer3.get()); }
void GlobalManager::addShakeTip(double y, double x) { placeHint(m_shakeTip, "ShakeTip_DB_view", popLayer3.get(), x, y); }
void GlobalManager::removeShakeTip() { takeHint(m_shakeTip, popLayer3.get()); }

void GlobalManager::showStats() {
    if (!debugMode || !stage) return;
    if (!m_stats) {
        // An 80 x 100 monitor: frame rate, frame time and resident memory, refreshed each frame.
        m_stats = std::make_shared<rt::Sprite>();
        m_stats->setName("stats");
        m_stats->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(80, 100, true, 0xC0000000)));
        auto text = std::make_shared<rt::TextField>();
        text->setDefaultTextFormat(rt::TextFormat("_sans", 11, 0x00FF00));
        text->setMultiline(true);
        text->setWidth(80);
        text->setHeight(100);
        m_stats->addChild(text);
        m_stats->setMouseEnabled(false);
        m_stats->setMouseChildren(false);
        // The listener holds the text weakly and so does not prolong its life; once the text is
        // gone, it does nothing.
        std::weak_ptr<rt::TextField> weak = text;
        // The last time lives behind a shared pointer, so copies of the listener share it and the
        // non-mutable lambda can still write it.
        auto last = std::make_shared<std::int64_t>(rt::Clock::instance().nowMs());
        m_stats->addEventListener(rt::Event::ENTER_FRAME, [weak, last](rt::Event&) {
            auto t = weak.lock();
            if (!t) return;
            std::int64_t now = rt::Clock::instance().nowMs();
            std::int64_t ms = now - *last;
            *last = now;
            long rssKb = 0;
            if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
                long pages = 0, resident = 0;
                // The second number counts resident pages: with 4096-byte pages, 25600 pages are
                // 102400 KB, shown as 100.0 MB. An unreadable file shows 0.0.
                if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) rssKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
                std::fclose(f);
            }
            char buf[96];
            // 16 ms since the last frame shows 62.5 FPS; 0 ms shows 0.0 and avoids a division by
            // zero.
            std::snprintf(buf, sizeof buf, "FPS %.1f\nMS %lld\nMEM %.1f MB", ms > 0 ? 1000.0 / double(ms) : 0.0,
                          static_cast<long long>(ms), double(rssKb) / 1024.0);
            t->setText(buf);
        });
    }
    // Calling again while the monitor is up changes nothing; otherwise it is added last and so
    // lies over what the stage holds.
    if (!m_stats->parent()) stage->addChild(m_stats);
}

}  // namespace velmora
