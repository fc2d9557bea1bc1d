#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"

namespace velmora::rt {
class TextField;
class Bitmap;
}  // namespace velmora::rt

namespace velmora {

class ImageLoader;
class ColorNumber_CP;
class Block;
class MonsterCell;
class Combo;
class SkillState;
class DropPet;
class MapItem_CP;
class AreaItem;

// Free lists of display pieces made and dropped at a high rate, and the picture caches: shared
// library pictures with reference counts, and private copies of pictures downloaded from the
// image server and of social profile pictures. Reached through static operations; the state
// lives in the one instance, which is never dropped by a language switch or a return to the title.
//
// Shared pictures: every successful fetchBitmapData/defaultBitmapData is one count, given back
// exactly once through disposeBitmapData; the pixels are freed when the last count goes.
// Pictures from the copy caches are never shared: each caller gets its own copy.
class ObjectPools : public Singleton<ObjectPools> {
public:
    explicit ObjectPools(Token) {}
    ~ObjectPools();

    struct SharedPicture {
        rt::BitmapDataPtr source;
        int count = 0;
    };

    // --- library pictures, counted ---
    // The shared picture of the library class, or null (and no entry) when the library lacks it.
    static rt::BitmapDataPtr fetchBitmapData(const std::string& className);
    // The shared stand-by picture "unknown_bg".
    static rt::BitmapDataPtr defaultBitmapData();
    // Gives one count back for a shared picture (freed at 0), or frees any other picture at once.
    static void disposeBitmapData(const rt::BitmapDataPtr& picture);
    // The entry of a name (tests, diagnostics); null when none.
    static const SharedPicture* sharedPicture(const std::string& className);

    // --- image-server pictures, copied ---
    using PictureHandler = std::function<void(const rt::BitmapDataPtr&)>;
    // A private copy of the cached picture; otherwise null, and a download answers later through
    // the callbacks (the cache keeps its own copy of what arrives).
    static rt::BitmapDataPtr fetchFromCDN(const std::string& className, PictureHandler completeHandler,
                                          std::function<void()> errorHandler);
    // --- social profile pictures, copied ---
    static rt::BitmapDataPtr fetchFormFB(const std::string& url, PictureHandler completeHandler,
                                         std::function<void()> errorHandler);
    // Keeps a copy of the first picture offered under the address.
    static void updateFBPool(const std::string& url, const rt::BitmapDataPtr& picture);

    // --- free lists ---
    // Digit-number widgets: the last stored, else a new one.
    static std::shared_ptr<ColorNumber_CP> fetchCNmber();
    // Clears the widget's digits, takes it off its parent and keeps it.
    static void storeCNmber(const std::shared_ptr<ColorNumber_CP>& widget);
    // Digit pictures by key "N_" + colour + "_" + digit: the last stored, else null.
    static std::shared_ptr<rt::DisplayObject> fetchNumber(int digit, const std::string& color);
    // Keeps the picture object under its display name.
    static void storeNumber(const std::shared_ptr<rt::DisplayObject>& picture);
    // An empty array of any values: a kept one, else a new one.
    static std::vector<std::any> array();
    // Empties the array and keeps it.
    static void setArray(std::vector<std::any> arr);
    // A new text field without pointer input and tab focus, in the shared default format when
    // asked.
    static std::shared_ptr<rt::TextField> createTextField(bool useDefaultFormat = true);

    // The battle's head cells by team position (5 is the mercenary's).
    static std::map<int, std::shared_ptr<rt::DisplayObject>>& headCellPool();

    // Board blocks by type: the last stored of that type, else null (the board then makes one).
    static std::shared_ptr<Block> fetchBlock(int type);
    static void storeBlock(const std::shared_ptr<Block>& block);
    // Monster cells: the last stored, made visible and opaque, else a new one.
    static std::shared_ptr<MonsterCell> fetchMonsterCell();
    static void storeMonsterCell(const std::shared_ptr<MonsterCell>& cell);
    // Combo labels: the last stored, else a new one.
    static std::shared_ptr<Combo> fetchCombo();
    static void storeCombo(const std::shared_ptr<Combo>& label);
    // Skill marks: the last stored (opaque again), else a new one.
    static std::shared_ptr<SkillState> fetchState();
    // Takes the mark off its parent and keeps it.
    static void storeState(const std::shared_ptr<SkillState>& mark);
    // Reward eggs of the result screen: the last stored, else a new one.
    static std::shared_ptr<DropPet> fetchDropPet();
    static void storeDropPet(const std::shared_ptr<DropPet>& egg);

    // Level rows of the world map: the last stored, else a new row bound to MapItem_CP_view.
    static std::shared_ptr<MapItem_CP> fetchMapItem();
    static void storeMapItem(const std::shared_ptr<MapItem_CP>& row);
    // Area markers of the world map: the last stored, else a new one.
    static std::shared_ptr<AreaItem> fetchAreaItem();
    static void storeAreaItem(const std::shared_ptr<AreaItem>& marker);

private:
    std::map<std::string, SharedPicture> m_bitmapDataPool;
    std::map<std::string, rt::BitmapDataPtr> m_bitmapDataCDNPool;
    std::vector<std::shared_ptr<MapItem_CP>> m_mapItemPool;
    std::vector<std::shared_ptr<AreaItem>> m_areaItemPool;
    std::map<std::string, rt::BitmapDataPtr> m_bitmapDataFBPool;
    std::map<std::string, std::vector<std::shared_ptr<rt::DisplayObject>>> m_numberPool;
    std::vector<std::shared_ptr<ColorNumber_CP>> m_cnumberPool;
    std::vector<std::vector<std::any>> m_arrayPool;
    std::map<int, std::shared_ptr<rt::DisplayObject>> m_headCellPool;
    std::map<int, std::vector<std::shared_ptr<Block>>> m_blockPool;
    std::vector<std::shared_ptr<MonsterCell>> m_monsterCellPool;
    std::vector<std::shared_ptr<Combo>> m_comboPool;
    std::vector<std::shared_ptr<SkillState>> m_statePool;
    std::vector<std::shared_ptr<DropPet>> m_dropPetPool;
    // Downloads in flight (each loader is dropped when it answers).
    std::vector<std::shared_ptr<ImageLoader>> m_loaders;

    static void keepLoader(const std::shared_ptr<ImageLoader>& loader);
    static void dropLoader(const ImageLoader* loader);
};

}  // namespace velmora
