/*
 * Fills the summon screen's buttons with face pictures chosen by language and takes those pictures
 * out again. init and removeImg work as a pair around m_imgAdded: init acts only while the flag is
 * clear, and removeImg clears it. They agree on the child name "face" and the type BitmapReuse, by
 * which removeImg tells the faces from a button's other children. On a stage event the base class
 * goes first, then the screen hands itself to SummonController.
 */
#include "org/module/ui/summon/pop/Summon_POP.hpp"

#include <string>

#include "game/controller/SummonController.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Summon_POP::Summon_POP() : PopUpBase(PopUpType::Summon_POP) {}

const ViewFieldTable& Summon_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("magic_DB", &Summon_POP::magic_DB)
                                            .field("friend_DB", &Summon_POP::friend_DB)
                                            .field("daily_DB", &Summon_POP::daily_DB)
                                            .field("double_daily_DB", &Summon_POP::double_daily_DB)
                                            .field("news_DB", &Summon_POP::news_DB)
                                            .field("sevenStar_DB", &Summon_POP::sevenStar_DB);
    return table;
}

void Summon_POP::updata(const std::shared_ptr<IVO>& payload) { (void)payload; }

void Summon_POP::init() {
    // A second run without removeImg in between would stack another face into each button.
    if (m_imgAdded) return;
    m_imgAdded = true;
    const bool jp = GlobalManager::language == Constants::Language_JP;
    const std::pair<std::shared_ptr<rt::MovieClip>*, const char*> faces[] = {
        {&magic_DB, "summon_Gem_Conjure"},
        {&friend_DB, "Summon_btn_Friend"},
        {&daily_DB, "Summon_btn_Daily"},
        {&double_daily_DB, "Summon_btn_Daily_2X"}};
    for (const auto& [button, name] : faces) {
        // A button that is still null is passed over, so the others get their faces all the same.
        if (!*button) continue;
        // Beneath the button's own parts (its press frame and label), which stand over the face.
        auto face = std::make_shared<BitmapReuse>(std::string(name) + (jp ? "_JP" : ""));
        // removeImg looks for this name; a picture named otherwise would stay in the button.
        face->setName("face");
        (*button)->addChildAt(face, 0);
    }
}

void Summon_POP::removeImg() {
    for (const auto* button : {&magic_DB, &friend_DB, &daily_DB, &double_daily_DB}) {
        if (!*button) continue;
        const auto children = (*button)->children();  // a snapshot: the list changes below
        for (const auto& child : children) {
            auto picture = std::dynamic_pointer_cast<BitmapReuse>(child);
            if (!picture || picture->name() != "face") continue;
            // The snapshot still holds the child here, so the raw pointer given to removeChild
            // stays valid after destroy.
            picture->destroy();
            (*button)->removeChild(child.get());
        }
    }
    m_imgAdded = false;
}

void Summon_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    SummonController::instance().initialize(std::static_pointer_cast<Summon_POP>(shared_from_this()));
}

}  // namespace velmora
