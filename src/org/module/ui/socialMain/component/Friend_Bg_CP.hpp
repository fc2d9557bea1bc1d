#pragma once
#include <memory>
#include <string>

#include "game/data/vo/FriendVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/socialMain/component/Friend_level_CP.hpp"
#include "org/module/ui/socialMain/vo/Friend_Bg_CP_VO.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The card of one player in the lists of players: the lent pet's head (or, with photos on and a
// Facebook id, the profile photo in an element frame), the name, the pet's level and the player's
// rank. Each card type keeps only the marks its list needs. Every card reports the size measured
// when it was made, so a grid of cards gives each the same cell.
class Friend_Bg_CP : public PopUpBase {
public:
    static constexpr const char* FRIEND_LIST_TYPE = "friend_list_type";
    static constexpr const char* FRIEND_CONFIRM_TYPE = "friend_confirm_type";
    static constexpr const char* FRIEND_ADD_TYPE = "friend_add_type";
    static constexpr const char* FRIEND_MERCENARY_TYPE = "friend_mercenary_type";
    static constexpr double HEAD = 104;
    static constexpr double PHOTO = 72;

    Friend_Bg_CP(std::shared_ptr<FriendVO> player, const std::string& type);

    std::shared_ptr<rt::TextField> Txt_Name_EB;
    std::shared_ptr<rt::MovieClip> delete_DB, status_DB, New_DB, makeFriend_DB;
    const ViewFieldTable& fieldTable() const override;

    const std::shared_ptr<FriendVO>& friendVO() const { return m_friend; }
    void setFriendVO(std::shared_ptr<FriendVO> player) { m_friend = std::move(player); }
    // The last payload given (never read).
    std::shared_ptr<Friend_Bg_CP_VO> data;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override {
        data = std::dynamic_pointer_cast<Friend_Bg_CP_VO>(payload);
    }
    // Redraws the head area after the photo setting changed.
    void refHeadImg();
    // Releases the card; it is not used again.
    void destroy();

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    double actualWidth() const { return rt::MovieClip::width(); }
    double actualHeight() const { return rt::MovieClip::height(); }

    bool isSelected = false;
    const std::shared_ptr<Friend_level_CP>& panel() const { return m_panel; }
    const std::shared_ptr<rt::Sprite>& headSprite() const { return m_headSprite; }
    const std::shared_ptr<rt::Bitmap>& head() const { return m_head; }
    // The "passenger" background of a card of a player who is not a friend (null otherwise).
    const std::shared_ptr<rt::Bitmap>& passenger() const { return m_passenger; }

private:
    void showPhoto(const rt::BitmapDataPtr& picture);
    void putFrame();
    void startLoad();
    void loadFailed();
    void removeMark(std::shared_ptr<rt::MovieClip>& mark);

    std::shared_ptr<FriendVO> m_friend;
    std::shared_ptr<Friend_level_CP> m_panel;
    std::shared_ptr<rt::Sprite> m_headSprite = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Bitmap> m_head, m_photo, m_frame, m_passenger;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_loadStarted = false;
    bool m_loadFailed = false;  // the photo could not be loaded: the card keeps the pet head
    double m_width = 0, m_height = 0;
};

}  // namespace velmora
