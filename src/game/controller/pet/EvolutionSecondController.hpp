#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/controller/pet/PetSlotScreen.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/text/TextFormat.hpp"

namespace velmora {

class BagCell;
class PetEvolution_POP;
class PetVO;

// The evolution screen: the pet beside the kind it becomes, the material slots its kind names
// (each given a distinct owned pet of that kind outside the team, or covered when none is left,
// or a question mark for a kind never seen) and the coin cost in the hub bar. Start checks level,
// materials and coins in that order and sends "petEvoLution"; the reply changes the pet in place
// and opens the reveal, which leads back to the target list.
class EvolutionSecondController : public Singleton<EvolutionSecondController>, public PetSlotScreen {
public:
    // The name fitting stops at this size.
    static constexpr double MIN_NAME_SIZE = 10;

    explicit EvolutionSecondController(Token);
    ~EvolutionSecondController();

    void inil(const std::shared_ptr<PetEvolution_POP>& screen);
    void doReturn();
    void onClickStart();
    void doClickPet();
    void doClickEvoPet();
    void onClickMat(int slot);
    // The reply for the pet that was sent, whatever the screen shows by now.
    void confirmHandler(const WireValue& reply, const std::vector<std::string>& materials,
                        const std::shared_ptr<PetVO>& evolved);
    // For a kind id: its display state is above 0.
    static bool materialVisible(int kindId);
    void removeEvent();

    bool enough = false;
    int costGold = 0;

    const std::shared_ptr<PetVO>& selectedPet() const { return _selectedPet; }
    const std::shared_ptr<BagCell>& evoPet() const { return _evoPet; }
    // The uids sent for the slots that have a prefix, in slot order.
    std::vector<std::string> assignedMaterials() const;

private:
    void fitNames();

    std::weak_ptr<PetEvolution_POP> _petEvolution_POP;
    std::shared_ptr<BagCell> _evoPet;
    std::shared_ptr<PetVO> _selectedPet;
    std::optional<rt::TextFormat> _defaultFormat;
    bool m_firstOpen = true;
};

}  // namespace velmora
