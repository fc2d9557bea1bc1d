#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class TextField;
class TweenSequence;
}  // namespace velmora::rt

namespace velmora {

class BitmapReuse;
class Blitting;
class PetVO;

// The square tile of every pet screen: one pet, one pet kind or one placeholder. It shows an icon
// with its star strip and the marks its owner lays over it (cover, question mark, delete look,
// level or number plate, new badge, tick, glow); it decides nothing itself. Every picture is a
// shared picture, released by destroy().
//
// The tile reports as its width and height the size measured when it was made (the icon cell and
// the hidden plate), whatever it shows later, so grids keep their spacing when pictures arrive
// late; actualWidth/actualHeight give the size of what it shows now.
class BagCell : public rt::Sprite {
public:
    // Size of the icon pictures (pet heads, "slot", "empty_bg", "bagLock_bg").
    static constexpr double ICON_SIZE = 104;
    // Grid step of indexX / indexY.
    static constexpr double INDEX_STEP = 130;
    // The plate's text size, and the smallest it is written at to stay on the plate.
    static constexpr double LEVEL_TEXT_SIZE = 18, LEVEL_TEXT_SMALLEST = 12;

    // A given prefix is stored and sets the kind id (the star strip is not set).
    explicit BagCell(std::string uid = "", const std::string& idPrefix = "");
    ~BagCell() override;

    // --- plain values read by the owners ---
    std::string petUID;     // the owned pet shown; empty for a kind, a placeholder or an empty slot
    int petLevel = 1;       // the number last put on the plate
    int position = 0;       // team slot of a team-row tile (0 leader, 1..4 crew)
    bool inTeam = false;    // the pet is a member of the team
    std::string type;       // the owner's tag ("pet", "empty", "lock", "sale" in the bag)
    int matPosition = -1;   // material slot (0..4) of a merge-row tile

    // --- marks ---
    // The icon picture by name.
    void setBitmapDataClassName(const std::string& name);
    const std::string& iconName() const;

    const std::string& petIdPrefix() const { return m_petIdPrefix; }
    // Non-empty: the kind id is the number after "_" and the star strip shows that kind's stars.
    // Empty: the star strip is hidden.
    void setPetIdPrefix(const std::string& prefix);
    int petID() const { return m_petID; }
    // Stores the id and the prefix "h_" + the last three digits of id + 1000; the star strip stays.
    void setPetID(int id);

    // "MAX" when atMax, else "Lv " and the level; petLevel becomes the level; the plate shows.
    void setLevelText(int level, bool atMax = false);
    // An owned pet: its head picture, its kind (star strip), its uid and its level ("MAX" at the
    // kind's top level).
    void showPet(const PetVO& pet);
    // "No." and the last three digits of value + 1000; petLevel becomes the value; the plate shows.
    void setNoText(int value);
    // petLevel 1, empty text, plate hidden.
    void hideLevelText();
    std::string levelText() const;
    bool levelPlateShown() const;

    bool isCovered() const { return m_isCovered; }
    void setIsCovered(bool on);
    bool isSelected() const { return m_isSelected; }
    // Stores the flag and covers or uncovers the tile with it.
    void setIsSelected(bool on);
    int materialIndex() const { return m_materialIndex; }
    // Any value but -1 shows the tick.
    void setMaterialIndex(int index);
    bool isDel() const { return m_isDel; }
    // The delete picture replaces icon and star strip.
    void setIsDel(bool on);
    // Whether the question mark is shown.
    bool isQuestion() const;
    // The question mark replaces icon and star strip (a kind not seen yet).
    void setIsQuestion(bool on);
    bool isNewPet() const { return m_isNewPet; }
    // The badge shows exactly while the flag is on, blinking (0.5 s out, 0.5 s back) until it
    // leaves the stage.
    void setIsNewPet(bool on);
    // Plays the looping glow around the tile (never two); off removes it.
    void setActive(bool on);
    bool hasGlow() const { return m_glow != nullptr; }

    int indexX() const { return m_indexX; }
    int indexY() const { return m_indexY; }
    // Store a grid index and place the tile at index x 130.
    void setIndexX(int index);
    void setIndexY(int index);

    // When the badge is on: takes it off, lowers the player's new-pet count by one and clears the
    // new mark of the owned pet this tile shows. Without a badge it does nothing.
    void removeNewIcon();
    // Icon "empty_bg"; kind and uid cleared; cover, question mark, badge, tick and delete look off;
    // plate hidden; tile visible.
    void reset();
    // Takes the tile off its parent and releases its pictures and glow. Harmless when repeated.
    void destroy();
    bool destroyed() const { return m_destroyed; }

    // Destroys every tile the holder keeps and empties it (null holders do nothing). Vectors are
    // emptied from the front, skipping empty entries; a container has its children taken off
    // first to last; a keyed holder loses every key.
    static void clearBagCells(std::nullptr_t) {}
    static void clearBagCells(std::vector<std::shared_ptr<BagCell>>* cells);
    static void clearBagCells(std::vector<std::shared_ptr<rt::DisplayObject>>* items);
    static void clearBagCells(rt::DisplayObjectContainer* holder);
    static void clearBagCells(std::map<std::string, std::shared_ptr<BagCell>>* cells);
    static void clearBagCells(std::map<int, std::shared_ptr<BagCell>>* cells);

    // The size measured when the tile was made.
    double width() const override { return m_reportedWidth; }
    double height() const override { return m_reportedHeight; }
    // The size of what the tile shows now.
    double actualWidth() const;
    double actualHeight() const;

    // The picture objects, bottom to top (tests and owners that read them).
    enum Layer { ICON, STARS, QUESTION, DELETE, COVER, PLATE, NEW_BADGE, TICK, LAYER_COUNT };
    const std::shared_ptr<BitmapReuse>& picture(Layer layer) const { return m_pictures[layer]; }
    const std::shared_ptr<rt::TextField>& levelField() const { return m_levelText; }

protected:
    void onAddedToStage() override;

private:
    // Puts a picture back on the tile at its layer's place when it was taken off.
    void attach(Layer layer);
    void showIconAndStars(bool on);
    void showPlate(const std::string& text);
    void stopBlink();

    std::array<std::shared_ptr<BitmapReuse>, LAYER_COUNT> m_pictures;
    std::shared_ptr<rt::TextField> m_levelText;
    std::shared_ptr<Blitting> m_glow;
    std::shared_ptr<rt::TweenSequence> m_blink;
    std::string m_petIdPrefix;
    int m_petID = 0;
    bool m_isCovered = false;
    bool m_isSelected = false;
    int m_materialIndex = -1;
    bool m_isDel = false;
    bool m_isNewPet = false;
    bool m_hasKind = false;
    bool m_seenStage = false;
    bool m_destroyed = false;
    int m_indexX = 0, m_indexY = 0;
    double m_reportedWidth = 0, m_reportedHeight = 0;
};

}  // namespace velmora
