/*
 * Runs the pet menu: its seven buttons, the bag count and the box that offers a gift pet for
 * linking an account. m_work tells the setup of captions and title bar (0) from the refresh that
 * follows at each opening. Linking runs from the login choice through the Facebook session and
 * profile to the server; its reply sets hasBindGift, and claiming the gift clears that flag and
 * hides the box. The flags in PlayerData decide whether the box is shown and which of its buttons
 * appears. When the screen leaves the stage, the glow and the listener that watches for this are
 * dropped.
 */
#include "game/controller/pet/PetManagementController.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/effect/Blitting.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "org/module/ui/petManagement/pop/PetManagement_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/device/Facebook.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

namespace {

// Help events go out only while the help is switched on, so the buttons can call this without
// checking.
void dispatchHelp(const std::string& name) {
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(name);
}

// Checks for an open session first, so the failure paths can call it whether or not one was
// opened.
void closeFacebookSession() {
    auto& fb = rt::Facebook::instance();
    if (fb.isSessionOpen()) fb.closeSessionAndClearTokenInformation();
}

}  // namespace

PetManagementController::PetManagementController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("GUIDE_02"));
}

// The screen is held weakly and can outlive the controller, so the parts placed on it are taken
// out here. stopEffect also removes the listener on the screen.
PetManagementController::~PetManagementController() {
    for (const auto& label : m_stkArray) label->dispose();
    m_stkArray.clear();
    stopEffect();
    if (m_bagMount) {
        m_bagMount->dispose();
        if (m_bagMount->parent()) m_bagMount->parent()->removeChild(m_bagMount.get());
    }
    if (m_head) {
        if (m_head->parent()) m_head->parent()->removeChild(m_head.get());
        m_head->destroy();
    }
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

// The setup part runs while m_work is 0: at the first opening and again after onProfile has logged
// in to a linked account. The rest runs at each call, because the gift flags and the bag count can
// have changed since the last one.
void PetManagementController::init(const std::shared_ptr<PetManagement_POP>& screen) {
    if (!screen) return;
    if (m_work == 0) {
        m_screen = screen;
        m_backBar->back_DB->setVisible(false);
        if (m_backBar->parent() != screen.get()) screen->addChild(m_backBar);
        // The guide button stands on the title bar's right end: it goes above the bar.
        if (screen->guide_DB && screen->guide_DB->parent() == screen.get()) screen->addChild(screen->guide_DB);
        auto& lang = LanguageManager::instance();
        // The guide button must stay the last row, since the outlining loop below stops one row
        // short.
        const std::pair<const std::shared_ptr<rt::MovieClip>*, const char*> labels[] = {
            {&screen->team_DB, "MENU_PET_01"},      {&screen->compound_DB, "MENU_PET_02"},
            {&screen->evolution_DB, "MENU_PET_03"}, {&screen->sell_DB, "UI_0904_12"},
            {&screen->bag_DB, "MENU_PET_04"},       {&screen->collection_DB, "MENU_PET_05"},
            {&screen->guide_DB, "UI_DATA_26"}};
        for (const auto& [button, id] : labels) DialogParts::setCaption(button->get(), lang.getValueById(id));
        // The first six captions are outlined and centred on their buttons; the guide's stays plain.
        // An earlier setting-up left its outline widget on the button, holding the caption's field:
        // it is outlined again with the new text.
        for (const auto& label : m_stkArray) label->dispose();
        m_stkArray.clear();
        for (std::size_t i = 0; i + 1 < std::size(labels); ++i) {
            const auto& button = *labels[i].first;
            if (!button) continue;
            // The widget is found by the name given to it below. On the first setup there is none,
            // and one is made from the button's own text field; a button without that field keeps
            // its plain caption.
            auto label = std::dynamic_pointer_cast<StrokeText_CP>(button->getChildByName("caption"));
            if (!label) {
                auto field = DialogParts::textChild(*button, "_txt");
                if (!field) continue;
                label = StrokeText_CP::create(field, false);
                label->setName("caption");
            }
            label->setText(lang.getValueById(labels[i].second));
            label->drawStroke(true);
            m_stkArray.push_back(std::move(label));
        }
        // Set after the captions are done, so later openings skip them and go straight to the
        // refresh.
        m_work = 1;
    }
    // From here on the kept screen is used, not the argument. If it has been freed, there is
    // nothing to fill.
    auto shown = m_screen.lock();
    if (!shown) return;
    // A claim whose batch never answered (a forced logout) leaves the button ready again.
    holdClaim(false);
    // Needs the kept screen, and decides between the gift box and the battle pets, which take its
    // place.
    updateRewardPet();
    showBagMount();
    ButtonUtil::createButton(shown->team_DB, [] {
        PopUpManager::managementToTeam();
        dispatchHelp(ComController_org::instance().Help_Team_COM);
    });
    ButtonUtil::createButton(shown->compound_DB, [] {
        PopUpManager::managementToCompound();
        dispatchHelp(ComController_org::instance().Help_EnterCom_COM);
    });
    ButtonUtil::createButton(shown->evolution_DB, [] { PopUpManager::managementToEvolution(); });
    ButtonUtil::createButton(shown->sell_DB, [] { PopUpManager::managementToSell(); });
    ButtonUtil::createButton(shown->bag_DB, [] { PopUpManager::managementToBag(); });
    ButtonUtil::createButton(shown->collection_DB, [] { PopUpManager::managementToCollection(); });
    ButtonUtil::createButton(shown->guide_DB, [] { PetGuide_POP::instance().show(); });
    TeamController::instance().show(shown, true, true);
    watchScreen(*shown);
}

// An id of 0 means no listener. Repeated openings therefore add no second one, and after
// stopEffect has set the id back to 0 the next opening listens again.
void PetManagementController::watchScreen(PetManagement_POP& screen) {
    if (m_removedId) return;
    m_removedId = screen.addEventListener(rt::Event::REMOVED_FROM_STAGE, [](rt::Event&) {
        if (exists()) instance().stopEffect();
    });
}

// Called at each opening and after a gift is received. The widget is made once and then rebuilt
// with the new numbers.
void PetManagementController::showBagMount() {
    auto screen = m_screen.lock();
    if (!screen || !screen->bag_DB) return;
    if (!m_bagMount) {
        m_bagMount = std::make_shared<StrokeText_CP>();
        m_bagMount->setName("bagMount");
    }
    // The old outline is let go before the new text is set, since drawStroke below makes a new
    // one.
    if (m_bagMount->parent()) m_bagMount->parent()->removeChild(m_bagMount.get());
    m_bagMount->dispose();
    const auto& pd = PlayerData::instance();
    m_bagMount->setAutoSize(rt::TextFieldAutoSize::LEFT);
    m_bagMount->setSize(22);
    // Green while there is room, red when the bag is full or over its limit: 49/50 is green, 50/50
    // and 51/50 are red.
    m_bagMount->setColor(pd.bagSizeMax > pd.bagTotal() ? 0x00FF00 : 0xFF0000);
    m_bagMount->setText(std::to_string(pd.bagTotal()) + "/" + std::to_string(pd.bagSizeMax));
    screen->bag_DB->addChild(m_bagMount);
    m_bagMount->drawStroke();
    // Keeps the right end of the count at 140 however long it is: a width of 60 gives x 80. The
    // width has to be read after the text is set.
    m_bagMount->setX(140 - m_bagMount->width());
    m_bagMount->setY(64);
}

// A guest sees the box as an offer to link an account. A real account sees it only while its gift
// is waiting.
void PetManagementController::updateRewardPet() {
    const auto& pd = PlayerData::instance();
    if (!pd.isRealAccount || pd.hasBindGift)
        showRewardPet();
    else
        hideRewardPet();
}

// Can run again while the box is already up: the head picture is kept and the glow is fetched only
// when needed. If the gift pet is not found, the box appears without a head and with an empty
// name.
void PetManagementController::showRewardPet() {
    auto screen = m_screen.lock();
    if (!screen || !screen->rewardPet_CP) return;
    auto& box = *screen->rewardPet_CP;
    box.setVisible(true);
    auto pet = SearchUtil::searchPetID(REWARD_PET_ID);
    if (box.petHead_DB) {
        ButtonUtil::createButton(box.petHead_DB, [] { instance().showGiftDetail(); }, false);
        // Made once and kept until hideRewardPet destroys it, so a refresh does not stack a second
        // picture on the first.
        if (!m_head && pet) {
            m_head = std::make_shared<BitmapReuse>(pet->ID_prefix());
            m_head->setName("rewardHead");
            box.petHead_DB->addChild(m_head);
        }
        // stopEffect drops the glow when the screen leaves the stage and hideRewardPet takes it
        // off the box, so it is fetched anew in both cases. The result may be null and is checked
        // before use.
        if (!m_glow || m_glow->parent() != box.petHead_DB.get()) {
            m_glow = BlittingManager::instance().fetchEffect(EffectType::skill_active);
            if (m_glow) {
                m_glow->setX(-13);
                m_glow->setY(-13);
                box.petHead_DB->addChild(m_glow);
            }
        }
        if (m_glow) m_glow->play(true);
    }
    auto& lang = LanguageManager::instance();
    if (box.Txt_PetName_EB) box.Txt_PetName_EB->setText(pet ? pet->name : std::string());
    if (box.Txt_Static1_EB) {
        box.Txt_Static1_EB->setText(lang.getValueById("UI_0904_51"));
        DisplayObjectUtil::moveText(box.Txt_Static1_EB);
    }
    DialogParts::setCaption(box.bind_DB.get(), lang.getValueById("UI_0904_50"));
    DialogParts::setCaption(box.getRward_DB.get(), lang.getValueById("PVP_08"));
    // Comes last to choose between the two buttons whose captions have just been written.
    guestBind();
}

// The opposite of showRewardPet: the head and glow come off and the pets for battle are shown on
// the screen instead.
void PetManagementController::hideRewardPet() {
    auto screen = m_screen.lock();
    if (!screen || !screen->rewardPet_CP) return;
    auto& box = *screen->rewardPet_CP;
    if (box.petHead_DB) {
        box.petHead_DB->setMouseEnabled(false);
        box.petHead_DB->setMouseChildren(false);
    }
    if (m_head) {
        if (m_head->parent()) m_head->parent()->removeChild(m_head.get());
        m_head->destroy();
        // The empty pointer lets the next showRewardPet make a new picture.
        m_head.reset();
    }
    if (m_glow && m_glow->parent()) m_glow->parent()->removeChild(m_glow.get());
    box.setVisible(false);
    PetShowStageController::instance().show(screen, PlayerData::instance().petsForBattle, 0, 570);
}

// Opens the gallery page, which shows the kind's basic values, as the gift is not yet a pet with
// values of its own.
void PetManagementController::showGiftDetail() {
    PopUpManager::goToPetDetail(SearchUtil::searchPetID(REWARD_PET_ID), "PetCollection", 3);
}

// Shows the link button to a guest and the claim button to a real account, never both. It is
// called again once linking succeeds, which swaps the buttons without rebuilding the box.
void PetManagementController::guestBind() {
    auto screen = m_screen.lock();
    if (!screen || !screen->rewardPet_CP) return;
    auto& box = *screen->rewardPet_CP;
    const bool guest = !PlayerData::instance().isRealAccount;
    if (box.bind_DB) {
        if (guest) ButtonUtil::createButton(box.bind_DB, [] { instance().bind_DBClickHandler(); });
        box.bind_DB->setVisible(guest);
    }
    if (box.getRward_DB) {
        if (!guest) ButtonUtil::createButton(box.getRward_DB, [] { instance().getReward_DBClickHandler(); });
        box.getRward_DB->setVisible(!guest);
    }
}

void PetManagementController::bind_DBClickHandler() {
    // Each press on the button gets its own single retry in onProfile.
    m_profileRetried = false;
    LoginOption_CP::instance().show({[] { instance().startBind(false); }}, true);
}

// An open session is used again and leads straight to the profile. With clear it is closed first,
// so that a fresh one is opened.
void PetManagementController::startBind(bool clear) {
    auto& fb = rt::Facebook::instance();
    if (!fb.isSupported()) return;
    if (clear) closeFacebookSession();
    if (fb.isSessionOpen()) {
        requestProfile();
        return;
    }
    // The answer can come after the controller is gone, so it is checked before the instance is
    // used; otherwise instance() would be called for a screen no longer served.
    fb.openSessionWithPermissions({"email"}, [](const rt::FacebookSessionAnswer& answer) {
        if (!exists()) return;
        if (answer.success)
            instance().requestProfile();
        else
            closeFacebookSession();
    });
}

// The path "me" asks Facebook for the profile of the user who is logged in.
void PetManagementController::requestProfile() {
    rt::Facebook::instance().requestWithGraphPath("me", nlohmann::json::object(), "GET",
                                                  [](const nlohmann::json& profile) {
                                                      if (exists()) instance().onProfile(profile);
                                                  });
}

// Has three ways on: without an id it retries once or gives up, an account already linked is
// logged in, and otherwise the link is requested from the server.
void PetManagementController::onProfile(const nlohmann::json& profile) {
    // Accepts a value as text or as a whole number, so 12345 and "12345" give the same id. A
    // missing key or another type gives an empty string.
    auto textOf = [&](const char* key) {
        if (!profile.is_object() || !profile.contains(key)) return std::string();
        const auto& v = profile[key];
        if (v.is_string()) return v.get<std::string>();
        if (v.is_number_integer()) return std::to_string(v.get<long long>());
        return std::string();
    };
    const std::string id = textOf("id"), name = textOf("name"), email = textOf("email");
    if (id.empty()) {
        // One more try with a fresh session; a profile that never names its id ends the attempt
        // instead of opening sessions without end.
        if (m_profileRetried) {
            closeFacebookSession();
            return;
        }
        // Set before startBind, because the next profile comes back to this method and must find
        // the retry used up.
        m_profileRetried = true;
        startBind(true);
        return;
    }
    auto& pd = PlayerData::instance();
    if (pd.isbindAccount) {
        PlayerController::playerFBLogin(id, name, email);
        // Makes the next init go through the setup again.
        m_work = 0;
        return;
    }
    pd.IDFaceBook = id;
    // The name is not sent. It travels in the callback and becomes the login name once the link is
    // confirmed.
    ServerInterfaceManager::instance().callDataServer(
        ServerInterfaceManager::Request(
            "faceIDLoginInGame", WireValue::Array{PlayerData::DeviceUID(), id, email},
            {[name](const WireValue& reply) {
                if (exists()) instance().onBindReply(reply, name);
            }},
            60000),
        [](const ServerInterfaceManager::ErrorRecord& error) {
            if (exists()) instance().onBindError(error.msg);
        });
}

// The first field of the reply is the account id and the second its key.
void PetManagementController::onBindReply(const WireValue& reply, const std::string& name) {
    auto& pd = PlayerData::instance();
    const WireValue& account = reply[0];
    // A none or empty account id means no link was made, and the account flags and ids then stay
    // as they were.
    const bool linked = !account.isNone() && !account.toText().empty();
    if (linked) {
        pd.isbindAccount = true;
        pd.isRealAccount = true;
        pd.hasBindGift = true;
        pd.loginName = name;
        PlayerData::accountID = account.toText();
        PlayerData::securitykey = reply[1].toText();
        // Must follow the flags, because it reads isRealAccount to bring up the claim button. With
        // hasBindGift set, the box also stays up at the next refresh.
        guestBind();
    }
    PlayerController::saveIDAndPass();
    MessageBox_CP::instance().show(Message::instance().BIND_ACCOUNT_FIN);
}

// Shows the server's message, and confirming it leads to the title screen. The clean-up below is
// not part of that callback, so the session and the login data are dropped without waiting for the
// player.
void PetManagementController::onBindError(const std::string& message) {
    Confirm_CP::instance().show(message, [] { PopUpManager::othersToTitle(); }, {}, std::nullopt,
                                LanguageManager::instance().getValueById("UI_DATA_20"));
    closeFacebookSession();
    auto& pd = PlayerData::instance();
    pd.loginName.clear();
    pd.password.clear();
    pd.idSaved = false;
}

// Needs a waiting gift and no claim under way, so a second tap before the reply sends nothing.
void PetManagementController::getReward_DBClickHandler() {
    if (!PlayerData::instance().hasBindGift || m_claimSending) return;
    holdClaim(true);
    ServerInterfaceManager::instance().callDataServer(
        "getBindGift", WireValue::Array{PlayerData::accountID, PlayerData::securitykey},
        [](const WireValue& reply) {
            if (exists()) instance().onBindGift(reply);
        });
}

// Keeps the flag and the button in step. The flag changes even when the screen is gone, since it
// is what the claim handler checks.
void PetManagementController::holdClaim(bool held) {
    m_claimSending = held;
    if (auto screen = m_screen.lock(); screen && screen->rewardPet_CP && screen->rewardPet_CP->getRward_DB)
        screen->rewardPet_CP->getRward_DB->setMouseEnabled(!held);
}

void PetManagementController::onBindGift(const WireValue& reply) {
    holdClaim(false);
    auto& pd = PlayerData::instance();
    // Cleared first, so that a later refresh hides the box for this account and the claim handler
    // sends nothing more.
    pd.hasBindGift = false;
    if (Common_POP::exists()) Common_POP::instance().removeEffectByName("pet_DB");
    PlayerController::addGeneratePetForOwn(reply[0]);
    // The name is read from the label that showRewardPet filled. It stays empty if the screen or
    // the label is missing.
    std::string petName;
    if (auto screen = m_screen.lock(); screen && screen->rewardPet_CP && screen->rewardPet_CP->Txt_PetName_EB)
        petName = screen->rewardPet_CP->Txt_PetName_EB->text();
    hideRewardPet();
    MessageBox_CP::instance().show(LanguageManager::instance().getTextByID("UI_0928_19", {petName}));
    // Comes after the new pet has been added, so that the count takes it in.
    showBagMount();
}

// Runs when the screen leaves the stage and from the destructor. Both steps check for something to
// undo, so a second call does nothing.
void PetManagementController::stopEffect() {
    if (m_removedId) {
        if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
        // Reset even if the screen has been freed, as its listener went with it; otherwise
        // watchScreen would not listen again.
        m_removedId = 0;
    }
    if (m_glow) {
        if (m_glow->parent()) m_glow->parent()->removeChild(m_glow.get());
        // Letting go of the glow makes the next showRewardPet fetch one.
        m_glow.reset();
    }
}

}  // namespace velmora
