/*
 * Fills a small notice panel inside another screen, using the entry builder of NoticeBox_CP and a
 * list control with a 320 by 260 window. Each call with notices rebuilds the entries, while the
 * container itself is kept.
 */
#include "org/module/ui/common/component/NoticeBoxLite_CP.hpp"

#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/utils/ListUtil.hpp"

namespace velmora {

NoticeBoxLite_CP::NoticeBoxLite_CP() {
    bindView(DialogParts::layout("NoticeBoxLite_CP_view"));
    setName("NoticeBoxLite_CP");  // scripts and the display tree name it so
    container = DialogParts::clipChild(*this, "container");
    if (!container) {
        container = std::make_shared<rt::MovieClip>();
        addChild(container);
    }
}

void NoticeBoxLite_CP::show(const std::shared_ptr<PopUpBase>& owner, const NoticeData::List* list, double x, double y) {
    if (!owner || !list) return;
    if (list->empty()) {
        if (auto* p = parent()) p->removeChild(this);
        // Frees the entries' pictures as well; the empty container stays ready for a later show.
        NoticeBox_CP::clearEntries(*container);
        m_owner.reset();
        m_list.clear();
        return;
    }
    m_owner = owner;
    m_list = *list;
    setX(x);
    setY(y);
    // A panel that already has a parent keeps its place in the display list and is only moved and
    // refilled.
    if (!parent()) owner->addChildAt(shared_from_this(), 0);
    std::vector<std::string> texts;
    for (const auto& n : *list)
        if (n) texts.push_back(n->content());
    const double height = NoticeBox_CP::buildEntries(*container, texts, 320);
    ListUtil::registeredListVerticalControl(container, std::make_shared<rt::Rect>(0, 0, 320, 260), height);
}

}  // namespace velmora
