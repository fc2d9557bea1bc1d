#pragma once
#include <array>
#include <memory>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BagCell;
class PetCompoundMaterial_POP;
class PetVO;

namespace rt {
class DisplayObject;
}

// The merge's material screen: the player's reserve pets in the short grid, from which up to five
// materials are picked, either several at once (slot -1: a tap fills the lowest free slot or
// frees a picked tile) or for one slot (the grid starts with a delete tile and one tap fills the
// slot and returns at once). The coin and experience preview follows every pick and is written to
// the merge screen's controller; confirm and back hand the picks back to the merge screen.
class CompoundThirdController : public Singleton<CompoundThirdController> {
public:
    using Cells = std::vector<std::shared_ptr<BagCell>>;
    using Materials = std::vector<std::shared_ptr<PetVO>>;
    static constexpr int SLOTS = 5;

    explicit CompoundThirdController(Token);
    ~CompoundThirdController();

    void inil(const std::shared_ptr<PetCompoundMaterial_POP>& screen);
    void doClick(BagCell& cell);
    void indexUpdate();
    void doConfirm();
    void doReturn();
    void doCancel();
    void stageDestroy();
    // The list handed back: one entry per slot up to the highest slot used in this opening.
    void update();

    // The experience a material gives the target: expOut when it is not -1, else
    // 50 x the star factor x the material's level, x 1.5 when the elements match.
    static double materialShare(const PetVO& target, const PetVO& material);

    int coin = 0;
    int exp = 0;

    const Cells& cells() const { return _arr; }
    const Materials& petMat() const { return _petMat; }
    int matPosition() const { return _matPosition; }
    const std::array<std::shared_ptr<BagCell>, SLOTS>& selectedMaterial() const { return _selectedMaterial; }

private:
    void showPreview();
    void dispatchSelect() const;

    std::weak_ptr<PetCompoundMaterial_POP> _petCompoundMaterial_POP;
    std::shared_ptr<BackBar_CP> _backBar;
    Cells _arr;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_shown;
    std::array<std::shared_ptr<BagCell>, SLOTS> _selectedMaterial{};
    Materials _petMat;
    std::shared_ptr<PetVO> _selectedPet;
    int _matPosition = -1;
    // The highest slot index filled in this opening, -1 for none.
    int m_highestSlot = -1;
    bool m_backEnabled = true;
    bool m_confirmEnabled = true;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
