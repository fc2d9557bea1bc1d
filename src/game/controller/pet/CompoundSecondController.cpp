/*
 * Carries one merge from the filled slots to the server's answer. inil loads the target and its
 * materials from the screen's data and arms the buttons; a tap on a slot or on Add passes the
 * current picks to the material screen, which writes coin and exp back here. onClickStart checks
 * the gold and sends the UIDs, and confirmHandler books the answer and opens the result. The add
 * and start flags drop at first use and rise again in inil, so one opening allows one hand-over
 * and one request.
 */
#include "game/controller/pet/CompoundSecondController.hpp"

#include <algorithm>

#include "game/bag/BagCell.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundDetail_POP.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundResult_POP_VO.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

// The click listeners are added once here, not at every opening. Each slot's listener keeps its
// number by value and reaches the controller through the singleton; the exists() test drops a
// click that arrives after the controller is gone.
CompoundSecondController::CompoundSecondController(Token) {
    for (int i = 0; i < SLOTS; ++i) {
        auto& cell = *_petSub[static_cast<std::size_t>(i)];
        cell.matPosition = i;
        cell.setMouseEnabled(true);
        cell.addEventListener(rt::MouseEvent::CLICK, [i](rt::Event&) {
            if (exists()) instance().addOneMat(i);
        });
    }
    _petCell->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) {
        if (exists()) instance().doClickPet();
    });
}

// The slot cells come from the base class, which is still whole while this body runs, so
// stageDestroy can empty them here.
CompoundSecondController::~CompoundSecondController() { stageDestroy(); }

void CompoundSecondController::inil(const std::shared_ptr<PetCompoundDetail_POP>& screen) {
    if (!screen) return;
    auto& lang = LanguageManager::instance();
    // Captions and placed parts are set at the first opening only. The screen is stored there too,
    // so later openings refresh that stored screen, not the argument, and stop at the lock below
    // if it has been freed.
    if (m_firstOpen) {
        m_firstOpen = false;
        _petCompoundDetail_POP = screen;
        placeParts(*screen, lang.getValueById("UI_PET_CONPOUND_05"), screen->img_DB.get(), screen->petSub_DB.get());
        const std::pair<std::shared_ptr<rt::TextField>*, const char*> labels[] = {
            {&screen->Txt_static1_EB, "UI_PET_DATA_09"},     {&screen->Txt_static2_EB, "UI_PET_DATA_10"},
            {&screen->Txt_static3_EB, "UI_PET_SORT_04"},     {&screen->Txt_static4_EB, "UI_PET_SORT_03"},
            {&screen->Txt_static5_EB, "UI_PET_SORT_05"},     {&screen->Txt_static6_EB, "UI_PET_CONPOUND_01"},
            {&screen->Txt_static7_EB, "UI_PET_CONPOUND_03"}, {&screen->Txt_static8_EB, "UI_PET_CONPOUND_04"}};
        for (const auto& [field, id] : labels) setText(*field, lang.getValueById(id));
        DialogParts::setCaption(screen->add_DB.get(), lang.getValueById("UI_PET_CONPOUND_05"));
        DialogParts::setCaption(screen->clear_DB.get(), lang.getValueById("UI_PET_CONPOUND_06"));
        DialogParts::setCaption(screen->start_DB.get(), lang.getValueById("UI_PET_CONPOUND_07"));
    }
    auto shown = _petCompoundDetail_POP.lock();
    if (!shown) return;
    if (!shown->contains(_backBar.get())) shown->addChild(_backBar);
    // One removal listener at a time: stageDestroy sets the id back to 0, which lets the next
    // opening add a new one. The raw pointer is only compared with the event's target, so the
    // removal of another object does not empty the slots.
    if (!m_removedId)
        m_removedId = shown->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = shown.get()](rt::Event& e) {
            if (e.target() == raw && exists()) instance().stageDestroy();
        });
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::HINT, {lang.getValueById("UI_0904_19")});

    _selectedPet = shown->data ? shown->data->pet : nullptr;
    if (const auto& pet = _selectedPet) {
        showTarget(*pet, {shown->Txt_Name_EB, shown->Txt_ATK_EB, shown->Txt_HP_EB, shown->Txt_LV_EB, shown->Txt_RE_EB,
                          shown->Txt_SLV_EB});
        setText(shown->Txt_EXP_EB, std::to_string(pet->expCurrent));
        // 30 of 120 fills a quarter, and 150 of 120 stops at full. A total of 0 gives an empty bar
        // instead of a division by zero.
        if (shown->expBar_DB)
            shown->expBar_DB->setScaleX(
                pet->expTotal > 0 ? std::clamp(double(pet->expCurrent) / pet->expTotal, 0.0, 1.0) : 0.0);
    }
    showPreview();

    _petMat = shown->data ? shown->data->petMat : Materials{};
    // The list may be shorter than SLOTS and may hold nulls between picks, because the material
    // screen returns entries only up to its highest used slot. Both cases show as empty slots.
    for (int i = 0; i < SLOTS; ++i) {
        auto& cell = *_petSub[static_cast<std::size_t>(i)];
        const auto pet = i < static_cast<int>(_petMat.size()) ? _petMat[static_cast<std::size_t>(i)] : nullptr;
        cell.reset();
        cell.matPosition = i;
        if (pet)
            cell.showPet(*pet);
        else
            cell.setBitmapDataClassName("empty_bg");
    }

    TeamController::instance().show(shown, false, true);
    ButtonUtil::createButton(_backBar->back_DB, [] { instance().doReturn(); });
    ButtonUtil::createButton(shown->add_DB, [] { instance().onClickAdd(); });
    ButtonUtil::createButton(shown->super_DB, [] { instance().onClickSuper(); });
    ButtonUtil::createButton(shown->start_DB, [] { instance().onClickStart(); });
    ButtonUtil::createButton(shown->clear_DB, [] { instance().onClickClear(); });
    // A path that drops one of these flags has to lead to a new opening, or its button stays dead.
    m_addEnabled = true;
    m_startEnabled = true;
    for (const auto& button : {shown->add_DB, shown->start_DB})
        if (button) button->setMouseEnabled(true);
}

void CompoundSecondController::showPreview() {
    auto screen = _petCompoundDetail_POP.lock();
    if (!screen) return;
    setText(screen->Txt_COIN_EB, std::to_string(coin));
    setText(screen->Txt_PRO_EB, std::to_string(exp));
}

void CompoundSecondController::doReturn() { PopUpManager::detailToTarget(); }

void CompoundSecondController::doClickPet() {
    if (_selectedPet) PopUpManager::goToPetDetail(_selectedPet, "", 1);
}

// Slot -1 asks for several picks at once. The flag is shared with addOneMat, so after a tap on Add
// a tap on a slot does nothing either.
void CompoundSecondController::onClickAdd() {
    if (!m_addEnabled) return;
    m_addEnabled = false;
    if (auto screen = _petCompoundDetail_POP.lock(); screen && screen->add_DB) screen->add_DB->setMouseEnabled(false);
    PopUpManager::detailToMaterial(_petMat, _selectedPet, -1);
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_AddMat_COM);
}

void CompoundSecondController::addOneMat(int slot) {
    if (!m_addEnabled || slot < 0 || slot >= SLOTS) return;
    m_addEnabled = false;
    if (auto screen = _petCompoundDetail_POP.lock(); screen && screen->add_DB) screen->add_DB->setMouseEnabled(false);
    // The tapped slot is emptied before the material screen opens: it stays empty unless a pet
    // is picked for it there.
    auto materials = _petMat;
    // A slot past the end of the list is empty already: with {A} and a tap on slot 3 the list goes
    // out unchanged, and a pick B then comes back as {A, null, null, B}.
    if (slot < static_cast<int>(materials.size())) materials[static_cast<std::size_t>(slot)] = nullptr;
    _petMat = materials;
    PopUpManager::detailToMaterial(materials, _selectedPet, slot);
}

void CompoundSecondController::onClickSuper() {}

void CompoundSecondController::onClickClear() { returnDisplay(); }

void CompoundSecondController::returnDisplay() {
    for (auto& cell : _petSub) {
        // The slot number is kept across reset(), since the next clearing reads it from the cell
        // again.
        const int slot = cell->matPosition;
        cell->reset();
        cell->matPosition = slot;
        cell->setBitmapDataClassName("empty_bg");
    }
    _petMat = Materials{};
    coin = 0;
    exp = 0;
    showPreview();
}

void CompoundSecondController::onClickStart() {
    auto& pd = PlayerData::instance();
    // Exactly enough gold passes: 600 gold for a preview of 600 goes on, 599 does not. The preview
    // serves only for this check; the amount booked later comes from the reply.
    if (pd.gold() - coin < 0) {
        MessageBox_CP::instance().show(Message::instance().NOT_ENOUGH_COIN);
        return;
    }
    // Empty slots are left out, so {A, null, B} sends two UIDs.
    WireValue::Array uids;
    for (const auto& pet : _petMat)
        if (pet) uids.emplace_back(pet->UID());
    if (uids.empty() || !_selectedPet) return;
    if (!m_startEnabled) return;
    // Dropped only after the checks, so a refused tap leaves Merge usable.
    m_startEnabled = false;
    if (auto screen = _petCompoundDetail_POP.lock(); screen && screen->start_DB)
        screen->start_DB->setMouseEnabled(false);
    // The slots and the target are captured by value, because leaving the screen replaces _petMat
    // and the reply may come after that.
    ServerInterfaceManager::instance().callDataServer(
        "petMerge", WireValue::Array{_selectedPet->UID(), WireValue::array(std::move(uids)), 1, 1, 1},
        [slots = _petMat, target = _selectedPet](const WireValue& reply) {
            if (exists()) instance().confirmHandler(reply, slots, target);
        });
}

void CompoundSecondController::confirmHandler(const WireValue& reply, const Materials& sent,
                                              const std::shared_ptr<PetVO>& target) {
    auto& pd = PlayerData::instance();
    // The pets leave the player's list, but sent still holds them, so the result record below can
    // be built from them.
    for (const auto& pet : sent)
        if (pet) pd.removePetOwnByUid(pet->UID());
    // The first element of the reply carries the cost, with the coins at its index 0, and what
    // follows goes to the record: [[600], x, y] books 600 and passes on [x, y]. An empty array
    // skips nothing and gives an empty rest.
    WireValue::Array rest;
    if (reply.isArray()) rest.assign(reply.items().begin() + (reply.size() > 0 ? 1 : 0), reply.items().end());
    const WireValue& cost = reply.isArray() && reply.size() > 0 ? reply[0] : WireValue{};
    const std::int64_t spent = cost.isArray() && cost.size() > 0 ? cost[0].asInt(0) : 0;
    // The subtraction is done in 64 bits and floored at 0 before it is narrowed: 1000 gold less
    // 600 leaves 400, and 500 less 600 leaves 0.
    pd.setGold(static_cast<int>(std::max<std::int64_t>(0, pd.gold() - spent)));
    auto record = std::make_shared<PetCompoundResult_POP_VO>(target, sent, WireValue::array(std::move(rest)));
    PopUpManager::detailToCompoundCompleted(record);
    if (pd.helpON) {
        if (HelpController::exists()) HelpController::instance().empty();
        pd.setStepNO(6);
    }
}

// Reached from the removal listener and from the destructor. A second call finds the id at 0 and
// only empties the slots again.
void CompoundSecondController::stageDestroy() {
    if (m_removedId) {
        if (auto screen = _petCompoundDetail_POP.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    returnDisplay();
}

}  // namespace velmora
