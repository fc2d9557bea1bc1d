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

// The picture news after login: one row per item of the start-up news, each a picture with an
// optional text. A tap on a row follows its item (web address first, else its kind) and closes the
// window; closing continues the start-up chain (the daily summon offer when a free draw is due and
// the tutorial is off, otherwise the calendar's notice update) unless the continue flag is off.
class PictureNews_POP : public PopUpBase {
    struct Key {};

public:
    explicit PictureNews_POP(Key);
    ~PictureNews_POP() override;
    static std::shared_ptr<PictureNews_POP> make() { return std::make_shared<PictureNews_POP>(Key{}); }
    static PictureNews_POP& instance() { return DialogSlot<PictureNews_POP>::get(); }
    static bool exists() { return DialogSlot<PictureNews_POP>::made(); }
    // Disposes of the rows and drops the window; the next instance() builds it from the list anew.
    static void destory() { DialogSlot<PictureNews_POP>::destroy(); }

    void show(bool goOn = true, bool ignored = false);
    void hide(rt::Event* event = nullptr);
    bool shown() const { return parent() != nullptr; }
    // Follows an item: its address in the browser, else its kind's screen.
    static void followItem(const PictureNewsVO& item);

    std::size_t rowCount() const { return m_rows.size(); }
    // The rows as shown: the row, its outlined text (null without one), its item, whether it has a background.
    std::shared_ptr<rt::DisplayObject> rowAt(std::size_t i) const;
    rt::DisplayObject* rowText(std::size_t i) const;
    std::shared_ptr<PictureNewsVO> rowItem(std::size_t i) const;
    bool rowHasBackground(std::size_t i) const;
    double listHeight() const { return m_listHeight; }
    bool goOn() const { return m_goOn; }

    std::shared_ptr<rt::MovieClip> close_DB, scrollBar_DB;
    std::shared_ptr<rt::TextField> Txt_name_EB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void buildRows();
    void clearRows();
    bool rowsStale() const;
    void reloadFunc();
    void measure();
    void draw();
    void jumpPage();
    void onRowTap(const std::shared_ptr<PictureNewsVO>& item, bool follow);

    rt::Point m_place;
    double m_width = 0, m_fullHeight = 0, m_listHeight = 0;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    PictureNewsData::List* m_items = nullptr;
    std::vector<std::shared_ptr<PictureNewsVO>> m_builtFrom;
    std::vector<std::shared_ptr<PictureNewsRow>> m_rows;
    bool m_goOn = true;
    bool m_tapHandled = false;
};

}  // namespace velmora
