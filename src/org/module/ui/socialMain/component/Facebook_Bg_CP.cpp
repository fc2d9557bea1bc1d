/*
 * Keeps the stored photo setting, the two buttons and the player cards in step. When the row
 * reaches the stage it reads the setting from PlayerData and wires both buttons to one handler,
 * which inverts the stored value and then asks the cards in friendList to redraw. An empty
 * friendList still lets a tap change the setting and the buttons.
 */
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"

#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/library/Library.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

Facebook_Bg_CP::Facebook_Bg_CP(Key) {
    setName("Facebook_Bg_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("Facebook_Bg_CP_view")))
            bindView(clip);
    setMouseEnabled(true);  // a tap beside its buttons flips the photos too
}

const ViewFieldTable& Facebook_Bg_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("facebook_on_DB", &Facebook_Bg_CP::facebook_on_DB)
                                            .field("facebook_off_DB", &Facebook_Bg_CP::facebook_off_DB);
    return table;
}

void Facebook_Bg_CP::showButtons(bool on) {
    if (facebook_on_DB) facebook_on_DB->setVisible(on);
    if (facebook_off_DB) facebook_off_DB->setVisible(!on);
}

void Facebook_Bg_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    showButtons(PlayerData::instance().isShowFBImg());
    ButtonUtil::createButton(facebook_on_DB, [] { Facebook_Bg_CP::instance().clickFacebook(); });
    ButtonUtil::createButton(facebook_off_DB, [] { Facebook_Bg_CP::instance().clickFacebook(); });
}

void Facebook_Bg_CP::clickFacebook() {
    auto& pd = PlayerData::instance();
    const bool on = pd.isShowFBImg();
    showButtons(!on);
    // Stored before the loop, because refHeadImg reads the setting back from PlayerData to choose
    // between photo and pet head.
    pd.setIsShowFBImg(!on);
    // The loop walks a copy, so a change to friendList during a redraw cannot invalidate it; the
    // cast passes over items that are not cards, such as this row.
    for (const auto& item : std::vector<std::shared_ptr<rt::DisplayObject>>(friendList))
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(item)) card->refHeadImg();
}

}  // namespace velmora
