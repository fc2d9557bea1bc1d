/*
 * Handles the friend search screen: the search by id, the "/" commands and the Facebook
 * invitation. A search's reply fills the one shared m_found record, and the friend card's actions
 * work on that record later. The invitation is a chain: without an access token it asks for a
 * login, opens a session, reads the profile, has the server bind or check the account, and then
 * starts again to open the request dialog. Answers that go back to the controller test exists()
 * first, since they can arrive after it was dropped. m_fbId and m_fbName carry the profile from
 * the Facebook answer to the server's reply.
 */
#include "game/controller/social/FriendAddController.hpp"

#include <algorithm>

#include "game/ClientVersion.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/socialMain/pop/Friend_add_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/Facebook.hpp"

namespace velmora {

namespace {

constexpr const char* kTag = "friends";

// An empty text is refused, as are signs and blanks: "0042" passes, "-42" and "4 2" do not. The
// plain range test avoids std::isdigit, which is undefined for negative char values.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A numeric word of a debug command; missing or not a number counts as 0.
int numberWord(const std::vector<std::string>& words, std::size_t at) {
    if (at >= words.size()) return 0;
    const std::string& w = words[at];
    const bool negative = !w.empty() && w[0] == '-';
    const std::string digits = negative ? w.substr(1) : w;
    // Nine digits at most keep std::stoi within a 32-bit int: 999999999 passes, while 3000000000
    // has ten digits and gives 0. For "-25" the digits are "25" and the result is -25; a lone "-"
    // leaves no digits and gives 0.
    if (!allDigits(digits) || digits.size() > 9) return 0;
    return negative ? -std::stoi(digits) : std::stoi(digits);
}

void redrawHeader() {
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
}

// The addresses are read from InitManager at the call, so the "server" command shows them as they
// are after its change.
std::string addresses(const char* heading) {
    const auto& init = InitManager::instance();
    return std::string("Client:") + ClientVersion::version + "\n" + heading + "\n" + init.getServerLoginUrl() + "\n" +
           init.getServerDataUrl();
}

}  // namespace

FriendAddController::FriendAddController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getTextByID("MENU_SOCIAL_02"));
}

// The bar may sit in a screen that outlives this controller, so it is taken out; before the first
// inil with a screen it has no parent.
FriendAddController::~FriendAddController() {
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

void FriendAddController::inil(const std::shared_ptr<Friend_add_POP>& screen) {
    auto& lang = LanguageManager::instance();
    // m_work turns 1 with the first real screen. A null screen leaves it at 0, so a later call can
    // still do the setup; after that the first screen is kept.
    if (m_work == 0 && screen) {
        m_work = 1;
        m_screen = screen;
        screen->addChild(m_backBar);
        const std::pair<std::shared_ptr<rt::TextField>, const char*> labels[] = {
            {screen->Txt_static2_EB, "UI_SOCIAL_SEARCH_01"}, {screen->Txt_static1_EB, "UI_SOCIAL_SEARCH_02"},
            {screen->Txt_static3_EB, "UI_SOCIAL_SEARCH_03"}, {screen->Txt_static4_EB, "UI_DATA_08"},
            {screen->Txt_static5_EB, "UI_DATA_09"},          {screen->Txt_static7_EB, "UI_DATA_15"},
            {screen->Txt_static_invite_EB, "UI_DATA_14"}};
        for (const auto& [field, id] : labels)
            if (field) field->setText(lang.getTextByID(id));
        // The limit is on the input field only; search(text) does not test the length.
        if (screen->Txt_ID_input_EB) screen->Txt_ID_input_EB->setMaxChars(INPUT_LIMIT);
    }
    auto shown = m_screen.lock();
    if (!shown) return;
    const auto& pd = PlayerData::instance();
    // Written at every opening, because a binding can have changed the login name since the last
    // one.
    showName(pd.loginName.empty() ? lang.getTextByID("UI_0917_02") : pd.loginName);
    if (shown->Txt_Name_EB) shown->Txt_Name_EB->setText(PlayerData::UID.empty() ? "N/A" : PlayerData::UID);
    // Leaving the screen also takes down the hint that the end of inil puts up.
    ButtonUtil::createButton(m_backBar->back_DB, [] {
        PopUpManager::friendAddToSocialMain();
        if (Common_POP::exists()) Common_POP::instance().hideInfo();
    });
    ButtonUtil::createButton(shown->search_DB, [] { FriendAddController::instance().search(); });
    ButtonUtil::createButton(shown->facebook_DB, [] { FriendAddController::instance().facebookInvite(); });
    // Without the social network's extension the invitation cannot work: the button says so by
    // its dimmed look (a tap only logs).
    for (rt::DisplayObject* part : {static_cast<rt::DisplayObject*>(shown->facebook_DB.get()),
                                    static_cast<rt::DisplayObject*>(shown->Txt_static_invite_EB.get())}) {
        if (!part) continue;
        if (rt::Facebook::instance().isSupported())
            EffectUtil::reset(*part);
        else
            EffectUtil::setGray(*part);
    }
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::HINT, {lang.getTextByID("UI_0904_38")});
}

// Mind the field names: the account name goes into Txt_ID_EB, while inil writes the player id into
// Txt_Name_EB.
void FriendAddController::showName(const std::string& name) {
    if (auto s = m_screen.lock(); s && s->Txt_ID_EB) s->Txt_ID_EB->setText(name);
}

// Gives an empty text when the screen or its input field is gone, and search then returns without
// a message.
std::string FriendAddController::inputText() const {
    auto s = m_screen.lock();
    return s && s->Txt_ID_input_EB ? s->Txt_ID_input_EB->text() : std::string();
}

void FriendAddController::setInputText(const std::string& text) {
    if (auto s = m_screen.lock(); s && s->Txt_ID_input_EB) s->Txt_ID_input_EB->setText(text);
}

void FriendAddController::search() { search(inputText()); }

void FriendAddController::search(const std::string& text) {
    if (text.empty()) return;
    // Commands must be picked out before the digit test, which would refuse the slash. With debug
    // mode off, "/gem 5" falls through to that test and gets the id error message.
    if (text[0] == '/' && GlobalManager::instance().debugMode) {
        debugCommand(text);
        return;
    }
    if (!allDigits(text)) {
        MessageBox_CP::instance().show(Message::instance().CHECK_FRIEND_UID_ERROR);
        return;
    }
    // The id goes out as the text typed, so leading zeros are kept and no number range limits it.
    ServerInterfaceManager::instance().callDataServer("friendQuery", {text}, [](const WireValue& reply) {
        if (FriendAddController::exists()) FriendAddController::instance().onFound(reply);
    });
}

void FriendAddController::onFound(const WireValue& reply) {
    // The record is refilled, not replaced, so pointers handed out earlier through found() show
    // the newest result.
    FriendVO& f = *m_found;
    f.UID = reply[0].toText();
    f.rank = RowReader::int32(reply[1]);
    f.name = reply[2].toText();
    f.exitTime = RowReader::number(reply[3]);
    f.sex = RowReader::int32(reply[4]);
    f.pet = PlayerController::generatePet(reply[5]);
    // The reply brings no picture; without this clearing, the picture of the player found before
    // would stay in the reused record.
    f.photo.clear();
    f.photoBitmapData.reset();
    // Looked up in the local friend list and not taken from the reply, so it has to follow the new
    // UID.
    f.isFriend = FriendData::instance().hasFriend(f.UID);
    PopUpManager::secondWinShowFriend(m_found,
                                      {[] { FriendAddController::instance().applyFound(); },
                                       [] { FriendAddController::instance().showFoundInfo(); }, [] {}},
                                      "find");
}

void FriendAddController::applyFound() {
    // The own id is refused only here: players can look themselves up and see the card, but not
    // invite themselves. The input keeps its text after the refusal and is emptied after an
    // invitation.
    if (m_found->UID == PlayerData::UID) {
        MessageBox_CP::instance().show(Message::instance().ADD_SELF_ERROR);
        return;
    }
    FriendData::instance().inviteFriend(m_found->UID);
    setInputText("");
}

void FriendAddController::showFoundInfo() {
    if (m_found->pet) PopUpManager::goToPetDetail(m_found->pet, "", 4);
}

// "/gem 5/x" loses its leading slash, is cut at the next one to "gem 5" and gives "gem" and "5".
// Two blanks in a row give an empty word between them, so later words move up one place.
std::vector<std::string> FriendAddController::commandWords(const std::string& text) {
    std::string body = text.substr(text.empty() || text[0] != '/' ? 0 : 1);
    if (auto end = body.find('/'); end != std::string::npos) body.resize(end);
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at; (at = body.find(' ', from)) != std::string::npos; from = at + 1)
        words.push_back(body.substr(from, at - from));
    // The rest after the last blank, or the whole body when it has none. It is added even when
    // empty, so the result has at least one word and debugCommand may read words[0] untested.
    words.push_back(body.substr(from));
    return words;
}

// The grants go to the login server, and the record takes the figures of the reply, not the number
// typed. An unknown command does nothing, nor does "server" with fewer than two words after it.
void FriendAddController::debugCommand(const std::string& text) {
    const auto words = commandWords(text);
    const std::string& command = words[0];
    const std::string uid = PlayerData::UID;
    auto& server = ServerInterfaceManager::instance();
    if (command == "pet") {
        // A missing count means 1, but an unreadable one means 0: "/pet 7" sends 1, "/pet 7 3"
        // sends 3 and "/pet 7 x" sends 0.
        const int count = words.size() > 2 ? numberWord(words, 2) : 1;
        server.callLoginServer("addPet", {uid, numberWord(words, 1), count},
                               [](const WireValue& reply) { PlayerController::addGeneratePetForOwn(reply[0]); });
    } else if (command == "exp") {
        server.callLoginServer("addPlayerExp", {uid, numberWord(words, 1)}, [](const WireValue& reply) {
            auto& pd = PlayerData::instance();
            pd.level = RowReader::int32(reply[0]);
            pd.setExpCurrent(RowReader::int32(reply[1]));
            // Only the last entry of the list counts as the requirement; an empty list keeps the
            // old one.
            if (const auto& need = reply[2].items(); !need.empty()) pd.expRequire = RowReader::int32(need.back());
            if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updateExperienceBar();
        });
    } else if (command == "money") {
        server.callLoginServer("addPlayerMoney", {uid, numberWord(words, 1)}, [](const WireValue& reply) {
            PlayerData::instance().setGold(RowReader::int32(reply[0]));
            redrawHeader();
        });
    } else if (command == "gem") {
        server.callLoginServer("addPlayerDiamond", {uid, numberWord(words, 1)}, [](const WireValue& reply) {
            PlayerData::instance().diamond = RowReader::int32(reply[0]);
            redrawHeader();
        });
    } else if (command == "map") {
        server.callLoginServer("addPlayerMap", {uid, numberWord(words, 1)}, [](const WireValue& reply) {
            MapController::instance().passMap(RowReader::int32(reply[0]));
        });
    } else if (command == "info") {
        MessageBox_CP::instance().show(addresses("Server:"));
    } else if (command == "server" && words.size() >= 3) {
        if (words.size() >= 4)
            InitManager::instance().setServerUrl(words[1], words[2], words[3]);
        else
            InitManager::instance().setServerUrl(words[1], words[2]);
        MessageBox_CP::instance().show(addresses("Server changed to:"));
    }
}

// ---- the invitation through the social network ----

void FriendAddController::facebookInvite() {
    // Both the start of the chain and its return point: the binding steps call this again when
    // done, and with a token present it then opens the dialog.
    auto& fb = rt::Facebook::instance();
    if (!fb.isSupported()) {
        rt::logInfo(kTag, "the social network is not available on this device: no invitation is sent");
        return;
    }
    if (!fb.accessToken().empty()) {
        openDialog();
        return;
    }
    // false lets the login use a session that is already open.
    LoginOption_CP::instance().show({[] { FriendAddController::instance().facebookStep(false); }}, true);
}

void FriendAddController::openDialog() {
    const nlohmann::json params = {
        {"title", INVITE_TITLE}, {"message", INVITE_MESSAGE}, {"to", ""}, {"data", INVITE_DATA}};
    rt::Facebook::instance().dialog(
        "apprequests", params,
        [](const nlohmann::json& result) {
            if (FriendAddController::exists()) FriendAddController::instance().onDialog(result);
        },
        true);
}

// "request=9&to[0]=12&to[1]=34" gives "12,34,". The key is not compared as a whole, so the indexed
// forms match, and a piece with nothing after its "=" is left out.
std::string FriendAddController::recipients(const std::string& params) {
    std::string out;
    std::size_t from = 0;
    // The last piece sets end to the size and from to one past it, which ends the loop. With from
    // equal to the size, as after a closing "&", the piece is empty and adds nothing.
    while (from <= params.size()) {
        std::size_t end = params.find('&', from);
        if (end == std::string::npos) end = params.size();
        const std::string piece = params.substr(from, end - from);
        const auto eq = piece.find('=');
        if (piece.find("to") != std::string::npos && eq != std::string::npos && eq + 1 < piece.size())
            out += piece.substr(eq + 1) + ",";
        from = end + 1;
    }
    return out;
}

void FriendAddController::onDialog(const nlohmann::json& result) {
    // An answer without a "params" text ends here: no call is sent and the gems stay as they were.
    if (!result.is_object() || !result.contains("params") || !result["params"].is_string()) return;
    const std::string to = recipients(result["params"].get<std::string>());
    ServerInterfaceManager::instance().callDataServer("faceBookInviteFriend", {PlayerData::instance().IDFaceBook, to},
                                                      [](const WireValue& reply) {
                                                          if (reply.size() < 1) return;
                                                          // The reply holds the new total, not the gems
                                                          // gained, so it replaces the old figure.
                                                          PlayerData::instance().diamond = RowReader::int32(reply[0]);
                                                          redrawHeader();
                                                      });
}

void FriendAddController::facebookStep(bool startAgain) {
    auto& fb = rt::Facebook::instance();
    // Closing the open session makes the next test fail, so a new login follows; without
    // startAgain an open session goes straight to the profile request.
    if (startAgain && fb.isSessionOpen()) fb.closeSessionAndClearTokenInformation();
    if (fb.isSessionOpen()) {
        askMe();
        return;
    }
    fb.openSessionWithPermissions({"email"}, [](const rt::FacebookSessionAnswer& answer) {
        if (!answer.success) {
            // The token is cleared too, so the next tap on the invitation begins with the login
            // question again.
            rt::Facebook::instance().closeSessionAndClearTokenInformation();
            return;
        }
        // Stays up across the profile request and the server call; the server's reply handlers and
        // onBindError take it down.
        Connecting_CP::showConnecting();
        if (FriendAddController::exists()) FriendAddController::instance().askMe();
    });
}

void FriendAddController::askMe() {
    rt::Facebook::instance().requestWithGraphPath("me", nlohmann::json::object(), "GET", [](const nlohmann::json& me) {
        if (FriendAddController::exists()) FriendAddController::instance().onMe(me);
    });
}

void FriendAddController::onMe(const nlohmann::json& me) {
    // Gives an empty text when the answer is no object, lacks the key or holds another type there,
    // so an error answer shows up below as an empty id.
    auto text = [&me](const char* key) {
        return me.is_object() && me.contains(key) && me[key].is_string() ? me[key].get<std::string>() : std::string();
    };
    m_fbId = text("id");
    m_fbName = text("name");
    // The id is what the server call identifies the profile by, so without one the session is
    // closed and the login begins anew. An empty email does not stop the chain and is sent as it
    // is.
    if (m_fbId.empty()) {
        facebookStep(true);
        return;
    }
    const std::string email = text("email");
    auto& pd = PlayerData::instance();
    auto& server = ServerInterfaceManager::instance();
    // An account already bound is only checked against this profile; one not yet bound is logged
    // in with it and receives a new account id and key.
    if (pd.isbindAccount) {
        server.callDataServer(
            "checkFaceIDLogin", {PlayerData::UID, PlayerData::DeviceUID(), m_fbId, email},
            [](const WireValue& reply) {
                Connecting_CP::hideConnecting();
                // The reply may be the bare truth value or an array with it in front.
                const bool same = RowReader::truth(reply.isArray() ? reply[0] : reply);
                if (!same || !FriendAddController::exists()) return;
                auto& self = FriendAddController::instance();
                auto& p = PlayerData::instance();
                // The record takes the profile only now that the server has agreed; until then it
                // waits in m_fbName and m_fbId.
                p.loginName = self.m_fbName;
                p.IDFaceBook = self.m_fbId;
                self.showName(self.m_fbName);
                self.facebookInvite();
            },
            [](const ServerInterfaceManager::ErrorRecord& error) {
                // false keeps the login data, since the account was bound before and only this
                // check failed.
                if (FriendAddController::exists()) FriendAddController::instance().onBindError(error.msg, false);
            });
        return;
    }
    server.callDataServer(
        "faceIDLoginInGame", {PlayerData::DeviceUID(), m_fbId, email},
        [](const WireValue& reply) {
            Connecting_CP::hideConnecting();
            auto& p = PlayerData::instance();
            if (FriendAddController::exists() && reply.size() > 0 && RowReader::truth(reply[0])) {
                auto& self = FriendAddController::instance();
                // With isbindAccount set, a later pass through onMe takes the checking branch
                // above.
                p.isbindAccount = p.isRealAccount = p.hasBindGift = true;
                p.loginName = self.m_fbName;
                p.IDFaceBook = self.m_fbId;
                // The id and key must be in place before saveIDAndPass runs below.
                PlayerData::accountID = reply[0].toText();
                PlayerData::securitykey = reply[1].toText();
                self.showName(self.m_fbName);
            }
            PlayerController::saveIDAndPass();
            // The invitation goes on from the message's OK, so the dialog does not open over the
            // message.
            MessageBox_CP::instance().show(Message::instance().BIND_ACCOUNT_FIN, [] {
                if (FriendAddController::exists()) FriendAddController::instance().facebookInvite();
            });
        },
        [](const ServerInterfaceManager::ErrorRecord& error) {
            if (FriendAddController::exists()) FriendAddController::instance().onBindError(error.msg, true);
        });
}

// clearAccount is true only from the login of an account not yet bound; it empties the login name
// and password and resets idSaved before the question appears.
void FriendAddController::onBindError(const std::string& message, bool clearAccount) {
    Connecting_CP::hideConnecting();
    if (clearAccount) {
        auto& p = PlayerData::instance();
        p.loginName.clear();
        p.password.clear();
        p.idSaved = false;
    }
    // The first action leads back to the title; the other stays in the game and drops the Facebook
    // session, so a later try starts from a new login.
    Confirm_CP::instance().show(
        message, [] { PopUpManager::othersToTitle(); },
        [] { rt::Facebook::instance().closeSessionAndClearTokenInformation(); }, std::nullopt,
        LanguageManager::instance().getTextByID("UI_DATA_20"));
}

}  // namespace velmora
