/*
 * Hands out display objects and pictures through static functions backed by the lists and maps of
 * one instance. Display objects go round in a loop: a fetch takes the last one stored, or else
 * makes one or answers null, and a store puts it back. Library pictures are shared and counted, so
 * each successful fetch needs one dispose. Downloaded pictures are cloned into and out of their
 * caches, so a caller may change or free its own copy, and a loader is held here until it has
 * answered.
 */
#include "org/manager/ObjectPools.hpp"

#include <algorithm>

#include "game/battle/Block.hpp"
#include "game/battle/Combo.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/SkillState.hpp"
#include "org/module/ui/result/component/DropPet.hpp"
#include "org/manager/FontManager.hpp"
#include "org/module/ui/map/compoent/AreaItem.hpp"
#include "org/module/ui/map/compoent/MapItem_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/utils/ImageLoader.hpp"
#include "rt/library/Library.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

namespace {
rt::BitmapDataPtr copyOf(const rt::BitmapDataPtr& picture) { return picture ? picture->clone() : nullptr; }
}  // namespace

// A second fetch returns the same object without asking the library. Two fetches bring the count
// to 2; the first dispose leaves 1 and the pixels stay, the second reaches 0 and frees them.
rt::BitmapDataPtr ObjectPools::fetchBitmapData(const std::string& className) {
    auto& pool = instance().m_bitmapDataPool;
    if (auto it = pool.find(className); it != pool.end()) {
        ++it->second.count;
        return it->second.source;
    }
    rt::Library* lib = rt::Library::current();
    rt::BitmapDataPtr picture = lib ? lib->picture(className) : nullptr;
    if (!picture) return nullptr;
    pool[className] = SharedPicture{picture, 1};
    return picture;
}

rt::BitmapDataPtr ObjectPools::defaultBitmapData() {
    if (auto p = fetchBitmapData("unknown_bg")) return p;
    // The stand-by picture is always in the shipped library; a bare test library may lack it.
    auto blank = std::make_shared<rt::BitmapData>(100, 100, true, 0);
    // Entered under the same name, the blank is found and counted like a library picture: the next
    // call returns this object with count 2.
    instance().m_bitmapDataPool["unknown_bg"] = SharedPicture{blank, 1};
    return blank;
}

void ObjectPools::disposeBitmapData(const rt::BitmapDataPtr& picture) {
    if (!picture) return;
    auto& pool = instance().m_bitmapDataPool;
    auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.second.source == picture; });
    if (it == pool.end()) {
        // Found by pointer, not by name, so anything outside the shared pool, such as a copy from
        // fetchFromCDN, is taken to belong to the caller alone.
        picture->dispose();
        return;
    }
    // The last count frees the pixels for everyone still holding the pointer. Erasing the entry
    // makes the next fetch load the picture anew instead of returning a disposed one.
    if (--it->second.count <= 0) {
        it->second.source->dispose();
        it->second.source.reset();
        pool.erase(it);
    }
}

const ObjectPools::SharedPicture* ObjectPools::sharedPicture(const std::string& className) {
    auto& pool = instance().m_bitmapDataPool;
    auto it = pool.find(className);
    return it == pool.end() ? nullptr : &it->second;
}

void ObjectPools::keepLoader(const std::shared_ptr<ImageLoader>& loader) { instance().m_loaders.push_back(loader); }

// Called from the loader's own callbacks. The raw pointer serves only for comparison, and a loader
// that is no longer listed is ignored.
void ObjectPools::dropLoader(const ImageLoader* loader) {
    if (!exists()) return;
    auto& loaders = instance().m_loaders;
    auto it = std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l.get() == loader; });
    if (it == loaders.end()) return;
    auto keep = *it;  // the loader may be the caller: keep it alive until the caller returns
    loaders.erase(it);
    // The empty timer callback holds a reference, so the loader is not destroyed while its own
    // callback is still running.
    rt::Scheduler::instance().setTimeout(0, [keep] {});
}

// A cached picture is returned directly and the handlers are not called. Requests for one name
// made before the first answer each start a download, and a later arrival replaces the cached
// copy.
rt::BitmapDataPtr ObjectPools::fetchFromCDN(const std::string& className, PictureHandler completeHandler,
                                            std::function<void()> errorHandler) {
    auto& cache = instance().m_bitmapDataCDNPool;
    if (auto it = cache.find(className); it != cache.end() && it->second) return copyOf(it->second);
    // The callbacks need the loader's address before the loader exists, so they share this box,
    // which is filled after construction. Capturing the shared_ptr instead would let the loader's
    // callbacks keep their own loader alive.
    auto raw = std::make_shared<const ImageLoader*>(nullptr);
    auto loader = std::make_shared<ImageLoader>(
        10, 10, false,
        [className, completeHandler, raw](const rt::BitmapDataPtr& picture) {
            // The cache copies first, because the handler gets the arriving picture itself and may
            // dispose or change it.
            if (picture) instance().m_bitmapDataCDNPool[className] = copyOf(picture);
            if (completeHandler) completeHandler(picture);
            dropLoader(*raw);
        },
        false,
        [errorHandler, raw] {
            if (errorHandler) errorHandler();
            dropLoader(*raw);
        });
    *raw = loader.get();
    // Listed before loading starts: the local reference ends with this function, and an answer
    // given during loadFromCDN must already find the loader to drop.
    keepLoader(loader);
    loader->loadFromCDN(className);
    return nullptr;
}

// Unlike fetchFromCDN, this does not cache what arrives. That is left to updateFBPool, and until
// it is called each request for the address loads again.
rt::BitmapDataPtr ObjectPools::fetchFormFB(const std::string& url, PictureHandler completeHandler,
                                           std::function<void()> errorHandler) {
    auto& cache = instance().m_bitmapDataFBPool;
    if (auto it = cache.find(url); it != cache.end() && it->second) return copyOf(it->second);
    auto raw = std::make_shared<const ImageLoader*>(nullptr);
    auto loader = std::make_shared<ImageLoader>(
        10, 10, false,
        [completeHandler, raw](const rt::BitmapDataPtr& picture) {
            if (completeHandler) completeHandler(picture);
            dropLoader(*raw);
        },
        false,
        [errorHandler, raw] {
            if (errorHandler) errorHandler();
            dropLoader(*raw);
        });
    *raw = loader.get();
    keepLoader(loader);
    loader->loadFromCDN(url, true);
    return nullptr;
}

void ObjectPools::updateFBPool(const std::string& url, const rt::BitmapDataPtr& picture) {
    if (!picture) return;
    auto& cache = instance().m_bitmapDataFBPool;
    auto& slot = cache[url];
    if (!slot) slot = copyOf(picture);
}

std::shared_ptr<ColorNumber_CP> ObjectPools::fetchCNmber() {
    auto& pool = instance().m_cnumberPool;
    if (pool.empty()) return std::make_shared<ColorNumber_CP>();
    auto widget = pool.back();
    pool.pop_back();
    return widget;
}

// Store a widget once per fetch: duplicates are not checked, and one listed twice would go to two
// users.
void ObjectPools::storeCNmber(const std::shared_ptr<ColorNumber_CP>& widget) {
    if (!widget) return;
    widget->destoryNumber();
    if (widget->parent()) widget->parent()->removeChild(widget.get());
    instance().m_cnumberPool.push_back(widget);
}

// Looking up a key also creates its empty list. Asking for digit 7 in "red" makes "N_red_7" and
// answers null, after which storeNumber keeps even the first object of that name.
std::shared_ptr<rt::DisplayObject> ObjectPools::fetchNumber(int digit, const std::string& color) {
    auto& list = instance().m_numberPool["N_" + color + "_" + std::to_string(digit)];
    if (list.empty()) return nullptr;
    auto obj = list.back();
    list.pop_back();
    return obj;
}

// The object's display name must equal the key fetchNumber builds, or fetchNumber will not find it
// again.
void ObjectPools::storeNumber(const std::shared_ptr<rt::DisplayObject>& picture) {
    if (!picture) return;
    auto& pool = instance().m_numberPool;
    auto it = pool.find(picture->name());
    if (it == pool.end()) {
        pool[picture->name()];  // the first store under a key only makes its list
        return;
    }
    it->second.push_back(picture);
}

std::vector<std::any> ObjectPools::array() {
    auto& pool = instance().m_arrayPool;
    if (pool.empty()) return {};
    auto arr = std::move(pool.back());
    pool.pop_back();
    return arr;
}

// Clearing keeps the vector's capacity, so a reused array can be filled to its old size without
// allocating.
void ObjectPools::setArray(std::vector<std::any> arr) {
    arr.clear();
    instance().m_arrayPool.push_back(std::move(arr));
}

std::shared_ptr<rt::TextField> ObjectPools::createTextField(bool useDefaultFormat) {
    auto field = std::make_shared<rt::TextField>();
    field->setMouseEnabled(false);
    if (useDefaultFormat) field->setDefaultTextFormat(FontManager::defaultFormat());
    return field;
}

std::map<int, std::shared_ptr<rt::DisplayObject>>& ObjectPools::headCellPool() { return instance().m_headCellPool; }

ObjectPools::~ObjectPools() = default;

std::shared_ptr<Block> ObjectPools::fetchBlock(int type) {
    auto& list = instance().m_blockPool[type];
    if (list.empty()) return nullptr;
    auto b = std::move(list.back());
    list.pop_back();
    return b;
}

// The type is read at the time of storing and picks the list, so a block whose type has changed is
// filed under the new one.
void ObjectPools::storeBlock(const std::shared_ptr<Block>& block) {
    if (block) instance().m_blockPool[block->type()].push_back(block);
}

std::shared_ptr<MonsterCell> ObjectPools::fetchMonsterCell() {
    auto& list = instance().m_monsterCellPool;
    if (list.empty()) return std::make_shared<MonsterCell>();
    auto c = std::move(list.back());
    list.pop_back();
    c->setVisible(true);
    c->setAlpha(1);
    return c;
}

void ObjectPools::storeMonsterCell(const std::shared_ptr<MonsterCell>& cell) {
    if (cell) instance().m_monsterCellPool.push_back(cell);
}

std::shared_ptr<MapItem_CP> ObjectPools::fetchMapItem() {
    auto& list = instance().m_mapItemPool;
    if (!list.empty()) {
        auto row = std::move(list.back());
        list.pop_back();
        return row;
    }
    auto row = std::make_shared<MapItem_CP>();
    // Only a new row is bound here; a stored one comes back with whatever view it has. Without a
    // library, or when the symbol is no container, the row is returned unbound.
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("MapItem_CP_view")))
            row->bindView(clip);
    return row;
}

void ObjectPools::storeMapItem(const std::shared_ptr<MapItem_CP>& row) {
    if (row) instance().m_mapItemPool.push_back(row);
}

std::shared_ptr<AreaItem> ObjectPools::fetchAreaItem() {
    auto& list = instance().m_areaItemPool;
    if (list.empty()) return std::make_shared<AreaItem>();
    auto marker = std::move(list.back());
    list.pop_back();
    return marker;
}

void ObjectPools::storeAreaItem(const std::shared_ptr<AreaItem>& marker) {
    if (marker) instance().m_areaItemPool.push_back(marker);
}

std::shared_ptr<SkillState> ObjectPools::fetchState() {
    auto& list = instance().m_statePool;
    if (list.empty()) return std::make_shared<SkillState>();
    auto mark = std::move(list.back());
    list.pop_back();
    mark->setAlpha(1);
    return mark;
}

void ObjectPools::storeState(const std::shared_ptr<SkillState>& mark) {
    if (!mark) return;
    if (auto* p = mark->parent()) p->removeChild(mark.get());
    auto& list = instance().m_statePool;
    // A mark stored twice stays listed once; otherwise two fetches would give the same object to
    // two users.
    for (const auto& m : list)
        if (m == mark) return;
    list.push_back(mark);
}

std::shared_ptr<Combo> ObjectPools::fetchCombo() {
    auto& list = instance().m_comboPool;
    if (list.empty()) return std::make_shared<Combo>();
    auto c = std::move(list.back());
    list.pop_back();
    return c;
}

void ObjectPools::storeCombo(const std::shared_ptr<Combo>& label) {
    if (label) instance().m_comboPool.push_back(label);
}

// A reused object comes back as it was stored: nothing is reset here, unlike in fetchState and
// fetchMonsterCell.
std::shared_ptr<DropPet> ObjectPools::fetchDropPet() {
    auto& list = instance().m_dropPetPool;
    if (list.empty()) return std::make_shared<DropPet>();
    auto egg = std::move(list.back());
    list.pop_back();
    return egg;
}

void ObjectPools::storeDropPet(const std::shared_ptr<DropPet>& egg) {
    if (egg) instance().m_dropPetPool.push_back(egg);
}

}  // namespace velmora
