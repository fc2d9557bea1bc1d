#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class BattleStage;
class Chess_PN;
class ColorNumber_CP;
class Head_PN;
class PlayerHP_PN;
class ShadowText_CP;
class State_PN;

// The screen every stage and arena battle is fought on. It has no battle logic: it stacks and
// places its panels, binds itself to the battle controller at every arrival and starts the battle
// once the screen manager's enter motion has ended (updata). Made once and reused.
class Battle_POP : public PopUpBase {
public:
    Battle_POP();
    ~Battle_POP() override;

    std::shared_ptr<Chess_PN> chess_PN;
    std::shared_ptr<Head_PN> head_PN;
    std::shared_ptr<State_PN> state_PN;
    std::shared_ptr<PlayerHP_PN> playerHP_PN;
    // Frames of the coin and egg counters, the menu (surrender) button, the window the bout
    // curtain plays in, and a spell button nothing wires.
    std::shared_ptr<rt::MovieClip> money_DB, treasury_DB, menu_DB, cloth_DB, spell_DB;
    // The monster cells of the current bout.
    std::shared_ptr<rt::Sprite> monsterPN;
    std::shared_ptr<BattleStage> battleStage;
    // The team's HP as "current/total"; grows leftwards from its right edge.
    std::shared_ptr<ShadowText_CP> Txt_HP_SH;
    // Coins (digit set 3) and eggs (digit set 2) gained so far in a stage battle.
    std::shared_ptr<ColorNumber_CP> goldGotten, petGotten;

    const ViewFieldTable& fieldTable() const override;
    void bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all = false) override;
    // Called when the enter motion has ended: with an arena payload (BattlePVPVO) the arena
    // layout, else the stage layout; then the battle starts.
    void updata(const std::shared_ptr<IVO>& payload) override;

    // Whether the last updata laid the screen out for an arena battle.
    bool arenaLayout() const { return m_arena; }

    // Width and height of the window cloth_DB shows the curtain in.
    static constexpr double kClothW = 640, kClothH = 450;

protected:
    // Every arrival: restacks the children, clips the curtain window, places the counters and the
    // HP text, then binds the battle controller.
    void init() override;

private:
    void restack();
    void stageLayout();
    bool m_arena = false;
};

}  // namespace velmora
