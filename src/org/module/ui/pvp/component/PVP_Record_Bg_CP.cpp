/*
 * Builds one arena row from a rival record or a battle report, shows the opponent's head and
 * texts, and lets the button start a fight. A fill stores one record and clears the other, so the
 * photo lookup, the rule check and the attack callback can tell the row's source by which one is
 * set. The head area keeps its tap shape as first child, with the pet picture or the framed photo
 * above it. Photos may come back at once or through a later callback, which does nothing once
 * destory has dropped a shared token.
 */
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"

#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/display/Shape.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/HtmlText.hpp"

namespace velmora {

namespace {

// The detail line: attack, player level and the leader's level ("MAX" text at its cap).
std::string detailLine(int atk, int level, const PetVO& pet) {
    auto& lang = LanguageManager::instance();
    // A level at or above the cap counts as capped: 30 of 30 gives the PVP_27 text, 29 of 30 gives
    // "29".
    const std::string petLevel =
        pet.lvCurrent >= pet.lvMax ? lang.getValueById("PVP_27") : std::to_string(pet.lvCurrent);
    return lang.getTextByID("PVP_21", {std::to_string(atk), std::to_string(level), petLevel});
}

}  // namespace

PVP_Record_Bg_CP::PVP_Record_Bg_CP(int position, AttackAction attack, const std::string& type)
    : PopUpBase(type), m_position(position), m_attack(std::move(attack)) {
    setName("PVP_Record_Bg_CP");
    bindView(DialogParts::layout("PVP_Bg_tint_view"));
    m_headSprite->setName("head");
    m_headSprite->setX(HEAD_X);
    m_headSprite->setY(HEAD_Y);
    m_headSprite->setMouseChildren(false);
    // A clear square so that the whole head area takes the tap, with or without a picture.
    m_hit->graphics().beginFill(0, 0);
    m_hit->graphics().drawRect(0, 0, HEAD, HEAD);
    m_hit->graphics().endFill();
    // Added first so that it stays at index 0, which refHeadImg relies on when it clears
    // everything above it.
    m_headSprite->addChild(m_hit);
    addChild(m_headSprite);
    DialogParts::setCaption(pvp_start_DB.get(), LanguageManager::instance().getValueById("PVP_23"));
    if (Txt_rank_desc_EB) Txt_rank_desc_EB->setText("");
    if (Txt_rank_EB) Txt_rank_EB->setText("");
}

const ViewFieldTable& PVP_Record_Bg_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("pvp_start_DB", &PVP_Record_Bg_CP::pvp_start_DB)
                                            .field("Txt_rank_EB", &PVP_Record_Bg_CP::Txt_rank_EB)
                                            .field("Txt_rank_desc_EB", &PVP_Record_Bg_CP::Txt_rank_desc_EB)
                                            .field("Txt_detail_EB", &PVP_Record_Bg_CP::Txt_detail_EB);
    return table;
}

// The first test covers two places inside the top ten, in either direction; the second covers
// climbing. Player 8 may attack 10 but not 11; player 25 may attack 15 to 24, but not 14, which is
// eleven places better.
bool PVP_Record_Bg_CP::mayAttack(int player, int rival) {
    return (player <= 10 && rival <= 10 && rival != player) || (rival < player && player - rival <= 10);
}

std::shared_ptr<rt::Bitmap> PVP_Record_Bg_CP::head() const { return m_head; }

const std::string& PVP_Record_Bg_CP::photoUrl() const {
    // The result is a reference, so a row without a record needs a string that outlives the call.
    static const std::string none;
    if (m_rival) return m_rival->photo();
    if (m_report) return m_report->photo();
    return none;
}

void PVP_Record_Bg_CP::putHead() {
    if (!m_pet) return;
    if (!m_head) {
        m_head = std::make_shared<BitmapReuse>(m_pet->ID_prefix(), true);
        m_head->setName("headPicture");
    }
    if (!m_pet->ID_prefix().empty()) {
        m_head->setWidth(HEAD);
        m_head->setHeight(HEAD);
    }
    m_headSprite->addChild(m_head);
}

void PVP_Record_Bg_CP::pvpRivalOrTop(const std::shared_ptr<PVPRivalVO>& opponent) {
    if (!opponent) return;
    m_rival = opponent;
    m_report.reset();
    // An empty pet keeps m_pet non-null, because the detail line below dereferences it.
    m_pet = opponent->pet() ? opponent->pet() : std::make_shared<PetVO>();
    auto& lang = LanguageManager::instance();
    if (Txt_rank_EB) Txt_rank_EB->setText(std::to_string(opponent->ranking()));
    // Players name themselves: a name goes into the markup as plain text.
    if (Txt_rank_desc_EB)
        Txt_rank_desc_EB->setHtmlText(rt::HtmlText::escape(opponent->name()) + "<br>" +
                                      lang.getTextByID("PVP_26", {""}));
    if (Txt_detail_EB) Txt_detail_EB->setHtmlText(detailLine(opponent->ATK(), opponent->level(), *m_pet));
    // An opponent without a pet has an empty pet: no picture name, so no head picture.
    if (opponent->pet()) putHead();
    if (PlayerData::instance().isShowFBImg() && !opponent->photo().empty()) startLoad();
    // A top-ten row is checked against the rank rule; a row of another kind filled here gets a
    // live button without it.
    if (type() == PVP_TOP)
        applyRule(opponent->ranking());
    else
        wireAttack();
    // The listener is added once: a refill finds the id set, and the handler reads m_pet at tap
    // time, so it opens the current pet.
    if (!m_headTapId)
        m_headTapId = m_headSprite->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) {
            e.stopPropagation();
            if (PlayerData::instance().PVPhelpON) return;
            PopUpManager::goToPetDetail(m_pet, "", 4);
        });
}

void PVP_Record_Bg_CP::battleReport(const std::shared_ptr<PVPBattleReportVO>& entry) {
    if (!entry) return;
    m_report = entry;
    m_rival.reset();
    // The pet may be null here, unlike in a rival row; putHead, the detail line and the tap
    // handler each allow for it.
    m_pet = entry->pet();
    putHead();
    auto& lang = LanguageManager::instance();
    if (Txt_rank_desc_EB) {
        Txt_rank_desc_EB->setHtmlText(rt::HtmlText::escape(entry->rivalName()) + "<br>" +
                                      lang.getTextByID("PVP_26", {std::to_string(entry->rivalRank())}));
        // The outcome line right under the name text, in its format.
        m_result = std::make_shared<rt::TextField>();
        m_result->setName("result");
        m_result->setSelectable(false);
        m_result->setMouseEnabled(false);
        rt::TextFormat format = Txt_rank_desc_EB->defaultTextFormat();
        format.color = entry->isWin() ? WIN_COLOR : LOSS_COLOR;
        m_result->setDefaultTextFormat(format);
        m_result->setX(Txt_rank_desc_EB->x());
        m_result->setY(Txt_rank_desc_EB->y() + Txt_rank_desc_EB->height());
        m_result->setWidth(Txt_rank_desc_EB->width());
        m_result->setText(lang.getValueById(entry->isWin() ? "PVP_12" : "PVP_13"));
        // Measured after the format, width and text are set, since the text height depends on
        // them.
        m_result->setHeight(m_result->textHeight() + 5);
        addChild(m_result);
        // A light outline keeps the dark green and red readable on the night panel.
        m_resultStroke = DisplayObjectUtil::getStrokeText(*m_result, 0xFFF6DC);
    }
    if (Txt_detail_EB)
        Txt_detail_EB->setHtmlText(detailLine(entry->rivalAtk(), entry->level(), m_pet ? *m_pet : PetVO{}));
    applyRule(entry->rivalRank());
    if (PlayerData::instance().isShowFBImg() && !entry->photo().empty()) startLoad();
    if (!m_headTapId)
        m_headTapId = m_headSprite->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) {
            e.stopPropagation();
            if (PlayerData::instance().PVPhelpON || !m_pet) return;
            PopUpManager::goToPetDetail(m_pet, "", 4);
        });
}

// Reads the player's rank at the moment of the call, so a change of rank reaches the button only
// when the rule is applied again.
void PVP_Record_Bg_CP::applyRule(int rivalRank) {
    if (mayAttack(PlayerData::instance().pvpRanking, rivalRank)) {
        wireAttack();
        return;
    }
    m_attackOn = false;
    if (pvp_start_DB) {
        EffectUtil::setGrayScale(*pvp_start_DB);
        pvp_start_DB->setMouseEnabled(false);
        pvp_start_DB->setMouseChildren(false);
    }
}

void PVP_Record_Bg_CP::wireAttack() {
    m_attackOn = true;
    if (!pvp_start_DB) return;
    EffectUtil::reset(*pvp_start_DB);
    ButtonUtil::createButton(pvp_start_DB, [this] {
        // A button greyed since it was wired keeps its listener until it leaves the stage.
        if (!m_attackOn || !m_attack) return;
        // The record is looked up at tap time, not when the button is wired, so a refilled row
        // attacks its current opponent.
        if (m_report)
            m_attack(m_report, m_position);
        else
            m_attack(m_rival, m_position);
    });
}

// Mirrors the choice made by the fills: a rival row goes live without the rule, a top-ten or log
// row is judged by the rank in its record.
void PVP_Record_Bg_CP::resetAtkButton() {
    if (type() == PVP_RIVAL) {
        wireAttack();
        return;
    }
    applyRule(m_rival ? m_rival->ranking() : m_report ? m_report->rivalRank() : 0);
}

// Asks the pool for the photo. A picture returned directly is shown at once; one that comes later
// goes through the callback.
void PVP_Record_Bg_CP::startLoad() {
    const std::string url = photoUrl();
    if (url.empty()) return;
    m_loadStarted = true;
    // The callback holds a raw pointer to the row, so it must find this token alive before using
    // it. m_alive is the only owner, and it ends with destory or with the row itself.
    std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    rt::BitmapDataPtr cached =
        ObjectPools::fetchFormFB(url,
                                 [alive, self, url](const rt::BitmapDataPtr& picture) {
                                     if (alive.expired() || !picture) return;
                                     // Kept even if photos were switched off during the load, so
                                     // refHeadImg can show it later without a new request.
                                     self->m_loaded = picture;
                                     if (!PlayerData::instance().isShowFBImg()) return;
                                     self->showPhoto(picture);
                                     ObjectPools::updateFBPool(url, picture);
                                 },
                                 {});  // a photo that cannot be loaded leaves the pet head, without a message
    if (cached) {
        m_loaded = cached;
        showPhoto(cached);
    }
}

void PVP_Record_Bg_CP::putPhoto(rt::Sprite& area, rt::DisplayObject* head, std::shared_ptr<rt::Bitmap>& photo,
                                std::shared_ptr<rt::Bitmap>& frame, const rt::BitmapDataPtr& picture, int element) {
    if (!picture) return;
    if (head && head->parent() == &area) area.removeChild(head);
    if (!photo) {
        photo = std::make_shared<rt::Bitmap>(nullptr, true);
        photo->setName("photo");
    }
    photo->setBitmapData(picture);
    // Centres the photo: (104 - 72) / 2 leaves 16 on each side.
    photo->setX((HEAD - PHOTO) / 2);
    photo->setY((HEAD - PHOTO) / 2);
    photo->setWidth(PHOTO);
    photo->setHeight(PHOTO);
    area.addChild(photo);
    // The element is read only while there is no frame; later calls reuse the first one. If no
    // figure is found, the photo stays unframed and the next call searches again.
    if (!frame) {
        frame = SearchUtil::searchFigure("head_bg_" + std::to_string(element));
        if (!frame) return;
        frame->setName("frame");
        frame->setWidth(HEAD);
        frame->setHeight(HEAD);
    }
    area.addChild(frame);
}

void PVP_Record_Bg_CP::showPhoto(const rt::BitmapDataPtr& picture) {
    putPhoto(*m_headSprite, m_head.get(), m_photo, m_frame, picture, m_pet ? m_pet->element : 0);
}

bool PVP_Record_Bg_CP::flipPhotos(const std::vector<std::shared_ptr<PVP_Record_Bg_CP>>& rows) {
    auto& pd = PlayerData::instance();
    const bool on = !pd.isShowFBImg();
    // Stored before the rows are redrawn, because refHeadImg reads the setting back from
    // PlayerData.
    pd.setIsShowFBImg(on);
    for (const auto& row :
         std::vector<std::shared_ptr<PVP_Record_Bg_CP>>(rows))  // a copy: a redraw may change the list
        if (row) row->refHeadImg();
    return on;
}

// Rebuilds the head area from what the row already holds. A row without a photo address has
// nothing to switch and is left alone.
void PVP_Record_Bg_CP::refHeadImg() {
    if (photoUrl().empty()) return;
    while (m_headSprite->numChildren() > 1) m_headSprite->removeChildAt(1);  // the tap area stays
    if (PlayerData::instance().isShowFBImg()) {
        if (m_loaded) {
            showPhoto(m_loaded);
        } else {
            // With no picture yet, the pet head goes back up while the load runs, and showPhoto
            // takes it out when the picture comes.
            if (m_head) m_headSprite->addChild(m_head);
            startLoad();
        }
    } else if (m_head) {
        m_headSprite->addChild(m_head);
    }
}

// Cuts off pending loads first, then the tap listener, then the pictures and the attack action.
// The object lives on while an owner holds it, but its button no longer attacks.
void PVP_Record_Bg_CP::destory() {
    m_alive.reset();
    if (m_headTapId) m_headSprite->removeEventListener(m_headTapId);
    m_headTapId = 0;
    if (m_photo && m_photo->parent()) m_photo->parent()->removeChild(m_photo.get());
    m_photo.reset();
    m_loaded.reset();
    if (m_resultStroke && m_resultStroke->bitmapData()) m_resultStroke->bitmapData()->dispose();
    if (m_head) {
        m_head->destroy();
        if (m_head->parent()) m_head->parent()->removeChild(m_head.get());
        m_head.reset();
    }
    if (m_headSprite->parent()) removeChild(m_headSprite.get());
    m_attackOn = false;
    m_attack = nullptr;
}

}  // namespace velmora
