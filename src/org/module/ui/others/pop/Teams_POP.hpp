#pragma once
#include <memory>
#include <string>

#include "org/core/PopUpBase.hpp"

namespace velmora {

// The credits roll: a tall layout of credits ("Teams_POP_JP_view" in Japanese) that TeamsContainer
// scrolls up through a window the size of the stage. Neither it nor its children take taps.
class Teams_POP : public PopUpBase {
public:
    Teams_POP();

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void addStageEvent(rt::Event* event) override;

private:
    // The language whose layout is bound ("EN" as the screen manager binds it first).
    std::string m_boundLanguage = "EN";
};

}  // namespace velmora
