/*
 * Builds one pet tile from eight stacked pictures and a level text, and updates it through small
 * setters. The constructor creates every layer in depth order, and the setters put a layer back at
 * its depth through attach() before giving it a picture name and showing it. The question mark and
 * the delete look both switch the icon and star strip through one helper, so calls that touch the
 * strip depend on their order. The static clearing functions take each entry out of its holder
 * first and then destroy the tile.
 */
#include "game/bag/BagCell.hpp"

#include <cstdlib>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/effect/Blitting.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/text/TextField.hpp"
#include "rt/tween/TweenSequence.hpp"

namespace velmora {

namespace {

// "No.042", "h_042": the last three digits of value + 1000.
std::string threeDigits(int value) {
    // 42 becomes 1042 and gives "042"; 1234 becomes 2234 and gives "234", so the thousands are
    // dropped.
    const std::string s = std::to_string(value + 1000);
    // The length check matters for values below -900: -950 gives "50", where size minus 3 would
    // wrap around and make substr throw.
    return s.size() > 3 ? s.substr(s.size() - 3) : s;
}

struct Place {
    double x, y;
};
// Indexed by BagCell::Layer, so the rows must stay in the order of that enum.
constexpr Place kPlaces[BagCell::LAYER_COUNT] = {
    {0, 0},    // icon
    {96, 8},   // star strip, turned to run down the right edge
    {0, 0},    // question mark
    {0, 0},    // delete look
    {0, 0},    // cover
    {18, 85},  // level plate
    {40, 5},   // new badge
    {66, 6},   // tick
};

}  // namespace

BagCell::BagCell(std::string uid, const std::string& idPrefix) : petUID(std::move(uid)) {
    setName("BagCell");
    for (int i = 0; i < LAYER_COUNT; ++i) {
        auto pic = std::make_shared<BitmapReuse>();
        pic->setX(kPlaces[i].x);
        pic->setY(kPlaces[i].y);
        m_pictures[i] = pic;
    }
    // The strip's x of 96 allows for this quarter turn, which makes it run downwards from its
    // origin.
    m_pictures[STARS]->setRotation(90);
    m_pictures[PLATE]->setBitmapDataClassName("level_pet");

    m_levelText = std::make_shared<rt::TextField>();
    m_levelText->setName("levelText");
    m_levelText->setDefaultTextFormat(
        rt::TextFormat("Arial", LEVEL_TEXT_SIZE, 0xFFF6DC, true, false, false, rt::TextFormatAlign::CENTER));
    m_levelText->setX(28);
    m_levelText->setY(88);
    m_levelText->setWidth(50);
    m_levelText->setHeight(30);
    m_levelText->setMouseEnabled(false);
    m_levelText->setSelectable(false);

    // Going up in layer order makes each index equal the number of children already there. The
    // plate brings the level text with it, so the text field must exist before this loop; the
    // plate lands at 5, the text at 6 and the badge at 7.
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (i != ICON) m_pictures[i]->setVisible(false);
        attach(static_cast<Layer>(i));
    }
    m_levelText->setVisible(false);

    // The report: the icon cell and the hidden plate with its text, measured now.
    rt::Rect size(0, 0, ICON_SIZE, ICON_SIZE);
    // Right and bottom are measured from the tile's origin. The text field starts at y 88 and is
    // 30 high, so it can reach 118, below the 104 of the icon.
    size = size.unionWith(m_pictures[PLATE]->getBounds(this)).unionWith(m_levelText->getBounds(this));
    m_reportedWidth = size.right();
    m_reportedHeight = size.bottom();

    if (!idPrefix.empty()) {
        m_petIdPrefix = idPrefix;
        const auto sep = idPrefix.find('_');
        // "h_042" is read from behind the underscore and gives 42; a prefix without one is read
        // from its start, and text that is no number gives 0.
        m_petID = std::atoi(idPrefix.c_str() + (sep == std::string::npos ? 0 : sep + 1));
    }
}

BagCell::~BagCell() { stopBlink(); }

void BagCell::attach(Layer layer) {
    const auto& pic = m_pictures[layer];
    // A picture already on the tile keeps its depth, so setters may call this every time.
    if (pic->parent() == this) return;
    // Its index: the number of lower layers on the tile (the level text sits above the plate).
    int index = 0;
    // Owners may take pictures off, so the layer number alone is no valid index. With the question
    // mark and delete picture gone, the cover goes to index 2 instead of 4.
    for (int i = 0; i < layer; ++i)
        if (m_pictures[i]->parent() == this) ++index;
    // The text is not in m_pictures and has to be counted apart, or the badge and tick would slip
    // under it.
    if (layer > PLATE && m_levelText && m_levelText->parent() == this) ++index;
    addChildAt(pic, index);
    if (layer == PLATE && m_levelText && m_levelText->parent() != this) addChildAt(m_levelText, index + 1);
}

const std::string& BagCell::iconName() const { return m_pictures[ICON]->bitmapDataClassName(); }

// Changes the picture only, not its visibility: under a question mark or delete look the icon
// stays hidden.
void BagCell::setBitmapDataClassName(const std::string& name) {
    attach(ICON);
    m_pictures[ICON]->setBitmapDataClassName(name);
}

void BagCell::setPetIdPrefix(const std::string& prefix) {
    m_petIdPrefix = prefix;
    auto& stars = m_pictures[STARS];
    // The empty prefix leaves m_petID as it was; reset() sets that to 0 itself.
    if (prefix.empty()) {
        m_hasKind = false;
        stars->setVisible(false);
        return;
    }
    const auto sep = prefix.find('_');
    m_petID = std::atoi(prefix.c_str() + (sep == std::string::npos ? 0 : sep + 1));
    const auto kind = SearchUtil::searchPetID(m_petID);
    // Owners set only kinds of the dictionary; an unknown one keeps the strip hidden.
    m_hasKind = kind != nullptr;
    attach(STARS);
    if (kind) stars->setBitmapDataClassName("star_" + std::to_string(kind->star));
    // The strip stays hidden while a mark replaces it, even though the new kind's stars are
    // already loaded into it.
    stars->setVisible(m_hasKind && !m_isDel && !isQuestion());
}

void BagCell::setPetID(int id) {
    m_petID = id;
    m_petIdPrefix = "h_" + threeDigits(id);
}

void BagCell::setLevelText(int level, bool atMax) {
    petLevel = level;
    showPlate(atMax ? "MAX" : "Lv " + std::to_string(level));
}

void BagCell::showPet(const PetVO& pet) {
    setBitmapDataClassName(pet.ID_prefix());
    setPetIdPrefix(pet.ID_prefix());
    petUID = pet.UID();
    // A level above the maximum also reads "MAX", not just an equal one.
    setLevelText(pet.lvCurrent, pet.lvCurrent >= pet.lvMax);
}

void BagCell::setNoText(int value) {
    petLevel = value;
    showPlate("No." + threeDigits(value));
}

void BagCell::showPlate(const std::string& text) {
    attach(PLATE);
    // 18 points, smaller where the text would run past the plate ("No.042" in a wide font).
    rt::TextFormat format = m_levelText->defaultTextFormat();
    // Each call starts again at 18, so a short text after a long one gets its full size back. The
    // size falls by one per try and the loop ends at 12 at the latest, even if the text is still
    // wider than the 48 allowed.
    for (double size = LEVEL_TEXT_SIZE;; --size) {
        format.size = size;
        m_levelText->setDefaultTextFormat(format);
        m_levelText->setText(text);
        if (m_levelText->textWidth() <= m_levelText->width() - 2 || size <= LEVEL_TEXT_SMALLEST) break;
    }
    m_pictures[PLATE]->setVisible(true);
    m_levelText->setVisible(true);
}

void BagCell::hideLevelText() {
    petLevel = 1;
    m_levelText->setText("");
    m_pictures[PLATE]->setVisible(false);
    m_levelText->setVisible(false);
}

std::string BagCell::levelText() const { return m_levelText->text(); }

// The visible flag alone is not enough, since a picture taken off the tile can still carry it.
bool BagCell::levelPlateShown() const { return m_pictures[PLATE]->visible() && m_pictures[PLATE]->parent() == this; }

void BagCell::setIsCovered(bool on) {
    m_isCovered = on;
    if (on) {
        attach(COVER);
        m_pictures[COVER]->setBitmapDataClassName("cover");
    }
    m_pictures[COVER]->setVisible(on);
}

// Selection has no picture of its own and borrows the cover.
void BagCell::setIsSelected(bool on) {
    m_isSelected = on;
    setIsCovered(on);
}

void BagCell::setMaterialIndex(int index) {
    m_materialIndex = index;
    // Index 0 is a real material slot and shows the tick.
    const bool on = index != -1;
    if (on) {
        attach(TICK);
        m_pictures[TICK]->setBitmapDataClassName("tick_BM");
    }
    m_pictures[TICK]->setVisible(on);
}

void BagCell::showIconAndStars(bool on) {
    m_pictures[ICON]->setVisible(on);
    // Turning the question mark or the delete look off shows the strip again, even without a kind
    // (it then shows nothing, or the last strip set).
    m_pictures[STARS]->setVisible(on);
}

void BagCell::setIsDel(bool on) {
    // The flag is stored because setPetIdPrefix() reads it to keep the strip hidden.
    m_isDel = on;
    if (on) {
        attach(DELETE);
        m_pictures[DELETE]->setBitmapDataClassName("del_bg");
    }
    m_pictures[DELETE]->setVisible(on);
    showIconAndStars(!on);
}

// There is no flag for this; the picture itself is the state, so taking it off the tile also ends
// the question state.
bool BagCell::isQuestion() const {
    const auto& q = m_pictures[QUESTION];
    return q->visible() && q->parent() == this;
}

void BagCell::setIsQuestion(bool on) {
    if (on) {
        attach(QUESTION);
        m_pictures[QUESTION]->setBitmapDataClassName("unknown_bg");
    }
    m_pictures[QUESTION]->setVisible(on);
    showIconAndStars(!on);
}

void BagCell::stopBlink() {
    if (m_blink) {
        m_blink->clear();
        m_blink.reset();
    }
    // A blink can stop halfway through a fade, and the badge would stay half transparent the next
    // time it shows.
    if (m_pictures[NEW_BADGE]) m_pictures[NEW_BADGE]->setAlpha(1);
}

void BagCell::setIsNewPet(bool on) {
    m_isNewPet = on;
    auto& badge = m_pictures[NEW_BADGE];
    if (on) {
        attach(NEW_BADGE);
        badge->setBitmapDataClassName("newIcon");
        badge->setVisible(true);
        // Repeated calls keep a running blink; only a missing or finished one is started anew.
        if (!m_blink || !m_blink->running()) m_blink = DisplayObjectUtil::flashShow(badge, 0);
    } else {
        stopBlink();
        badge->setVisible(false);
    }
}

void BagCell::setActive(bool on) {
    if (on) {
        if (m_glow) return;
        m_glow = BlittingManager::instance().playEffect(EffectType::skill_active, this, -13, -13, false, true);
        return;
    }
    if (!m_glow) return;
    m_glow->stop();
    // The glow is removed through its own parent, and before the reset, because the raw pointer is
    // needed for it.
    if (auto* p = m_glow->parent()) p->removeChild(m_glow.get());
    m_glow.reset();
}

void BagCell::setIndexX(int index) {
    m_indexX = index;
    // Index 2 gives x 260; the 104 wide icons are then 26 apart.
    setX(index * INDEX_STEP);
}

void BagCell::setIndexY(int index) {
    m_indexY = index;
    setY(index * INDEX_STEP);
}

void BagCell::removeNewIcon() {
    // The flag makes the player's count drop once per badge. Unlike setIsNewPet(false), this call
    // also changes the player's data.
    if (!m_isNewPet) return;
    auto& badge = m_pictures[NEW_BADGE];
    stopBlink();
    badge->setVisible(false);
    if (badge->parent() == this) removeChild(badge.get());
    m_isNewPet = false;
    auto& player = PlayerData::instance();
    player.setPetsNew(player.petsNew() - 1);
    // The lookup can find no pet, for example when the tile has no uid; the count has been lowered
    // by then.
    if (auto pet = player.getPetOwnBuUid(petUID)) pet->newPet = false;
}

void BagCell::reset() {
    setBitmapDataClassName("empty_bg");
    setIsCovered(false);
    setIsQuestion(false);
    setIsNewPet(false);
    setMaterialIndex(-1);
    setIsDel(false);
    m_petID = 0;
    // Has to follow setIsQuestion(false) and setIsDel(false), which both make the star strip
    // visible; the empty prefix hides it again.
    setPetIdPrefix("");
    petUID.clear();
    hideLevelText();
    setVisible(true);
}

void BagCell::destroy() {
    // This drops the parent's reference, so the caller must hold its own while destroy() runs, as
    // the clearBagCells functions do.
    if (auto* p = parent()) p->removeChild(this);
    for (auto& pic : m_pictures) {
        if (pic->parent() == this) removeChild(pic.get());
        pic->destroy();
    }
    if (m_levelText->parent() == this) removeChild(m_levelText.get());
    setActive(false);
    m_isNewPet = false;
    stopBlink();
    m_destroyed = true;
}

void BagCell::onAddedToStage() {
    rt::Sprite::onAddedToStage();
    // The check for an empty picture runs on the first time on the stage only; a tile added again
    // keeps what it shows.
    if (m_seenStage) return;
    m_seenStage = true;
    // A free place, or a tile its owner gave no picture, shows the empty place.
    if (type == "empty" || iconName().empty()) setBitmapDataClassName("empty_bg");
}

double BagCell::actualWidth() const { return boundsUnder(rt::Matrix(), true).width; }

double BagCell::actualHeight() const { return boundsUnder(rt::Matrix(), true).height; }

void BagCell::clearBagCells(std::vector<std::shared_ptr<BagCell>>* cells) {
    if (!cells) return;
    while (!cells->empty()) {
        // Moving the pointer out keeps the tile alive through destroy() while the list no longer
        // holds it.
        auto cell = std::move(cells->front());
        cells->erase(cells->begin());
        if (cell) cell->destroy();
    }
}

void BagCell::clearBagCells(std::vector<std::shared_ptr<rt::DisplayObject>>* items) {
    if (!items) return;
    while (!items->empty()) {
        auto item = std::move(items->front());
        items->erase(items->begin());
        // Other objects in a mixed list are only taken off their parent, not destroyed.
        if (auto cell = std::dynamic_pointer_cast<BagCell>(item)) cell->destroy();
        else if (item && item->parent()) item->parent()->removeChild(item.get());
    }
}

void BagCell::clearBagCells(rt::DisplayObjectContainer* holder) {
    if (!holder) return;
    while (holder->numChildren() > 0) {
        // The remaining children move down, so index 0 is right each time, and the returned
        // pointer keeps the child alive until the end of the turn.
        auto child = holder->removeChildAt(0);
        if (auto cell = std::dynamic_pointer_cast<BagCell>(child)) cell->destroy();
    }
}

void BagCell::clearBagCells(std::map<std::string, std::shared_ptr<BagCell>>* cells) {
    if (!cells) return;
    while (!cells->empty()) {
        // The tile is moved out before the erase, which destroys the map's own entry. Tiles go in
        // key order.
        auto cell = std::move(cells->begin()->second);
        cells->erase(cells->begin());
        if (cell) cell->destroy();
    }
}

void BagCell::clearBagCells(std::map<int, std::shared_ptr<BagCell>>* cells) {
    if (!cells) return;
    while (!cells->empty()) {
        auto cell = std::move(cells->begin()->second);
        cells->erase(cells->begin());
        if (cell) cell->destroy();
    }
}

}  // namespace velmora
