#pragma once
#include <memory>
#include <vector>

#include "game/data/PictureNewsData.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class PictureNewsRow;

// The summon news over the summon screen: one row per item of the server's news (a pet's large
// picture or the item's own image above its outlined text). A tap on a row's picture or text
// opens its address, else its pet's gallery page over the window; only the close button and
// the back key close the window, which is then dropped so that the next opening reads the news
// list again.
class Summon_News_POP : public PopUpBase {
    struct Key {};

public:
    explicit Summon_News_POP(Key);
    ~Summon_News_POP() override;
    static std::shared_ptr<Summon_News_POP> make() { return std::make_shared<Summon_News_POP>(Key{}); }
    static Summon_News_POP& instance() { return DialogSlot<Summon_News_POP>::get(); }
    static bool exists() { return DialogSlot<Summon_News_POP>::made(); }

    // Opens the window; with no news a message unless `autoOpen` (then nothing).
    void show(bool autoOpen = false);
    void hide(rt::Event* event = nullptr);
    bool shown() const { return parent() != nullptr; }

    std::size_t rowCount() const { return m_rows.size(); }
    std::shared_ptr<rt::DisplayObject> rowAt(std::size_t i) const;
    bool rowHasBackground(std::size_t i) const;
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }

    std::shared_ptr<rt::MovieClip> close_DB, scrollBar_DB;
    std::shared_ptr<rt::TextField> Txt_name_EB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void measure();
    void draw();
    void reloadFunc();
    void onRowTap(const PictureNewsRow& row);

    rt::Point m_place;
    double m_width = 0, m_fullHeight = 0, m_listHeight = 0, m_widest = 0;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    PictureNewsData::List m_items;
    std::vector<std::shared_ptr<PictureNewsRow>> m_rows;
};

}  // namespace velmora
