#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PVPBattleReportVO.hpp"
#include "game/data/vo/PVPRivalVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class BitmapReuse;

// One row of an arena list: an opponent of the rivals or the top ten, or an entry of the battle
// log. It shows the opponent's leader head (or Facebook photo while photos are on), the name and
// rank, the attack, level and leader level, for a log entry the fight's outcome, and an attack
// button that works only when the attack rule allows the fight. Its kind is its type().
class PVP_Record_Bg_CP : public PopUpBase {
public:
    static constexpr const char* PVP_ATTACK_LOG = "attack_log";
    static constexpr const char* PVP_TOP = "pvp_top";
    static constexpr const char* PVP_RIVAL = "pvp_rival";
    static constexpr double HEAD = 104;
    static constexpr double PHOTO = 72;
    static constexpr double HEAD_X = 12, HEAD_Y = 12;
    static constexpr std::uint32_t WIN_COLOR = 0x006600;
    static constexpr std::uint32_t LOSS_COLOR = 0xC40B0E;

    // The attack action receives the row's opponent (a PVPRivalVO or a PVPBattleReportVO) and the
    // row's position in its list.
    using AttackAction = std::function<void(const std::shared_ptr<IVO>& opponent, int position)>;

    PVP_Record_Bg_CP(int position, AttackAction attack, const std::string& type = PVP_ATTACK_LOG);

    std::shared_ptr<rt::MovieClip> pvp_start_DB;
    std::shared_ptr<rt::TextField> Txt_rank_EB, Txt_rank_desc_EB, Txt_detail_EB;
    const ViewFieldTable& fieldTable() const override;

    // The arena's attack rule for a player ranked `player` against an opponent ranked `rival`
    // (1 the best, 0 no place): every other place of the top ten from within it, otherwise only an
    // opponent at most ten places better.
    static bool mayAttack(int player, int rival);

    // Puts a Facebook photo into a head area of HEAD x HEAD: the head picture out, the photo in at
    // PHOTO x PHOTO in the middle, the element's frame over it (made on first use). The own cards
    // of the arena screens show the player's photo the same way.
    static void putPhoto(rt::Sprite& area, rt::DisplayObject* head, std::shared_ptr<rt::Bitmap>& photo,
                         std::shared_ptr<rt::Bitmap>& frame, const rt::BitmapDataPtr& picture, int element);

    // The photo switch of the arena cards: flips the photo setting (stored on the device), redraws
    // the heads of the rows and returns the new setting.
    static bool flipPhotos(const std::vector<std::shared_ptr<PVP_Record_Bg_CP>>& rows);

    // Fills a rivals or top-ten row.
    void pvpRivalOrTop(const std::shared_ptr<PVPRivalVO>& opponent);
    // Fills a log row.
    void battleReport(const std::shared_ptr<PVPBattleReportVO>& entry);
    // Applies the attack rule again (after the owner put a kept row back into its list).
    void resetAtkButton();
    // Redraws the head after the photo setting changed.
    void refHeadImg();
    // Releases the row; it is not used again.
    void destory();

    int position() const { return m_position; }
    // Whether a tap on the attack button runs the attack now.
    bool attackWorks() const { return m_attackOn; }
    const std::shared_ptr<PVPRivalVO>& rival() const { return m_rival; }
    const std::shared_ptr<PVPBattleReportVO>& report() const { return m_report; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }
    const std::shared_ptr<rt::Sprite>& headSprite() const { return m_headSprite; }
    // The head picture (null before a fill or for an opponent without a pet).
    std::shared_ptr<rt::Bitmap> head() const;
    const std::shared_ptr<rt::Bitmap>& photo() const { return m_photo; }
    // A log row's outcome line (null in other rows).
    const std::shared_ptr<rt::TextField>& resultLine() const { return m_result; }

private:
    const std::string& photoUrl() const;
    void putHead();
    void applyRule(int rivalRank);
    void wireAttack();
    void startLoad();
    void showPhoto(const rt::BitmapDataPtr& picture);

    int m_position;
    AttackAction m_attack;
    std::shared_ptr<PVPRivalVO> m_rival;
    std::shared_ptr<PVPBattleReportVO> m_report;
    std::shared_ptr<PetVO> m_pet;
    std::shared_ptr<rt::Sprite> m_headSprite = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Shape> m_hit = std::make_shared<rt::Shape>();
    std::shared_ptr<BitmapReuse> m_head;
    std::shared_ptr<rt::Bitmap> m_photo, m_frame;
    std::shared_ptr<rt::TextField> m_result;
    std::shared_ptr<rt::Bitmap> m_resultStroke;
    rt::BitmapDataPtr m_loaded;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    rt::ListenerId m_headTapId = 0;
    bool m_attackOn = false;
    bool m_loadStarted = false;
};

}  // namespace velmora
