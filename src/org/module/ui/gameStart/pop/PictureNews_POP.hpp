#pragma once
#include <memory>
#include <vector>

#include "game/data/PictureNewsData.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "org/module/ui/common/component/PictureNewsWindow.hpp"

namespace velmora {

// The picture news after login: one row per item of the start-up news, each a picture with an
// optional text. A tap on a row follows its item (web address first, else its kind) and closes the
// window; closing continues the start-up chain (the daily summon offer when a free draw is due and
// the tutorial is off, otherwise the calendar's notice update) unless the continue flag is off.
class PictureNews_POP : public PictureNewsWindow {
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
    void hide(rt::Event* event = nullptr) override;
    // Follows an item: its address in the browser, else its kind's screen.
    static void followItem(const PictureNewsVO& item);

    // A row's outlined text (null without one) and its item.
    rt::DisplayObject* rowText(std::size_t i) const;
    std::shared_ptr<PictureNewsVO> rowItem(std::size_t i) const;
    bool goOn() const { return m_goOn; }

private:
    void buildRows();
    void clearRows();
    bool rowsStale() const;
    void reloadFunc();
    void measure();
    void draw() override;
    void jumpPage();
    void onRowTap(const std::shared_ptr<PictureNewsVO>& item, bool follow);

    PictureNewsData::List* m_items = nullptr;
    std::vector<std::shared_ptr<PictureNewsVO>> m_builtFrom;
    bool m_goOn = true;
    bool m_tapHandled = false;
};

}  // namespace velmora
