#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/controller/pet/PetSlotScreen.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class PetCompoundDetail_POP;
class PetVO;

// The merge screen: the target with its values, five material slots, the coin and experience
// previews (worked out by the material screen) and the Add, Clear, Super and Merge buttons. Merge
// checks the coins and sends "petMerge"; its reply takes the materials and the coins and opens the
// merge result. Leaving the screen, whichever way, empties its slots and previews.
class CompoundSecondController : public Singleton<CompoundSecondController>, public PetSlotScreen {
public:
    using Materials = std::vector<std::shared_ptr<PetVO>>;

    explicit CompoundSecondController(Token);
    ~CompoundSecondController();

    void inil(const std::shared_ptr<PetCompoundDetail_POP>& screen);
    void doReturn();
    void doClickPet();
    void onClickAdd();
    void addOneMat(int slot);
    void onClickSuper();
    void onClickClear();
    void onClickStart();
    // The reply for the target and slots that were sent, whatever the screen shows by now.
    void confirmHandler(const WireValue& reply, const Materials& sent, const std::shared_ptr<PetVO>& target);
    void stageDestroy();
    // Empty slots, a new empty list and no preview.
    void returnDisplay();

    // The preview, written by the material screen.
    int coin = 0;
    int exp = 0;

    const Materials& petMat() const { return _petMat; }
    const std::shared_ptr<PetVO>& selectedPet() const { return _selectedPet; }
    bool addEnabled() const { return m_addEnabled; }
    bool startEnabled() const { return m_startEnabled; }

private:
    void showPreview();

    std::weak_ptr<PetCompoundDetail_POP> _petCompoundDetail_POP;
    std::shared_ptr<PetVO> _selectedPet;
    Materials _petMat;
    bool m_firstOpen = true;
    bool m_addEnabled = true;
    bool m_startEnabled = true;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
