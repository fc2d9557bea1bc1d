#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BitmapReuse;
class Blitting;
class PetManagement_POP;
class StrokeText_CP;

// The pet menu's controller: labels and wires the menu's seven buttons, writes the bag count on
// the bag button, shows the team strip and, below it, either the reward box (the pet offered for
// linking the account with Facebook: a guest links, a linked account with its gift unclaimed
// claims it) or the team walking across the show stage. Dropped by the game teardown, the
// tutorial skip and the tutorial's last team update.
class PetManagementController : public Singleton<PetManagementController> {
public:
    // The pet kind given for linking the account.
    static constexpr int REWARD_PET_ID = 44;

    explicit PetManagementController(Token);
    ~PetManagementController();

    // At every arrival of the menu on the stage.
    void init(const std::shared_ptr<PetManagement_POP>& screen);

    // The bag count on the bag button: owned pets "/" bag size, green while a place is free,
    // red when the bag is full or over.
    void showBagMount();
    void updateRewardPet();
    void showRewardPet();
    void hideRewardPet();
    void showGiftDetail();
    // The guest's link button or the linked account's claim button.
    void guestBind();
    void bind_DBClickHandler();
    // Sends the claim once: further presses send nothing until its reply or refusal, or until the
    // menu opens again.
    void getReward_DBClickHandler();
    bool claimSending() const { return m_claimSending; }
    // Takes the reward pet's glow away (the menu left the stage).
    void stopEffect();

    // Linking: the step run once the login choice has a Facebook session (clear: close an open
    // session first), then the profile's answer and the server's answers.
    void startBind(bool clear = false);
    void onProfile(const nlohmann::json& profile);
    void onBindReply(const WireValue& reply, const std::string& name);
    void onBindError(const std::string& message);
    void onBindGift(const WireValue& reply);

    // 0 until the menu is set up, then 1 (a login with an already linked account sets it back).
    int work() const { return m_work; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }
    const std::shared_ptr<StrokeText_CP>& bagMount() const { return m_bagMount; }
    const std::vector<std::shared_ptr<StrokeText_CP>>& stkArray() const { return m_stkArray; }
    const std::shared_ptr<BitmapReuse>& rewardHead() const { return m_head; }
    const std::shared_ptr<Blitting>& rewardGlow() const { return m_glow; }

private:
    void watchScreen(PetManagement_POP& screen);
    void requestProfile();
    // The claim is out (held) or not; while held its button takes no taps.
    void holdClaim(bool held);

    std::weak_ptr<PetManagement_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::vector<std::shared_ptr<StrokeText_CP>> m_stkArray;
    std::shared_ptr<StrokeText_CP> m_bagMount;
    std::shared_ptr<BitmapReuse> m_head;
    std::shared_ptr<Blitting> m_glow;
    int m_work = 0;
    rt::ListenerId m_removedId = 0;
    // A profile without an id asks once more with a fresh session; a second one ends the attempt.
    bool m_profileRetried = false;
    bool m_claimSending = false;
};

}  // namespace velmora
