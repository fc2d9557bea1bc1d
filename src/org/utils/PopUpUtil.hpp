#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/Point.hpp"

namespace velmora::rt {
class Bitmap;
class BitmapData;
}  // namespace velmora::rt

namespace velmora {

// Screens by type (class path): each is created and bound once and kept; opening requests are
// queued first in first out; the open list keeps the types now shown, topmost last. Screens
// move in and out as one flattened snapshot under the input cover on tipLayer: the exit motion
// (0.1 s delay, 0.4 s, shrinking to 0.9 and fading out, cubic in-out) opens the next request when
// it ends; the enter motion (0.1 s delay, 0.6 s, growing from 0.9 and fading in, cubic out).
// Reached through static operations; the state lives in the one instance.
class PopUpUtil : public Singleton<PopUpUtil> {
public:
    explicit PopUpUtil(Token) {}
    ~PopUpUtil();

    struct Request {
        std::string type;
        IVOPtr data;
        bool reverse = false;
        std::optional<rt::Point> pos;
        // The container to open in; empty for popLayer1.
        std::weak_ptr<rt::DisplayObjectContainer> window;
        bool hasWindow = false;
        bool mouseEnabled = false;  // a backdrop is wanted
        bool ease = true;           // the enter motion plays
    };

    static void addPopUp(const std::string& type, IVOPtr data = nullptr, bool reverse = false,
                         std::optional<rt::Point> pos = std::nullopt,
                         const std::shared_ptr<rt::DisplayObjectContainer>& window = nullptr, bool front = false,
                         bool mouseEnabled = false, bool ease = true);
    static void openPopUp();
    static void removePopUpByType(const std::string& type, bool destroy = false, bool ease = true,
                                  std::optional<rt::Point> pos = std::nullopt);
    static void removePopUp(const std::shared_ptr<PopUpBase>& screen, bool destroy = false, bool ease = true);
    // Creates and binds the screen of the type ("<linkage>_view", the linkage defaulting to the
    // class name) and caches it unless one is cached. Null when the type has no screen class.
    static std::shared_ptr<PopUpBase> registerPopUp(const std::string& type, const std::string& linkage = "",
                                                    std::optional<rt::Point> pos = std::nullopt);
    static std::shared_ptr<PopUpBase> getPopUpByType(const std::string& type);
    static const std::vector<std::string>& currentPOPs();
    static std::shared_ptr<PopUpBase> getActivePOP();
    static void off(const std::shared_ptr<PopUpBase>& screen);
    static void off(const std::string& type);
    static void on(const std::shared_ptr<PopUpBase>& screen);
    static void on(const std::string& type);
    static void bringToFront(const std::shared_ptr<PopUpBase>& screen);
    static void unloadPopUpByType(const std::string& type);

    // Requests waiting to be opened (tests, diagnostics).
    static const std::deque<Request>& onOpenList();
    // The snapshot shown for a screen while one of its motions runs; null otherwise.
    static std::shared_ptr<rt::Bitmap> motionSnapshot(const PopUpBase& screen);

private:
    struct Motion {
        std::shared_ptr<rt::Bitmap> snapshot;
        std::shared_ptr<rt::BitmapData> picture;
    };

    static void enterMotion(const std::shared_ptr<PopUpBase>& screen, const IVOPtr& payload);
    static void exitMotion(const std::shared_ptr<PopUpBase>& screen);
    // A snapshot of the screen drawn at its own scale and position; a running motion's snapshot
    // is reused (its motion stopped, its picture cleared).
    static Motion& takeSnapshot(PopUpBase& screen);
    static void endMotion(const PopUpBase* screen);
    static void removeFromOpenList(const std::string& type);

    std::map<std::string, std::shared_ptr<PopUpBase>> m_popUpList;
    std::deque<Request> m_onOpenList;
    std::vector<std::string> m_currentPOPs;
    std::map<const PopUpBase*, Motion> m_cacheDict;
};

}  // namespace velmora
