#pragma once
#include <memory>
#include <vector>

#include "game/data/NoticeData.hpp"
#include "org/core/PopUpBase.hpp"

namespace velmora {

// A scrolling panel of notices at the bottom of its owner screen (the shop's and the summon
// screen's controllers each make one). An empty list takes it away.
class NoticeBoxLite_CP : public PopUpBase {
public:
    NoticeBoxLite_CP();

    // Draws the notices at (x, y) as the owner's lowest child; an empty list takes the panel away
    // and a null owner or list does nothing.
    void show(const std::shared_ptr<PopUpBase>& owner, const NoticeData::List* list, double x = 0, double y = 0);

    // The list clip of the layout.
    std::shared_ptr<rt::MovieClip> container;

private:
    std::weak_ptr<PopUpBase> m_owner;
    NoticeData::List m_list;
};

}  // namespace velmora
