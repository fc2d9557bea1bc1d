#pragma once
#include <memory>
#include <vector>

#include "game/data/PictureNewsData.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class PetGuide_News_Bg;

// The pet guide over the current screen: the server's team-guide items, each a picture with an
// outlined text on its background colour, in a scrolling list. The guide is asked for once, when
// the window is made (the first tap on the pet menu's guide button); a show asked for before it
// arrives opens the window as soon as it does. Dropped by the game teardown.
class PetGuide_POP : public PopUpBase {
    struct Key {};

public:
    // The scroll window of the list.
    static constexpr double RECT_WIDTH = 480;
    static constexpr double RECT_HEIGHT = 660;

    explicit PetGuide_POP(Key);
    ~PetGuide_POP() override;
    static std::shared_ptr<PetGuide_POP> make() { return std::make_shared<PetGuide_POP>(Key{}); }
    static PetGuide_POP& instance() { return DialogSlot<PetGuide_POP>::get(); }
    static bool exists() { return DialogSlot<PetGuide_POP>::made(); }
    // Takes the rows out and forgets the window; the next instance() asks for the guide again.
    static void destory();
    static void destroy() { destory(); }

    // The guide's answer: one row per item, stacked 20 px apart; opens the window when asked before.
    void initGuide();
    // A row's picture arrived: the rows are stacked and measured again.
    void reloadFunc();
    void draw();
    void show(bool ignored = false);
    void hide();

    bool shown() const { return parent() != nullptr; }
    bool showAsked() const { return m_showAsked; }
    std::size_t rowCount() const { return m_rows.size(); }
    const std::shared_ptr<PetGuide_News_Bg>& rowAt(std::size_t i) const { return m_rows.at(i); }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }
    double listHeight() const { return m_listHeight; }

    std::shared_ptr<rt::MovieClip> close_DB, scrollBar_DB;
    std::shared_ptr<rt::TextField> Txt_name_EB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void init() override;

private:
    void measure();
    void clearRows();

    rt::Point m_place;
    double m_width = 0, m_fullHeight = 0, m_listHeight = 0;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<PetGuide_News_Bg>> m_rows;
    bool m_showAsked = false;
};

}  // namespace velmora
