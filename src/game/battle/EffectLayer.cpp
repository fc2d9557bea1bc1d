/*
 * Shows short-lived battle pictures above the board: missiles, damage numbers and the drops of
 * dead monsters. Callers pass stage points, which are turned into the layer's own coordinates
 * before anything is placed. Drops are added hidden, revealed by showEgg, and then either flown to
 * the counters by removeDropGoods or discarded by clearDropGoods. The lists goods and golds are
 * filled as drops come in and emptied together at the end of either path.
 */
#include "game/battle/EffectLayer.hpp"

#include <algorithm>

#include "org/core/BitmapReuse.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "game/controller/BattleController.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "rt/display/Shape.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr const char* kEgg = "egg";
constexpr const char* kCoin = "coin";
}  // namespace

EffectLayer::EffectLayer() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

EffectLayer::~EffectLayer() = default;

// The layer is made at the first request and then held by the slot, so later calls return the same
// one.
std::shared_ptr<EffectLayer> EffectLayer::instance() {
    auto& slot = Slot::instance().layer;
    if (!slot) slot = std::make_shared<EffectLayer>();
    return slot;
}

std::shared_ptr<rt::DisplayObject> EffectLayer::flyMissle(
    const rt::Point& from, const rt::Point& to, double seconds, std::optional<double> grow,
    std::function<void(const std::shared_ptr<rt::DisplayObject>&)> landed) {
    const rt::Point a = globalToLocal(from), b = globalToLocal(to);
    std::shared_ptr<rt::DisplayObject> m =
        BlittingManager::instance().playEffect(EffectType::missle, this, a.x, a.y, true, true);
    if (!m) {
        auto spark = std::make_shared<rt::Shape>();
        spark->graphics().beginFill(0xFFFFFF, 0.8);
        spark->graphics().drawCircle(0, 0, 8);
        spark->setX(a.x);
        spark->setY(a.y);
        addChild(spark);
        m = spark;
    }
    // The effect is centred on the start point; it keeps that offset to the end point.
    std::weak_ptr<rt::DisplayObject> weak = m;
    rt::TweenVars v;
    // If the start is at x 100 and the centred effect sits at x 80, a target at x 300 gives an end
    // of 280, so the effect's middle lands on the target. The spark is drawn around its own
    // origin, so its offset is 0.
    v.set("x", b.x + m->x() - a.x).set("y", b.y + m->y() - a.y);
    if (grow) v.set("scaleX", *grow).set("scaleY", *grow);
    // The missile is held weakly; if it is gone by the end of the flight, landed does not run.
    // Otherwise it is already stopped and off the layer when landed receives it, so landed may put
    // something else in its place.
    v.onComplete = [weak, landed = std::move(landed)] {
        auto me = weak.lock();
        if (!me) return;
        if (auto fx = std::dynamic_pointer_cast<Blitting>(me)) fx->stop();
        if (me->parent()) me->parent()->removeChild(me.get());
        if (landed) landed(me);
    };
    rt::Tween::to(rt::TweenTarget::of(m), seconds, std::move(v));
    return m;
}

// The tag is kept as the drop's name, which later decides the counter it flies to and how it is
// counted.
void EffectLayer::addDrop(const std::shared_ptr<BitmapReuse>& drop, double x, double y, const char* tag) {
    rt::Point local = globalToLocal({x, y});
    drop->setName(tag);
    drop->setX(local.x);
    drop->setY(local.y);
    drop->setVisible(false);
    addChild(drop);
    goods.push_back(drop);
}

void EffectLayer::dropPet(const std::string& eggPicture, const rt::Point& at) {
    addDrop(std::make_shared<BitmapReuse>(eggPicture, true), at.x, at.y - 40, kEgg);
}

void EffectLayer::dropCoin(int amount, const rt::Point& at) {
    addDrop(std::make_shared<BitmapReuse>("coinBag", true), at.x + 20, at.y, kCoin);
    golds.push_back(amount);
}

void EffectLayer::showEgg() {
    for (auto& g : goods) g->setVisible(true);
}

void EffectLayer::removeDropGoods() {
    m_arrived = 0;
    // The loop walks a copy because goods itself is emptied by removeComplete.
    const auto waiting = goods;
    for (const auto& g : waiting) {
        const bool egg = g->name() == kEgg;
        rt::TweenVars v;
        v.set("x", egg ? kEggX : kCoinX).set("y", egg ? kEggY : kCoinY).set("width", 0).set("height", 0);
        std::weak_ptr<bool> alive = aliveToken();
        v.onComplete = [this, alive] {
            // The callback uses the layer through a bare pointer, so the token is checked first in
            // case the layer has been destroyed during the flight.
            if (!alive.expired()) removeComplete();
        };
        rt::Tween::to(rt::TweenTarget::of(g), kCollectTime, std::move(v));
    }
}

// Runs once per landed drop and acts at the last one: with three drops the first two calls just
// count. The count is compared with the current size of goods, so that list must stay unchanged
// while a collection is flying.
void EffectLayer::removeComplete() {
    ++m_arrived;
    if (m_arrived != static_cast<int>(goods.size())) return;
    auto screen = std::dynamic_pointer_cast<Battle_POP>(
        BattleController::exists() ? BattleController::instance().window : nullptr);
    // The list is taken over and emptied before the counters and the controller are called, so
    // they already see no waiting drops.
    const auto arrivedGoods = std::move(goods);
    goods.clear();
    for (const auto& g : arrivedGoods) {
        const bool egg = g->name() == kEgg;
        removeChild(g.get());
        g->destroy();
        // A coin bag needs nothing more here, as its amount is in golds and is added in one sum
        // below: bags of 5 and 10 raise the counter once by 15.
        if (!egg) continue;
        if (screen && screen->petGotten) screen->petGotten->addNumber(1);
        if (BattleController::exists()) BattleController::instance().treasureShake();
    }
    int coins = 0;
    for (int amount : golds) coins += amount;
    // Emptied even when no battle screen is open, so old amounts are not added to the next
    // collection.
    golds.clear();
    if (coins != 0 && screen && screen->goldGotten) screen->goldGotten->addNumber(coins);
}

void EffectLayer::clearDropGoods() {
    for (const auto& g : goods) {
        // Without this, a drop in flight would still call removeComplete after it had been
        // destroyed and taken out of the list.
        rt::Tween::killTweensOf(g.get());
        if (g->parent() == this) removeChild(g.get());
        g->destroy();
    }
    goods.clear();
    golds.clear();
    m_arrived = 0;
}

void EffectLayer::addHurtText(int value, int digitSet, const rt::Point& at, double delay) {
    auto number = ObjectPools::fetchCNmber();
    number->setNumber(value, digitSet);
    // A number back from the pool has faded to 0 and would otherwise stay invisible.
    number->setAlpha(1);
    rt::Point local = globalToLocal(at);
    number->setX(local.x);
    number->setY(local.y);
    addChild(number);
    // Numbers move and fade as one picture; the layer does so too from the first number on.
    setCacheAsBitmap(true);
    rt::TweenVars v;
    v.delay = delay;
    v.set("y", local.y - 100).set("alpha", 0);
    std::weak_ptr<ColorNumber_CP> weak = number;
    v.onComplete = [weak] {
        if (auto n = weak.lock()) ObjectPools::storeCNmber(n);
    };
    rt::Tween::to(rt::TweenTarget::of(number), 1, std::move(v));
}

// The numbers are picked out of the layer's children by type, as no separate list of them is kept.
std::vector<std::shared_ptr<ColorNumber_CP>> EffectLayer::hurtNumbers() const {
    std::vector<std::shared_ptr<ColorNumber_CP>> out;
    for (const auto& c : children())
        if (auto n = std::dynamic_pointer_cast<ColorNumber_CP>(c)) out.push_back(n);
    return out;
}

}  // namespace velmora
