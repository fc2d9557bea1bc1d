#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/vo/MakeFriendRewardVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class RewardRender;
class StrokeText_CP;

// The friend-count reward panel on the friends hub: a tile per milestone (the reward pet and the
// friends it needs) with a claim button, the player's id and the number of friends made so far.
// A milestone with a choice of pets first shows one tile per pet to choose from. The panel shows
// itself only while some milestone was unclaimed when it was set up, and closes after a claim
// once three or more milestones are claimed, or when a new login begins; the next show sets it
// up again from the player record.
class MakeFriend_CP : public PopUpBase {
    struct Key {};

public:
    // Tiles stand three to a row from here, in the hub's coordinates.
    static constexpr double TILES_X = 284, TILES_Y = 590, TILE_STEP_X = 108, TILE_STEP_Y = 106;
    static constexpr int TILES_PER_ROW = 3;
    // Claims at which the panel closes for good (until a milestone is unclaimed at a set-up).
    static constexpr std::size_t CLOSE_AFTER = 3;

    explicit MakeFriend_CP(Key);
    ~MakeFriend_CP() override;
    static std::shared_ptr<MakeFriend_CP> make() { return std::make_shared<MakeFriend_CP>(Key{}); }
    static MakeFriend_CP& instance() { return DialogSlot<MakeFriend_CP>::get(); }
    static bool exists() { return DialogSlot<MakeFriend_CP>::made(); }
    static void destroy() { DialogSlot<MakeFriend_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> arrow_DB;
    std::shared_ptr<rt::TextField> msg_Txt, id_Txt, title_Txt;
    const ViewFieldTable& fieldTable() const override;

    // At every opening of the hub: sets the panel up when it holds no milestones, else redraws it
    // while something is unclaimed; starts the arrow.
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& screen);
    // Claims the pet (or shows the choice for a list); see the tile.
    void claim(const nlohmann::json& petId, int friendNum, bool choose);
    // Takes the panel off its screen and forgets the milestones.
    void close();
    // The reply of "getUserFriendHistoryGift": the owned-pet row of the new pet.
    void onGift(const WireValue& reply);

    bool unclaimed() const { return m_unclaimed; }
    const std::vector<std::shared_ptr<RewardRender>>& tiles() const { return m_tiles; }
    const std::shared_ptr<StrokeText_CP>& idText() const { return m_idText; }
    const std::shared_ptr<StrokeText_CP>& countText() const { return m_countText; }

private:
    void setUp();
    void draw();
    void clearTiles();
    void layTiles();
    void send(int friendNum, int petId);
    std::shared_ptr<RewardRender> makeTile(const nlohmann::json& petId, int friendNum);
    static std::shared_ptr<StrokeText_CP> greenText();

    std::weak_ptr<rt::DisplayObjectContainer> m_screen;
    bool m_unclaimed = false;
    std::vector<MakeFriendRewardVO> m_rewards;
    std::vector<std::shared_ptr<RewardRender>> m_tiles;
    int m_claiming = 0;
    std::shared_ptr<StrokeText_CP> m_idText, m_countText;
    BusListener m_relogin;
};

}  // namespace velmora
