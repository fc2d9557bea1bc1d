#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "org/core/BitmapReuse.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The player header at the top of the main screens: name, level in the leader's element colour,
// arena rank, energy and arena energy with their bars and the minutes to the next point, the
// experience bar, coins and gems, and the taps to buy energy and to open the shop. It never
// refreshes by itself: whoever changes the player record asks for a redraw.
class PlayerInfo_POP : public PopUpBase {
    struct Key {};

public:
    explicit PlayerInfo_POP(Key);
    static std::shared_ptr<PlayerInfo_POP> make() { return std::make_shared<PlayerInfo_POP>(Key{}); }
    static PlayerInfo_POP& instance() { return DialogSlot<PlayerInfo_POP>::get(); }
    static bool exists() { return DialogSlot<PlayerInfo_POP>::made(); }
    static void destroy() { DialogSlot<PlayerInfo_POP>::destroy(); }

    // Puts the header on top of popLayer2 when it is not there, redraws it and fades it in.
    static void show();
    // Fades the header out and takes it off its layer.
    static void hide();

    using AbcView::updata;
    // Full redraw from the player record (nothing before the first arrival on the stage).
    void updata();
    void updateExperienceBar();
    void updateStaminaTime();
    void updatePVPStaminaTime();

    // Minutes to the next point (rounded up) for a point every `period` seconds, the last one at
    // `recoverMs`; never negative.
    static int minutesToNextPoint(std::int64_t nowSeconds, double recoverMs, int period);
    bool ready() const { return m_ready; }

    // Laid out by the layout.
    std::shared_ptr<rt::MovieClip> experience_bar_DB, strength_bar_DB, PVPStrength_bar_DB;
    std::shared_ptr<rt::TextField> Txt_strength_value_EB, Txt_PVPStrength_value_EB, staminaTime_DB,
        pvpStaminaTime_DB;
    std::shared_ptr<rt::MovieClip> strength_DB, pvp_strength_DB, go_store_DB;
    // Made by the header.
    std::shared_ptr<StrokeText_CP> Txt_player_name_EB, Txt_Level_Text_EB, Txt_pvp_level_Text_EB, Txt_pvp_level_EB,
        Txt_strength_value_BM, Txt_PVPStrength_value_BM;
    std::shared_ptr<ColorNumber_CP> Txt_player_rank_CN;
    std::shared_ptr<ShadowText_CP> Txt_gold_coin_ST, Txt_magic_ston_ST;
    std::shared_ptr<BitmapReuse> elementIcon;
    // What the screen transitions asked ("show", "hide"), in order, so they can be checked.
    std::vector<std::string> calls;

    const ViewFieldTable& fieldTable() const override;

protected:
    void init() override;

private:
    // The leader's element, -1 without a leader.
    static int leaderElement();
    void drawLevel(bool place);
    // The arena rank after its label, clear of the label's text.
    void placeRank();

    double m_expFull = -1;
    double m_strengthFull = -1;
    bool m_ready = false;
};

}  // namespace velmora
