#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BitmapReuse;
class PetDetail_POP;

// Fills the pet detail page and closes it. Owned mode shows a pet's current values, level and
// experience; gallery mode (a type containing "PetCollection") a kind's basic values. While the
// page is open the screen beneath is hidden; a tap anywhere on the page or the back key closes
// it, shows that screen again and brings back the bars the display code names (0 none, 1 the hub
// bar, 2 the header and the hub bar, 3 the hub bar with its assistant, 4 the header and the hub
// bar with its assistant). The pictures are made at each opening and released at closing.
class DetailController : public Singleton<DetailController> {
public:
    explicit DetailController(Token) {}
    ~DetailController();

    // Writes the labels, makes closing the back action and a tap on the page close it, hides the
    // screen beneath and fills the page from the payload.
    void inil(const std::shared_ptr<PetDetail_POP>& page);
    void showDetail();
    void close();

    bool isOpen() const { return m_pet != nullptr; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }
    // The pictures of the current opening (tests).
    const std::shared_ptr<BitmapReuse>& bigPicture() const { return m_big; }
    const std::shared_ptr<BitmapReuse>& headIcon() const { return m_head; }
    const std::shared_ptr<BitmapReuse>& expBar() const { return m_exp; }
    const std::shared_ptr<BitmapReuse>& elementIcon() const { return m_element; }
    const std::shared_ptr<BitmapReuse>& rarityBadge() const { return m_rare; }
    const std::vector<std::shared_ptr<BitmapReuse>>& stars() const { return m_stars; }

    // Where the large picture stands: centred across the page, its bottom edge at `bottom`.
    static constexpr double BIG_BOTTOM = 400, BIG_LATE_BOTTOM = 380, BIG_SCALE = 1.2;
    static constexpr double EXP_WIDTH = 256;

private:
    void placeBig(double bottom);
    void releasePictures();
    void showBars(int code);

    std::weak_ptr<PetDetail_POP> m_page;
    std::shared_ptr<PetVO> m_pet;
    bool m_gallery = false;
    int m_hs = 0;
    std::string m_beneath;
    rt::ListenerId m_tapId = 0;
    std::shared_ptr<BitmapReuse> m_big, m_head, m_exp, m_element, m_rare;
    std::vector<std::shared_ptr<BitmapReuse>> m_stars;
};

}  // namespace velmora
