#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class Blitting;
class BitmapReuse;
class ColorNumber_CP;

// One tile of the friend-count reward panel: the reward pet's head (the stand-by picture for a
// choice of pets), the friend-count marker with the number of friends needed, and the claim
// button. checkBtn() draws the button from the player record: claimed (label "EVENT_1023_07",
// off), due (on, with a looping glow) or not yet due (off); an off button is dimmed and takes no
// taps. A tap on the button calls the claim action with the tile's pet id or list, its friend
// count and its choose flag; a tap on the head of a single pet opens that kind's detail.
class RewardRender : public PopUpBase {
public:
    using ClaimAction = std::function<void(const nlohmann::json& petId, int friendNum, bool choose)>;

    RewardRender(nlohmann::json petId, int friendNum, ClaimAction claim);

    std::shared_ptr<rt::Sprite> container;
    std::shared_ptr<rt::MovieClip> getRewardBtn;
    const ViewFieldTable& fieldTable() const override;

    void checkBtn();
    bool choose() const { return m_choose; }
    // Choose mode relabels the button with the fixed text of a choice among pets.
    void setChoose(bool v);
    void destroy();

    int friendNum() const { return m_friendNum; }
    const nlohmann::json& petId() const { return m_petId; }
    // The single pet kind id (a number, a digit text or a list of one of them), or 0 for a
    // choice of pets.
    static int singleId(const nlohmann::json& petId);
    int singlePet() const { return singleId(m_petId); }
    bool buttonOn() const { return m_on; }
    bool glowing() const { return m_glow != nullptr; }
    const std::shared_ptr<BitmapReuse>& headPicture() const { return m_head; }
    const std::shared_ptr<ColorNumber_CP>& number() const { return m_number; }
    std::string label() const;

private:
    void setButton(bool on);
    void setLabel(const std::string& text);

    nlohmann::json m_petId;
    int m_friendNum = 0;
    ClaimAction m_claim;
    bool m_choose = false;
    bool m_on = false;
    std::shared_ptr<BitmapReuse> m_head, m_marker;
    std::shared_ptr<ColorNumber_CP> m_number;
    std::shared_ptr<Blitting> m_glow;
};

}  // namespace velmora
