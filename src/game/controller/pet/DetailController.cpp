/*
 * Fills a pet's detail page, hides the pop-up under it and puts that back on closing. inil takes
 * the pet, the gallery mode and the bar code from the page's data, then showDetail writes the
 * texts and builds the pictures. The controller holds those pictures itself, so showDetail and
 * close both go through releasePictures. A tap on the page and the back function both end in
 * close, which undoes what inil set up.
 */
#include "game/controller/pet/DetailController.hpp"

#include <algorithm>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/display/GlowFilter.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

namespace {

std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }

// Accepts a missing field, so a page without some of the texts can still be filled.
void put(const std::shared_ptr<rt::TextField>& field, const std::string& value) {
    if (field) field->setText(value);
}

// The caller has to keep the returned pointer, since release needs it to take the picture off its
// parent again.
std::shared_ptr<BitmapReuse> picture(const std::string& name, rt::DisplayObjectContainer* parent, double x, double y) {
    auto pic = std::make_shared<BitmapReuse>(name);
    pic->setX(x);
    pic->setY(y);
    if (parent) parent->addChild(pic);
    return pic;
}

// Detaches the picture before destroying it, so the parent does not go on holding a destroyed one.
// The reference lets it clear the caller's pointer, which makes a second call do nothing.
void release(std::shared_ptr<BitmapReuse>& pic) {
    if (!pic) return;
    if (auto* p = pic->parent()) p->removeChild(pic.get());
    pic->destroy();
    pic.reset();
}

}  // namespace

// The tap listener calls instance() without asking exists(), so it is taken off a page that
// outlives the controller.
DetailController::~DetailController() {
    if (auto page = m_page.lock(); page && m_tapId) page->removeEventListener(m_tapId);
    releasePictures();
}

void DetailController::inil(const std::shared_ptr<PetDetail_POP>& page) {
    if (!page) return;
    // A page opened before gives up its listener first, because m_tapId and m_page can hold only
    // one pair.
    if (auto old = m_page.lock(); old && m_tapId) old->removeEventListener(m_tapId);
    m_page = page;
    put(page->Txt_Static_LV_EB, text("UI_PET_SORT_01"));
    put(page->Txt_Static_SkillLV_EB, text("UI_PET_SORT_01"));
    put(page->Txt_Static_LSkillLV_EB, text("UI_PET_SORT_01"));
    put(page->Txt_Static_SkillCD_EB, text("UI_PET_SORT_06"));
    put(page->Txt_Static_Desc_EB, text("UI_0904_24"));
    put(page->Txt_Static_Atk_EB, text("UI_PET_DATA_02"));
    put(page->Txt_Static_HP_EB, text("UI_PET_DATA_01"));
    put(page->Txt_Static_Heal_EB, text("UI_PET_DATA_03"));
    put(page->Txt_Static_Exp_EB, text("UI_PET_CONPOUND_01"));
    // Any tap on the page closes it, and goes no further.
    m_tapId = page->addEventListener(rt::MouseEvent::CLICK, [](rt::Event& e) {
        e.stopPropagation();
        DetailController::instance().close();
    });
    PlayerController::backFunc() = [] { DetailController::instance().close(); };
    page->setMouseEnabled(true);
    page->setMouseChildren(true);
    // Without data there is no pet: showDetail then returns at once, and the page shows its labels
    // and can still be closed.
    m_pet = page->data ? page->data->pet : nullptr;
    m_gallery = page->data && page->data->type.find("PetCollection") != std::string::npos;
    m_hs = page->data ? page->data->hs : 0;
    const auto& open = PopUpUtil::currentPOPs();
    // The page is expected to be the last entry by now, so the one before it lies beneath: {"A",
    // "Detail"} gives "A". Only the name is kept, and close looks the pop-up up again, so one that
    // has gone in the meantime is skipped.
    m_beneath = open.size() >= 2 ? open[open.size() - 2] : std::string();
    if (auto beneath = m_beneath.empty() ? nullptr : PopUpUtil::getPopUpByType(m_beneath)) beneath->setVisible(false);
    showDetail();
}

void DetailController::showDetail() {
    auto page = m_page.lock();
    if (!page || !m_pet) return;
    // Taken down first, so that a repeated call does not stack a second set of pictures on the
    // page.
    releasePictures();
    const PetVO& pet = *m_pet;
    auto& player = PlayerData::instance();
    const std::string L = text("UI_0904_60");
    const bool atMax = pet.lvCurrent == pet.lvMax;
    // The gallery shows a kind of pet, not an owned one: basic values, and dashes for level and
    // experience. An owned pet at its top level shows MAX in place of the current figures.
    if (m_gallery) {
        put(page->Txt_Pet_LV_EB, "- /" + L + " " + std::to_string(pet.lvMax));
        put(page->Txt_Exp_EB, "- / -");
        put(page->Txt_ATK_EB, std::to_string(pet.atkBasic));
        put(page->Txt_RE_EB, std::to_string(pet.healBasic));
        put(page->Txt_HP_EB, std::to_string(pet.hpBasic));
    } else {
        put(page->Txt_Pet_LV_EB, (atMax ? std::string("MAX /") : std::to_string(pet.lvCurrent) + "/") + L + " " +
                                     std::to_string(pet.lvMax));
        put(page->Txt_Exp_EB, atMax ? "MAX /" + std::to_string(pet.expTotal)
                                    : std::to_string(pet.expCurrent) + "/" + std::to_string(pet.expTotal));
        put(page->Txt_ATK_EB, std::to_string(pet.atkCurrent));
        put(page->Txt_RE_EB, std::to_string(pet.healCurrent));
        put(page->Txt_HP_EB, std::to_string(pet.hpCurrent));
    }
    put(page->Txt_Name_EB, pet.name);
    // An id of -1 and an id absent from the dictionary both end at end(), so both show the
    // fallback texts. The leader skill below works the same way.
    const auto skill = pet.skillId == -1 ? player.skillDic.end() : player.skillDic.find(pet.skillId);
    const bool hasSkill = skill != player.skillDic.end();
    put(page->Txt_Skill_Name_EB, hasSkill ? skill->second.name : text("UI_PET_DATA_11"));
    put(page->Txt_SkillExpain_EB, hasSkill ? skill->second.description : text("UI_0904_33"));
    const auto leader = pet.lskillId == -1 ? player.lskillDic.end() : player.lskillDic.find(pet.lskillId);
    const bool hasLeader = leader != player.lskillDic.end();
    put(page->Txt_LSkill_Name_EB, hasLeader ? leader->second.name : text("UI_PET_DATA_11"));
    put(page->Txt_LSkillExpain_EB, hasLeader ? leader->second.description : text("UI_0904_33"));
    put(page->Txt_SkillLV_EB, pet.skillLV > 0 ? std::to_string(pet.skillLV) : "-");
    put(page->Txt_LSkillLV_EB, pet.lskillLV > 0 ? std::to_string(pet.lskillLV) : "-");
    // Each skill level above the first takes one off the cooldown, down to 1: a cd of 8 at level 3
    // shows 6, and a cd of 3 at level 5 shows 1.
    put(page->Txt_SkillCD_EB, hasSkill ? std::to_string(std::max(1, skill->second.cd - pet.skillLV + 1)) : "-");
    put(page->Txt_PetExpain_EB, pet.petDesc);

    // Pictures.
    m_head = std::make_shared<BitmapReuse>(pet.ID_prefix());
    if (page->head_DB) page->head_DB->addChild(m_head);
    const std::string big = pet.bigPictureName();
    // No stand-by picture: a picture that cannot be had leaves its place empty; one that arrives
    // late from the image server stands a little higher.
    m_big = std::make_shared<BitmapReuse>("", true, false, [](BitmapReuse&) {
        if (DetailController::exists()) DetailController::instance().placeBig(BIG_LATE_BOTTOM);
    });
    // The late callback works through m_big, so the picture's name is given only after the member,
    // scale and parent are set.
    m_big->setScaleX(BIG_SCALE);
    m_big->setScaleY(BIG_SCALE);
    page->addChild(m_big);
    m_big->setBitmapDataClassName(big);
    // Places a picture that is there already; one still loading is placed again by the callback,
    // when its size is known.
    placeBig(BIG_BOTTOM);

    m_exp = picture("exp_detail", page.get(), 340, 728);
    double share = 1;
    // The gallery keeps the share of 1 and so shows a full bar beside its dashes. For an owned pet
    // 30 of 120 gives 0.25 of EXP_WIDTH.
    if (!m_gallery) share = pet.expTotal > 0 ? std::clamp(double(pet.expCurrent) / pet.expTotal, 0.0, 1.0) : 0.0;
    // An experience total of 0 shows an empty bar, as the merge screen's bar does.
    if (share > 0) m_exp->setWidth(EXP_WIDTH * share);
    m_exp->setVisible(share > 0);
    // The experience numbers stand on the bar, outlined so that they read over fill and track.
    if (page->Txt_Exp_EB) {
        // Has to follow the creation of m_exp, or the bar would be added over the numbers.
        page->addChild(page->Txt_Exp_EB);
        rt::GlowFilter outline;
        outline.color = 0x1D1B3A;
        outline.blurX = outline.blurY = 3;
        outline.strength = 6;
        page->Txt_Exp_EB->setFilters({outline});
    }
    m_element = picture("element_" + std::to_string(pet.element), page.get(), 45, 613);
    m_rare = picture("rare_" + std::to_string(pet.rare), page.get(), 280, 545);
    // Three stars of a possible five give three lit and two dark, at x 458, 482, 506, 530 and 554.
    // If star exceeds maxStars, all of its stars are drawn lit.
    const int count = std::max(pet.star, pet.maxStars);
    for (int i = 0; i < count; ++i) m_stars.push_back(picture(i < pet.star ? "star" : "star_dark", page.get(), 458 + 24 * i, 615));
}

// Centres the picture on x 320 and stands its lower edge on bottom: at 400 x 350 with a bottom of
// 600 it goes to 120, 250. The result depends on the current size, so a change of picture needs a
// new call.
void DetailController::placeBig(double bottom) {
    if (!m_big) return;
    m_big->setX(320 - m_big->width() / 2);
    m_big->setY(bottom - m_big->height());
}

void DetailController::close() {
    PlayerController::backFunc() = nullptr;
    if (auto beneath = m_beneath.empty() ? nullptr : PopUpUtil::getPopUpByType(m_beneath)) beneath->setVisible(true);
    m_beneath.clear();
    // The locked pointer keeps the page alive to the end of this method, so its data can still be
    // cleared after the pop-up is removed.
    auto page = m_page.lock();
    if (page && m_tapId) page->removeEventListener(m_tapId);
    m_tapId = 0;
    if (page) PopUpUtil::removePopUp(page);
    showBars(m_hs);
    releasePictures();
    m_pet.reset();
    if (page) page->data.reset();
}

// Code 1 shows the common bar with false and 3 shows it with true; 2 and 4 do the same with the
// player info added. Any other code, such as the 0 used without data, shows neither.
void DetailController::showBars(int code) {
    if (code == 2 || code == 4) PlayerInfo_POP::show();
    if (code >= 1 && code <= 4) Common_POP::instance().show(code >= 3);
}

void DetailController::releasePictures() {
    release(m_head);
    release(m_big);
    release(m_exp);
    release(m_element);
    release(m_rare);
    for (auto& s : m_stars) release(s);
    // release leaves null pointers in the list, and showDetail appends to it, so it is emptied
    // here.
    m_stars.clear();
}

}  // namespace velmora
