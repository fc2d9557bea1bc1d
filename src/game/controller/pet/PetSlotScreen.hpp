#pragma once
#include <array>
#include <memory>
#include <string>

namespace velmora {

class BackBar_CP;
class BagCell;
class PetVO;

namespace rt {
class DisplayObjectContainer;
class Sprite;
class TextField;
}  // namespace rt

// What the merge and evolution screens share: the title bar at (0, 170), the target pet's tile
// and a row of five material tiles 110 apart, placed in the screen's picture holders, and the
// target's name and values written to the screen's fields.
class PetSlotScreen {
public:
    static constexpr int SLOTS = 5;
    static constexpr double SLOT_STEP = 110;

    // The six value fields both screens show for the target.
    struct TargetFields {
        std::shared_ptr<rt::TextField> name, atk, hp, lv, re, slv;
    };

    PetSlotScreen();
    // Destroys the tiles and takes the bar and the slot row off their parents.
    ~PetSlotScreen();
    PetSlotScreen(const PetSlotScreen&) = delete;
    PetSlotScreen& operator=(const PetSlotScreen&) = delete;

    const std::array<std::shared_ptr<BagCell>, SLOTS>& petSub() const { return _petSub; }
    const std::shared_ptr<BagCell>& petCell() const { return _petCell; }

protected:
    // Puts the titled bar on the screen, the target tile in its holder and the slot row in its
    // holder (a missing holder is passed over).
    void placeParts(rt::DisplayObjectContainer& screen, const std::string& title, rt::DisplayObjectContainer* img,
                    rt::DisplayObjectContainer* petSub);
    // The target tile shows the pet; its name and values go to the fields (missing ones passed over).
    void showTarget(const PetVO& pet, const TargetFields& fields);
    // Writes the text to the field when the screen has it.
    static void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);

    std::shared_ptr<BackBar_CP> _backBar;
    std::shared_ptr<BagCell> _petCell;
    std::array<std::shared_ptr<BagCell>, SLOTS> _petSub;
    std::shared_ptr<rt::Sprite> m_slotRow;
};

}  // namespace velmora
