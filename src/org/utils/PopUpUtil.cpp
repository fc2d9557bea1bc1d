/*
 * Opens and closes screens from a queue of requests. addPopUp only queues; openPopUp takes the
 * front request, finds or creates its screen, adds it to a layer and hands it to enterMotion when
 * easing is wanted. Closing a screen calls openPopUp again, at once without easing or when the
 * exit motion completes, so one close lets in one waiting request. The motions move a bitmap copy,
 * kept in m_cacheDict under the screen's address until endMotion drops it. Static methods and
 * tween callbacks alike reach this shared state through instance().
 */
#include "org/utils/PopUpUtil.hpp"

#include <algorithm>
#include <typeinfo>

#include "game/controller/help/HelpController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"
#include "org/utils/GCUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kWidth = 640, kHeight = 960;
// 640 * 0.9 = 576 leaves (640 - 576) / 2 = 32 at each side, and 960 * 0.9 = 864 leaves 48 above
// and below. A change of kWidth or kHeight means working out all four again.
constexpr double kSmallX = 32, kSmallY = 48, kSmallW = 576, kSmallH = 864;  // the rectangle at 0.9 about its centre

// Both calls must use the same layer name, or the cover put on at the start of a motion would not
// be the one taken off at its end. Without a GlobalManager this does nothing.
void cover(bool on) {
    if (!GlobalManager::exists()) return;
    if (on) GlobalManager::instance().addCover("tipLayer");
    else GlobalManager::instance().removeCover("tipLayer");
}

// exitMotion passes false as it starts and the completion of enterMotion passes true, so both
// helpers stay hidden while one screen gives way to the next.
void guides(bool visible) {
    HelpController::instance().setGreenHandVisible(visible);
    HelpController::instance().setPVPGvisible(visible);
}
}  // namespace

// Completion callbacks reach back into the instance through the static methods, so the running
// tweens are stopped before the maps they use are destroyed.
PopUpUtil::~PopUpUtil() {
    for (auto& [screen, motion] : m_cacheDict) {
        if (motion.snapshot) rt::Tween::killTweensOf(motion.snapshot.get());
        if (motion.picture) motion.picture->dispose();
    }
}

void PopUpUtil::addPopUp(const std::string& type, IVOPtr data, bool reverse, std::optional<rt::Point> pos,
                         const std::shared_ptr<rt::DisplayObjectContainer>& window, bool front, bool mouseEnabled,
                         bool ease) {
    Request r;
    r.type = type;
    r.data = std::move(data);
    r.reverse = reverse;
    r.pos = pos;
    r.window = window;
    // A weak pointer looks the same when no window was given and when the given one has since been
    // destroyed. This flag tells the two apart for openPopUp.
    r.hasWindow = window != nullptr;
    r.mouseEnabled = mouseEnabled;
    r.ease = ease;
    auto& queue = instance().m_onOpenList;
    // A front request overtakes those already waiting; several front requests in a row therefore
    // open in reverse order of their adding.
    if (front) queue.push_front(std::move(r));
    else queue.push_back(std::move(r));
}

std::shared_ptr<PopUpBase> PopUpUtil::registerPopUp(const std::string& type, const std::string& linkage,
                                                    std::optional<rt::Point> pos) {
    (void)pos;
    auto factory = ClassUtil::getClassByPackage(type);
    if (!factory) return nullptr;
    std::shared_ptr<PopUpBase> screen = (*factory)();
    if (!screen) return nullptr;
    screen->setType(type);
    screen->setName(ClassUtil::getClassName(type));
    const std::string layout = (linkage.empty() ? ClassUtil::getClassName(type) : linkage) + "_view";
    // A missing layout is no failure: the screen is cached and returned without a view.
    if (auto make = ClassUtil::getClassByLinkage(layout)) {
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>((*make)())) screen->bindView(clip);
    }
    auto& cache = instance().m_popUpList;
    // emplace keeps an entry that is already there, so for a cached type the screen just built is
    // dropped and the cached one is returned.
    auto [it, added] = cache.emplace(type, screen);
    return it->second;
}

std::shared_ptr<PopUpBase> PopUpUtil::getPopUpByType(const std::string& type) {
    auto& cache = instance().m_popUpList;
    auto it = cache.find(type);
    return it == cache.end() ? nullptr : it->second;
}

void PopUpUtil::openPopUp() {
    auto& self = instance();
    if (self.m_onOpenList.empty()) return;
    // The request leaves the queue before anything is checked, so one that cannot be opened is
    // logged and lost rather than blocking those behind it.
    Request r = std::move(self.m_onOpenList.front());
    self.m_onOpenList.pop_front();

    std::shared_ptr<PopUpBase> screen = getPopUpByType(r.type);
    if (!screen) screen = registerPopUp(r.type);
    if (!screen) {
        rt::logWarn("popup", "no screen class for " + r.type + ": nothing opened");
        return;
    }
    // A type whose screen has not landed yet is registered as a bare base: it opens empty, so
    // the navigation and what reads it keep working, and shows nothing.
    if (typeid(*screen) == typeid(PopUpBase)) rt::logInfo("popup", "no screen yet for " + r.type + ": opened empty");

    std::shared_ptr<rt::DisplayObjectContainer> parent = r.window.lock();
    // popLayer1 stands in only when the request named no window. If its window has died meanwhile,
    // the request is dropped instead of appearing in another layer.
    if (!parent && !r.hasWindow && GlobalManager::exists()) parent = GlobalManager::instance().popLayer1;
    if (!parent) {
        rt::logWarn("popup", "no layer to open " + r.type + " in");
        return;
    }
    self.m_currentPOPs.push_back(r.type);
    screen->ease = r.ease;
    parent->addChild(screen);  // arrival runs the screen's init
    if (r.mouseEnabled) screen->createBg();
    if (r.ease) enterMotion(screen, r.data);
}

PopUpUtil::Motion& PopUpUtil::takeSnapshot(PopUpBase& screen) {
    auto& dict = instance().m_cacheDict;
    // Creates an empty entry for a screen not in motion. References into a std::map survive later
    // insertions, so callers may hold the result until endMotion erases the entry.
    Motion& m = dict[&screen];
    if (m.snapshot) {
        rt::Tween::killTweensOf(m.snapshot.get());
        // The new drawing is blended over what the picture holds, so the old pixels have to be
        // cleared first.
        m.picture->fillRect(m.picture->rect(), 0x00000000);
    } else {
        m.picture = std::make_shared<rt::BitmapData>(int(kWidth), int(kHeight), true, 0x00000000);
        m.snapshot = std::make_shared<rt::Bitmap>(m.picture, true);
        m.snapshot->setName(screen.name() + "_snapshot");
    }
    // A screen whose enter motion is still running is hidden behind its snapshot. It is made
    // visible just for the drawing and then put back as it was.
    const bool wasVisible = screen.visible();
    screen.setVisible(true);
    m.picture->draw(screen, screen.matrix(), nullptr, rt::Rect{0, 0, kWidth, kHeight}, true);
    screen.setVisible(wasVisible);
    return m;
}

void PopUpUtil::endMotion(const PopUpBase* screen) {
    auto& dict = instance().m_cacheDict;
    auto it = dict.find(screen);
    if (it == dict.end()) return;
    // The entry is moved out and erased first, so the map no longer lists the motion while the
    // snapshot is being detached. Calling this for a screen without an entry is harmless.
    Motion m = std::move(it->second);
    dict.erase(it);
    if (m.snapshot && m.snapshot->parent()) m.snapshot->parent()->removeChild(m.snapshot.get());
    // The bitmap lets go of the picture before it is disposed, so it never refers to disposed
    // pixels.
    if (m.snapshot) m.snapshot->setBitmapData(nullptr);
    if (m.picture) m.picture->dispose();
}

void PopUpUtil::enterMotion(const std::shared_ptr<PopUpBase>& screen, const IVOPtr& payload) {
    cover(true);
    // Other screens get their data before the snapshot, so that the moving picture already shows
    // it. Battle_POP gets its data when the motion has ended, and its snapshot shows the state
    // before that.
    const bool battle = screen->type() == PopUpType::Battle_POP;
    if (!battle) screen->updata(payload);
    Motion& m = takeSnapshot(*screen);
    if (rt::DisplayObjectContainer* parent = screen->parent()) parent->addChild(m.snapshot);
    screen->setVisible(false);
    m.snapshot->setAlpha(0);
    m.snapshot->setX(kSmallX);
    m.snapshot->setY(kSmallY);
    m.snapshot->setWidth(kSmallW);
    m.snapshot->setHeight(kSmallH);

    // The callback does not keep the screen alive. If the screen goes during the motion, the raw
    // address still serves to find and end the entry; it is only compared, never dereferenced.
    std::weak_ptr<PopUpBase> weak = screen;
    const PopUpBase* key = screen.get();
    rt::TweenVars vars;
    vars.set("x", 0).set("y", 0).set("width", kWidth).set("height", kHeight).set("alpha", 1);
    vars.delay = 0.1;
    vars.ease = &rt::ease::cubicOut;
    vars.onComplete = [weak, key, payload, battle] {
        auto s = weak.lock();
        // The real screen appears before endMotion takes the snapshot away, so there is no moment
        // with neither in view.
        if (s) s->setVisible(true);
        endMotion(key);
        if (s && battle) s->updata(payload);
        cover(false);
        guides(true);
    };
    rt::Tween::to(m.snapshot, 0.6, std::move(vars));
}

void PopUpUtil::exitMotion(const std::shared_ptr<PopUpBase>& screen) {
    guides(false);
    rt::DisplayObjectContainer* parent = screen->parent();
    if (!parent) return;
    cover(true);
    Motion& m = takeSnapshot(*screen);
    // A snapshot taken over from an unfinished enter motion may be part grown and part faded, so
    // place, scale and alpha are all set back to the full picture.
    m.snapshot->setX(0);
    m.snapshot->setY(0);
    m.snapshot->setScaleX(1);
    m.snapshot->setScaleY(1);
    m.snapshot->setAlpha(1);
    parent->addChild(m.snapshot);
    parent->removeChild(screen.get());  // its removal work runs

    // The leaving screen is kept alive until its motion ends (a dropped screen is torn down at
    // once), so its snapshot entry can never be taken for a new screen made at the same address.
    std::shared_ptr<PopUpBase> keep = screen;
    rt::TweenVars vars;
    vars.set("x", kSmallX).set("y", kSmallY).set("width", kSmallW).set("height", kSmallH).set("alpha", 0);
    vars.delay = 0.1;
    vars.ease = &rt::ease::cubicInOut;
    vars.onComplete = [keep] {
        cover(false);
        openPopUp();
        endMotion(keep.get());
    };
    rt::Tween::to(m.snapshot, 0.4, std::move(vars));
}

void PopUpUtil::removeFromOpenList(const std::string& type) {
    // Despite the method's name this is the list of shown types, not the m_onOpenList queue. One
    // entry goes per call, the earliest if a type is listed twice.
    auto& list = instance().m_currentPOPs;
    auto it = std::find(list.begin(), list.end(), type);
    if (it != list.end()) list.erase(it);
}

void PopUpUtil::removePopUpByType(const std::string& type, bool destroy, bool ease, std::optional<rt::Point> pos) {
    (void)pos;
    std::shared_ptr<PopUpBase> screen = getPopUpByType(type);
    // A screen off the stage counts as closed. exitMotion detaches the screen at its start, so a
    // second close during the motion ends here.
    if (!screen || !screen->stage()) return;
    if (type == PopUpType::Home_Page_POP) destroy = true;
    screen->ease = ease;
    removeFromOpenList(type);
    if (ease) {
        // Must come before the screen is destroyed: it needs the parent and draws the snapshot.
        // Its callback also holds the screen, so erasing the cache entry does not free it in
        // mid-motion.
        exitMotion(screen);
        if (destroy) {
            instance().m_popUpList.erase(type);
            GCUtil::instance().removeDisplayObject(screen);  // the snapshot already holds its picture
        } else if (screen->parent()) {
            screen->parent()->removeChild(screen.get());
        }
    } else {
        if (screen->parent()) screen->parent()->removeChild(screen.get());
        openPopUp();
    }
}

void PopUpUtil::removePopUp(const std::shared_ptr<PopUpBase>& screen, bool destroy, bool ease) {
    (void)destroy;  // a screen object is never dropped from the cache here
    // The cache entry stays, so the next request for this type shows the same object again.
    if (!screen || !screen->stage()) return;
    screen->ease = ease;
    removeFromOpenList(screen->type());
    if (ease) {
        exitMotion(screen);
    } else {
        if (screen->parent()) screen->parent()->removeChild(screen.get());
        openPopUp();
    }
}

const std::vector<std::string>& PopUpUtil::currentPOPs() { return instance().m_currentPOPs; }

const std::deque<PopUpUtil::Request>& PopUpUtil::onOpenList() { return instance().m_onOpenList; }

std::shared_ptr<rt::Bitmap> PopUpUtil::motionSnapshot(const PopUpBase& screen) {
    auto& dict = instance().m_cacheDict;
    auto it = dict.find(&screen);
    return it == dict.end() ? nullptr : it->second.snapshot;
}

std::shared_ptr<PopUpBase> PopUpUtil::getActivePOP() {
    const auto& list = instance().m_currentPOPs;
    // Goes by the order of opening. The result is also null when the last type has been unloaded
    // from the cache.
    return list.empty() ? nullptr : getPopUpByType(list.back());
}

void PopUpUtil::off(const std::shared_ptr<PopUpBase>& screen) {
    if (screen) screen->resting();
}
void PopUpUtil::off(const std::string& type) { off(getPopUpByType(type)); }
void PopUpUtil::on(const std::shared_ptr<PopUpBase>& screen) {
    if (screen) screen->active();
}
void PopUpUtil::on(const std::string& type) { on(getPopUpByType(type)); }

void PopUpUtil::bringToFront(const std::shared_ptr<PopUpBase>& screen) {
    // The order in m_currentPOPs is not touched, so getActivePOP gives the same answer as before.
    if (screen && screen->parent()) screen->parent()->addChild(screen);
}

// Drops only the cache's reference. The screen is not detached and its type stays in the open
// list; the next request for the type builds a new screen.
void PopUpUtil::unloadPopUpByType(const std::string& type) { instance().m_popUpList.erase(type); }

}  // namespace velmora
