/*
 * Builds a player card from its library view and manages what its head area shows over time. The
 * constructor fills the texts, measures the card and then trims it to its type, while the head
 * area starts with the pet head, a picture already held by the player, or a load in progress. A
 * loaded picture is stored on the shared FriendVO, so other cards of that player can use it
 * without a load. refHeadImg rebuilds the head area from that state whenever the photo setting
 * changes. destroy comes last and cuts the card off from a load that is still running.
 */
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"

#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

namespace {
constexpr double kHeadX = 22, kHeadY = 6;
}  // namespace

Friend_Bg_CP::Friend_Bg_CP(std::shared_ptr<FriendVO> player, const std::string& type) : m_friend(std::move(player)) {
    setName("Friend_Bg_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("Friend_Bg_CP_view")))
            bindView(clip);
    // The level panel is a nested view of its own.
    m_panel = std::make_shared<Friend_level_CP>();
    // The plain clip is swapped for the panel object, which binds the clip's fields and takes its
    // place. The depth is read before the removal, since afterwards the clip has no index, and the
    // panel goes back in at the same layer.
    if (auto pn = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("PN"))) {
        const int depth = getChildIndex(pn.get());
        removeChild(pn.get());
        m_panel->bindView(pn);
        addChildAt(m_panel, depth);
    }
    m_panel->setMouseChildren(false);

    m_headSprite->setName("headSprite");
    m_headSprite->setX(kHeadX);
    m_headSprite->setY(kHeadY);
    m_headSprite->setMouseEnabled(false);
    m_headSprite->setMouseChildren(false);
    if (m_friend && m_friend->pet) {
        m_head = std::make_shared<BitmapReuse>(m_friend->pet->ID_prefix(), true);
        m_head->setWidth(HEAD);
        m_head->setHeight(HEAD);
        m_headSprite->addChild(m_head);
    }
    // A picture already on the player is shown at once; otherwise the load starts and the pet head
    // stays visible meanwhile. With photos off nothing is loaded here, and refHeadImg starts the
    // load if they are turned on later.
    if (m_friend && !m_friend->photo.empty() && PlayerData::instance().isShowFBImg()) {
        if (m_friend->photoBitmapData) {
            if (m_head) m_headSprite->removeChild(m_head.get());
            showPhoto(m_friend->photoBitmapData);
            putFrame();
        } else {
            startLoad();
        }
    }

    auto& lang = LanguageManager::instance();
    if (Txt_Name_EB) {
        Txt_Name_EB->setText(m_friend ? m_friend->name : "");
        Txt_Name_EB->setMouseEnabled(false);
    }
    if (m_panel->Txt_level_EB) {
        m_panel->Txt_level_EB->setText(m_friend && m_friend->pet ? "Lv " + std::to_string(m_friend->pet->lvCurrent) : "");
        m_panel->Txt_level_EB->setMouseEnabled(false);
    }
    if (m_panel->Txt_rank_EB) {
        m_panel->Txt_rank_EB->setText(lang.getTextByID("UI_0904_03") + " " + std::to_string(m_friend ? m_friend->rank : 0));
        m_panel->Txt_rank_EB->setMouseEnabled(false);
    }
    // The head sits above the card's background, below the panel and the marks.
    addChildAt(m_headSprite, numChildren() > 0 ? 1 : 0);
    // Taken off before the card is measured, so it does not count towards the size. The pointer is
    // kept, which lets a confirm card add it back below.
    if (makeFriend_DB && makeFriend_DB->parent()) removeChild(makeFriend_DB.get());

    // Measured before the type's marks are removed, so the size does not depend on which marks the
    // type drops. The base class is named because this class's own width() returns m_width, which
    // is still 0 here.
    m_width = rt::MovieClip::width();
    m_height = rt::MovieClip::height();

    if (type == FRIEND_LIST_TYPE) {
        removeMark(status_DB);
        removeMark(New_DB);
    } else if (type == FRIEND_CONFIRM_TYPE) {
        removeMark(delete_DB);
        removeMark(New_DB);
        if (m_friend && m_friend->isMakeFriend && makeFriend_DB) addChild(makeFriend_DB);
    } else if (type == FRIEND_ADD_TYPE) {
        removeMark(status_DB);
        removeMark(delete_DB);
        removeMark(New_DB);
    } else if (type == FRIEND_MERCENARY_TYPE) {
        removeMark(status_DB);
        removeMark(delete_DB);
        // Only a player who is not a friend keeps the New mark and loses the rank; a friend, or a
        // card without a player, goes to the other branch.
        if (m_friend && !m_friend->isFriend) {
            if (m_panel->Txt_rank_EB) m_panel->Txt_rank_EB->setVisible(false);
            if (auto rankIcon = m_panel->getChildByName("rankIcon")) rankIcon->setVisible(false);
            // The bottom layer (the card's art) gives way to the travelling card.
            if (numChildren() > 0) removeChildAt(0);
            m_passenger = std::make_shared<rt::Bitmap>(ObjectPools::fetchBitmapData("passenger"), true);
            m_passenger->setName("passenger");
            addChildAt(m_passenger, 0);
        } else {
            removeMark(New_DB);
        }
    }
    if (Txt_Name_EB) DisplayObjectUtil::moveText(Txt_Name_EB, true);
    if (status_DB) status_DB->gotoAndStop(1);
    setMouseEnabled(true);  // the card is the tap target of its list
}

const ViewFieldTable& Friend_Bg_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_Name_EB", &Friend_Bg_CP::Txt_Name_EB)
                                            .field("delete_DB", &Friend_Bg_CP::delete_DB)
                                            .field("status_DB", &Friend_Bg_CP::status_DB)
                                            .field("New_DB", &Friend_Bg_CP::New_DB)
                                            .field("makeFriend_DB", &Friend_Bg_CP::makeFriend_DB);
    return table;
}

// Detaches the mark through whatever parent it has, so a nested mark works too. The pointer stays
// set, and a second call finds no parent and does nothing.
void Friend_Bg_CP::removeMark(std::shared_ptr<rt::MovieClip>& mark) {
    if (mark && mark->parent()) mark->parent()->removeChild(mark.get());
}

// Places the photo centred in the head area: (104 - 72) / 2 leaves a margin of 16 on each side. A
// null picture keeps the one already set, or makes an empty placeholder on the first call. The
// size is set only when there is a picture, so this runs again when one arrives.
void Friend_Bg_CP::showPhoto(const rt::BitmapDataPtr& picture) {
    if (!m_photo) {
        m_photo = std::make_shared<rt::Bitmap>(nullptr, true);
        m_photo->setName("photo");
    }
    if (picture) m_photo->setBitmapData(picture);
    m_photo->setX((HEAD - PHOTO) / 2);
    m_photo->setY((HEAD - PHOTO) / 2);
    if (m_photo->bitmapData()) {
        m_photo->setWidth(PHOTO);
        m_photo->setHeight(PHOTO);
    }
    m_headSprite->addChild(m_photo);
}

// Replaces the pet head with the element frame. It is called after the photo is added, so that the
// frame lies over it. The frame is made once and reused; element 3 gives "head_bg_3", and a player
// without a pet gets "head_bg_0".
void Friend_Bg_CP::putFrame() {
    if (!PlayerData::instance().isShowFBImg()) return;
    if (m_head && m_head->parent() == m_headSprite.get()) m_headSprite->removeChild(m_head.get());
    if (!m_frame) {
        const int element = m_friend && m_friend->pet ? m_friend->pet->element : 0;
        m_frame = SearchUtil::searchFigure("head_bg_" + std::to_string(element));
        m_frame->setWidth(HEAD);
        m_frame->setHeight(HEAD);
    }
    m_headSprite->addChild(m_frame);
}

// The picture can come back directly from fetchFormFB or later through the callback, and both ways
// store it on the player and then show photo and frame. m_loadStarted is not cleared again, so
// refHeadImg does not start a second load.
void Friend_Bg_CP::startLoad() {
    if (!m_friend) return;
    m_loadStarted = true;
    showPhoto(nullptr);  // the place of the photo, above the head until it arrives
    // The callbacks hold only weak references. destroy releases m_alive, so a late reply sees it
    // expired and does not touch self, while the picture is still stored if the player object
    // lives on.
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<FriendVO> who = m_friend;
    auto* self = this;
    rt::BitmapDataPtr cached = ObjectPools::fetchFormFB(
        m_friend->photo,
        [alive, who, self](const rt::BitmapDataPtr& picture) {
            if (auto f = who.lock(); f && picture) f->photoBitmapData = picture;
            if (alive.expired()) return;
            if (!picture) {
                self->loadFailed();
                return;
            }
            // Kept for later cards; shown only while photos are still wanted.
            if (!PlayerData::instance().isShowFBImg()) return;
            self->showPhoto(picture);
            self->putFrame();
        },
        [alive, self] {
            if (!alive.expired()) self->loadFailed();
        });
    if (cached) {
        m_friend->photoBitmapData = cached;
        showPhoto(cached);
        putFrame();
    }
}

void Friend_Bg_CP::loadFailed() {
    // A photo that cannot be loaded leaves the pet head, without a message, and later redraws keep it.
    m_loadFailed = true;
    if (m_photo && m_photo->parent()) m_photo->parent()->removeChild(m_photo.get());
}

// Empties the head area and refills it for the current setting. A player without a photo returns
// before the clearing, because the setting does not affect that card.
void Friend_Bg_CP::refHeadImg() {
    if (!m_friend || m_friend->photo.empty()) return;
    while (m_headSprite->numChildren() > 0) m_headSprite->removeChildAt(0);
    // A failed load counts only while the player has no picture: another card sharing the same
    // FriendVO may have stored one since.
    if (PlayerData::instance().isShowFBImg() && !(m_loadFailed && !m_friend->photoBitmapData)) {
        if (!m_loadStarted && !m_friend->photoBitmapData) {
            // The head goes in first, so the placeholder and later the photo are added above it.
            if (m_head) m_headSprite->addChild(m_head);
            startLoad();
        } else {
            // The picture can be on the player but not in this card's photo, for instance when it
            // arrived while photos were off and the callback stored it without showing it.
            if (m_friend->photoBitmapData && (!m_photo || !m_photo->bitmapData())) showPhoto(m_friend->photoBitmapData);
            else if (m_photo) m_headSprite->addChild(m_photo);
            putFrame();
        }
    } else if (m_head) {
        m_headSprite->addChild(m_head);
    }
}

void Friend_Bg_CP::destroy() {
    // Released first, so callbacks of a running load find the card gone before its parts are taken
    // down.
    m_alive.reset();
    if (m_photo && m_photo->parent()) m_photo->parent()->removeChild(m_photo.get());
    m_photo.reset();
    if (auto reuse = std::dynamic_pointer_cast<BitmapReuse>(m_head)) reuse->destroy();
    m_head.reset();
    if (m_passenger) {
        // The picture is handed back to ObjectPools while the bitmap still refers to it; clearing
        // the bitmap first would lose the reference.
        ObjectPools::disposeBitmapData(m_passenger->bitmapData());
        m_passenger->setBitmapData(nullptr);
    }
    if (m_headSprite->parent()) removeChild(m_headSprite.get());
    removeMark(delete_DB);
    removeMark(status_DB);
    removeMark(New_DB);
    m_panel.reset();
    Txt_Name_EB.reset();
    m_friend.reset();
    data.reset();
    // Kept last, since the parent may hold the last reference to this card.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
