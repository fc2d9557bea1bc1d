#pragma once
#include <memory>

#include "game/data/PictureNewsData.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "org/module/ui/common/component/PictureNewsWindow.hpp"

namespace velmora {

class PictureNewsRow;

// The summon news over the summon screen: one row per item of the server's news (a pet's large
// picture or the item's own image above its outlined text). A tap on a row's picture or text
// opens its address, else its pet's gallery page over the window; only the close button and
// the back key close the window, which is then dropped so that the next opening reads the news
// list again.
class Summon_News_POP : public PictureNewsWindow {
    struct Key {};

public:
    explicit Summon_News_POP(Key);
    ~Summon_News_POP() override;
    static std::shared_ptr<Summon_News_POP> make() { return std::make_shared<Summon_News_POP>(Key{}); }
    static Summon_News_POP& instance() { return DialogSlot<Summon_News_POP>::get(); }
    static bool exists() { return DialogSlot<Summon_News_POP>::made(); }

    // Opens the window; with no news a message unless `autoOpen` (then nothing).
    void show(bool autoOpen = false);
    void hide(rt::Event* event = nullptr) override;

private:
    void measure();
    void draw() override;
    void reloadFunc();
    void onRowTap(const PictureNewsRow& row);

    PictureNewsData::List m_items;
};

}  // namespace velmora
