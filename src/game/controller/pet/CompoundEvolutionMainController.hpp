#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BagCell;
class PetCompoundTarget_POP;
class PetVO;

namespace rt {
class DisplayObject;
}

// The target list of the merge and of the evolution: every owned pet as a tile (the team first,
// then the reserves) in the tall grid, with the pets that cannot be chosen in the current mode
// covered. Merge mode covers pets at their kind's maximum level or of a kind whose maximum is 1;
// evolution mode covers kinds that do not evolve and lights the pets ready to evolve (maximum
// level and every material on hand). A tap on an uncovered tile opens the pet card, whose confirm
// goes on to the merge screen or the evolution screen.
class CompoundEvolutionMainController : public Singleton<CompoundEvolutionMainController> {
public:
    using Cells = std::vector<std::shared_ptr<BagCell>>;

    explicit CompoundEvolutionMainController(Token);
    ~CompoundEvolutionMainController();

    void inil(const std::shared_ptr<PetCompoundTarget_POP>& screen);
    void sortUpdata(const Cells& cells);
    void doClick(BagCell& cell);
    void doConfirm();
    void showDetail();
    void doquit();
    void doReturn();
    void stageDestroy();
    void onTeamClick(const IVOPtr& payload);

    // Whether every material kind of the kind is owned, outside the team, as often as the kind
    // names it.
    static bool hasEnoughMaterial(const PetVO& kind);
    // Owned pets of the kind not marked as team members.
    static int hasMaterial(int kindId);
    // How many of the kind's five slots name the material kind.
    static int needMaterial(const PetVO& kind, int materialKind);

    const std::string& targetWindow() const { return _targetWindow; }
    const Cells& cells() const { return _arr; }
    const std::shared_ptr<PetVO>& selectedPet() const { return _selectedPet; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return _backBar; }
    bool backEnabled() const { return m_backEnabled; }

private:
    std::shared_ptr<PetVO> kindOf(const BagCell& cell) const;

    std::weak_ptr<PetCompoundTarget_POP> _petCompoundTarget_POP;
    std::shared_ptr<BackBar_CP> _backBar;
    Cells _arr;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_shown;
    std::shared_ptr<PetVO> _selectedPet;
    std::string _targetWindow = "compound";
    bool m_backEnabled = true;
    bool m_firstOpen = true;
    rt::ListenerId m_removedId = 0;
    BusListener m_onTeamClick;
};

}  // namespace velmora
