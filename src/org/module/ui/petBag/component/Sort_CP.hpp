#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class BagCell;

// The one sort button of the pet screens. An owner hands it its tiles with initial(); it splits
// them into the delete tile, the covered tiles, the team members, the reserves and the rest,
// orders the team members and the reserves by the current order (level, element, attack, HP,
// heal; ties by kind id, lowest first) and hands the owner one list in that group order. Each tap
// moves to the next order and hands the list again. The order survives every pet screen until the
// button is dropped (the language switch).
class Sort_CP : public PopUpBase {
    struct Key {};

public:
    using Cells = std::vector<std::shared_ptr<BagCell>>;
    using Callback = std::function<void(const Cells&)>;
    static constexpr int ORDER_COUNT = 5;

    explicit Sort_CP(Key);
    static std::shared_ptr<Sort_CP> make() { return std::make_shared<Sort_CP>(Key{}); }
    static Sort_CP& instance() { return DialogSlot<Sort_CP>::get(); }
    static bool exists() { return DialogSlot<Sort_CP>::made(); }
    // Drops the button (taking it off its screen); the next instance() starts in level order.
    static void destroy() { DialogSlot<Sort_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> Sort_DB;
    std::shared_ptr<rt::TextField> Txt_sort_EB;
    const ViewFieldTable& fieldTable() const override;

    // Takes a new list: groups it, keeps host and callback, shows the order's name, stands at
    // (x, y) on the host and sorts, which calls the callback before returning.
    void initial(const std::shared_ptr<rt::DisplayObjectContainer>& host, const Cells& cells, Callback callback,
                 double x = 440, double y = 178);
    // What a tap on the button does: back onto the host when taken off, next order, sort.
    void nextOrder();
    int orderIndex() const { return m_order; }
    const std::string& orderName(int index) const { return m_names.at(static_cast<std::size_t>(index)); }
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>&) override {}

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void sort();
    void showName();

    int m_order = 0;
    std::array<std::string, ORDER_COUNT> m_names;
    std::weak_ptr<rt::DisplayObjectContainer> m_host;
    Callback m_callback;
    std::shared_ptr<BagCell> m_delete;
    Cells m_covered, m_team, m_reserves, m_rest;
};

}  // namespace velmora
