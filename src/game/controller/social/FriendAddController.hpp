#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

class BackBar_CP;
class Friend_add_POP;

// The friend search's controller: the player's account name and id, the search by player id
// (digits only) that shows the found player on the friend card to invite, the invitation of
// friends through the social network (logging in and binding the account first when there is no
// session), and, with the remote configuration's debug mode on, the hidden "/" commands that
// grant pets, experience, coins, gems and map levels or show and change the server addresses.
class FriendAddController : public Singleton<FriendAddController> {
public:
    static constexpr int INPUT_LIMIT = 16;
    static constexpr const char* INVITE_TITLE = "Invitation";
    static constexpr const char* INVITE_MESSAGE = "I'd like to invite you to play the game Velmora. ";
    static constexpr const char* INVITE_DATA = "Velmora data";

    explicit FriendAddController(Token);
    ~FriendAddController();

    void inil(const std::shared_ptr<Friend_add_POP>& screen);

    // The search button: with the input's text.
    void search();
    void search(const std::string& text);
    // The friend card's apply and info actions for the found player.
    void applyFound();
    void showFoundInfo();
    // The reply of "friendQuery".
    void onFound(const WireValue& reply);
    // The invitation button.
    void facebookInvite();

    // The ids of the recipients in a request dialog's result parameters, each followed by ",".
    static std::string recipients(const std::string& params);
    // A debug command's words: the text between the leading "/" and the next "/", cut at every
    // single blank.
    static std::vector<std::string> commandWords(const std::string& text);

    const std::shared_ptr<FriendVO>& found() const { return m_found; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void debugCommand(const std::string& text);
    void openDialog();
    void onDialog(const nlohmann::json& result);
    void facebookStep(bool startAgain);
    void askMe();
    void onMe(const nlohmann::json& me);
    void onBindError(const std::string& message, bool clearAccount);
    void showName(const std::string& name);
    std::string inputText() const;
    void setInputText(const std::string& text);

    std::weak_ptr<Friend_add_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    std::shared_ptr<FriendVO> m_found = std::make_shared<FriendVO>();
    std::string m_fbName, m_fbId;
};

}  // namespace velmora
