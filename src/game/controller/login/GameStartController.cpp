/*
 * Readies the title screen each time it is shown and decides which login a press on Start leads
 * to. A showing that finds a player id from an earlier login first tears that session down across
 * the player, map, help and global managers, and only then reads the stored account record. That
 * record leaves a login name here and a Facebook id in PlayerData, and the Start handler later
 * weighs both against an open Facebook session. The screen is held weakly, so the handlers that
 * touch it check that it is still there.
 */
#include "game/controller/login/GameStartController.hpp"

#include <nlohmann/json.hpp>

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/gameStart/pop/Game_Start_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/device/Facebook.hpp"

namespace velmora {

namespace {
// Support is asked first, so the session is not queried where Facebook is unsupported.
bool fbSessionOpen() {
    auto& fb = rt::Facebook::instance();
    return fb.isSupported() && fb.isSessionOpen();
}
}  // namespace

// A null screen still replaces the held one, so later handlers find no screen, and nothing else is
// set up.
void GameStartController::init(const std::shared_ptr<Game_Start_POP>& screen) {
    m_screen = screen;
    if (!screen) return;
    if (screen->confirm_start_DB) screen->confirm_start_DB->setMouseEnabled(true);
    // The click handlers capture nothing and look the controller up when they run, so a click that
    // comes after the controller was dropped does nothing.
    ButtonUtil::createButton(screen->confirm_start_DB, [] {
        if (GameStartController::exists()) GameStartController::instance().startClick();
    });
    ButtonUtil::createButton(screen->change_DB, [] {
        if (GameStartController::exists()) GameStartController::instance().changeClick();
    });
    ButtonUtil::createButton(screen->logout_DB, [] {
        if (GameStartController::exists()) GameStartController::instance().logoutClick();
    });
    // Logout starts hidden at every showing. It takes the place of the change button only when a
    // Facebook session is open and the flag for a return from name input is set; the flag is
    // cleared here, so one return counts once.
    if (screen->logout_DB) screen->logout_DB->setVisible(false);
    if (rt::Facebook::instance().isSupported() && rt::Facebook::instance().isSessionOpen() && isNameInputBack()) {
        isNameInputBack() = false;
        if (screen->logout_DB) screen->logout_DB->setVisible(true);
        if (screen->change_DB) screen->change_DB->setVisible(false);
    }
    // An empty id and "-1" both count as not logged in, so a first showing skips the whole reset.
    if (!PlayerData::UID.empty() && PlayerData::UID != "-1") {
        // A return to the title after a login in this run: the session starts over.
        if (PlayerController::exists()) PlayerController::instance().stopRecover();
        PlayerData::instance().reset();
        PlayerController::login().quickLogin = false;
        PlayerController::GameDicVersion.reset();
        MapController::instance().reset();
        HelpController::close();
        if (GlobalManager::exists()) {
            auto& g = GlobalManager::instance();
            g.removeClickTip();
            g.removeCover();
            g.removeShakeTip();
        }
        AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);
    }
    // Has to follow the reset, so that the Facebook id and idSaved standing in PlayerData
    // afterwards are the ones from the record.
    readAccountRecord();
    if (screen->confirm_start_DB) screen->confirm_start_DB->play();
    if (screen->Txt_Ver_EB) {
        m_version = StrokeText_CP::create(screen->Txt_Ver_EB, false);
        m_version->setText(GlobalManagerState::appVersion);
        m_version->drawStroke();
    }
}

// The stored name is forgotten first, so a missing or unreadable record leaves no name. In those
// cases PlayerData keeps its values, as the function returns before touching them.
void GameStartController::readAccountRecord() {
    auto text = PlayerController::readObj("VelmoraAccountInfo");
    m_loginName.reset();
    if (!text) return;
    // With exceptions switched off, broken text gives a discarded value, which the next line turns
    // into an early return.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    auto& pd = PlayerData::instance();
    // A name that is absent, not a string or empty leaves m_loginName unset, which startClick
    // reads as no stored account.
    if (auto it = j.find("name"); it != j.end() && it->is_string() && !it->get<std::string>().empty())
        m_loginName = it->get<std::string>();
    auto saved = j.find("idSaved");
    pd.idSaved = saved != j.end() && saved->is_boolean() && saved->get<bool>();
    // Unlike a missing record, a readable record without a text id empties IDFaceBook.
    auto fb = j.find("facebookID");
    pd.IDFaceBook = (fb != j.end() && fb->is_string()) ? fb->get<std::string>() : std::string();
}

void GameStartController::destory() {
    if (!exists()) return;
    auto& self = instance();
    self.m_screen.reset();
    self.m_loginName.reset();
    self.m_version.reset();
    // Comes last, because self refers to the instance that is dropped here.
    destroy();
}

void GameStartController::clearTxtID() {
    if (m_version) {
        m_version->setText("");
        m_version.reset();
    }
    if (auto screen = m_screen.lock(); screen && screen->Txt_Ver_EB) screen->Txt_Ver_EB->setText("");
    m_loginName.reset();
}

// The stored account needs both parts: id "42" with name "Ann" goes to playerFBLogin, while id
// "42" without a name falls through to gameStart. An open session wins over both.
void GameStartController::startClick() {
    auto& pd = PlayerData::instance();
    if (fbSessionOpen()) {
        rt::Facebook::instance().requestWithGraphPath("me", nlohmann::json::object(), "GET",
                                                      [](const nlohmann::json& answer) {
                                                          LoginOption_CP::instance().FBGraphCallback(answer);
                                                      });
    } else if (!pd.IDFaceBook.empty() && m_loginName) {
        PlayerController::playerFBLogin(pd.IDFaceBook, *m_loginName, "");
    } else {
        PlayerController::gameStart(true);
    }
}

void GameStartController::changeClick() {
    // The login answer may come after the title has gone; the weak pointer keeps the callback from
    // holding the screen alive, and it then does nothing.
    std::weak_ptr<Game_Start_POP> weak = m_screen;
    LoginOption_CP::instance().quickLoginFB([weak] {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->logout_DB) screen->logout_DB->setVisible(true);
        if (screen->change_DB) screen->change_DB->setVisible(false);
    });
}

// The buttons swap back even when no session is open; only the closing of the session depends on
// one.
void GameStartController::logoutClick() {
    if (auto screen = m_screen.lock()) {
        if (screen->change_DB) screen->change_DB->setVisible(true);
        if (screen->logout_DB) screen->logout_DB->setVisible(false);
    }
    if (fbSessionOpen()) rt::Facebook::instance().closeSessionAndClearTokenInformation();
}

}  // namespace velmora
