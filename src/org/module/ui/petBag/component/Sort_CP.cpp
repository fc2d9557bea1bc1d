/*
 * Keeps the tiles an owner hands over in separate groups between taps, so a tap can reorder them
 * without a new list. Both ways in, initial() for a new list and nextOrder() for a tap, set up the
 * shown name first and end in sort(), which joins the groups and calls the owner back. The order
 * index is shared by the name shown and the key compared, and initial() leaves it as it stands.
 */
#include "org/module/ui/petBag/component/Sort_CP.hpp"

#include <algorithm>
#include <climits>

#include "game/bag/BagCell.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

namespace {

// The value a tile is ordered by, made so that a higher key comes first; a tile whose pet is not
// owned (owners never give one) goes last.
long long sortKey(const BagCell& cell, int order) {
    const auto pet = SearchUtil::searchPetUID(cell.petUID);
    // The smallest long long lies below the keys of owned pets, and the comparison puts larger
    // keys first.
    if (!pet) return LLONG_MIN;
    switch (order) {
        case 0: return pet->lvCurrent;
        // Elements 1 and 3 give the keys -1 and -3; the larger, -1, comes first.
        case 1: return -static_cast<long long>(pet->element);  // lowest element id first
        case 2: return pet->atkCurrent;
        case 3: return pet->hpCurrent;
        default: return pet->healCurrent;
    }
}

// Falls back on the tile's own kind when its unique id finds no pet, so such tiles still have a
// tie-breaker.
int kindOf(const BagCell& cell) {
    const auto pet = SearchUtil::searchPetUID(cell.petUID);
    return pet ? pet->id : cell.petID();
}

}  // namespace

Sort_CP::Sort_CP(Key) {
    setName("Sort_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("Sort_CP_view")))
            bindView(clip);
    auto& lang = LanguageManager::instance();
    // The position in this list is the order index, so it must keep step with the cases of
    // sortKey().
    static constexpr const char* kIds[ORDER_COUNT] = {"UI_PET_SORT_01", "UI_PET_SORT_02", "UI_PET_SORT_03",
                                                      "UI_PET_SORT_04", "UI_PET_SORT_05"};
    for (int i = 0; i < ORDER_COUNT; ++i) m_names[static_cast<std::size_t>(i)] = lang.getValueById(kIds[i]);
    if (Sort_DB)
        if (auto caption = std::dynamic_pointer_cast<rt::TextField>(Sort_DB->getChildByName("_txt")))
            caption->setText(lang.getValueById("UI_PET_SORT"));
    if (Txt_sort_EB) Txt_sort_EB->setMouseEnabled(false);
}

const ViewFieldTable& Sort_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Sort_DB", &Sort_CP::Sort_DB)
                                            .field("Txt_sort_EB", &Sort_CP::Txt_sort_EB);
    return table;
}

void Sort_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    // The action captures nothing and finds the button through instance(), so it does not keep
    // this object alive.
    ButtonUtil::createButton(Sort_DB, [] { Sort_CP::instance().nextOrder(); });
}

void Sort_CP::initial(const std::shared_ptr<rt::DisplayObjectContainer>& host, const Cells& cells, Callback callback,
                      double x, double y) {
    m_delete.reset();
    m_covered.clear();
    m_team.clear();
    m_reserves.clear();
    m_rest.clear();
    for (const auto& cell : cells) {
        if (!cell) continue;
        // The first matching test wins: a covered tile goes to the covered group even if its pet
        // is in the team, and so is left unsorted.
        if (cell->isDel()) m_delete = cell;  // one is kept: the last
        else if (cell->isCovered()) m_covered.push_back(cell);
        else if (!cell->petUID.empty() && cell->inTeam) m_team.push_back(cell);
        else if (!cell->petUID.empty()) m_reserves.push_back(cell);
        else m_rest.push_back(cell);
    }
    m_host = host;
    m_callback = std::move(callback);
    showName();
    setX(x);
    setY(y);
    // Without a host the button stays where it is, but the list is still sorted and handed back.
    if (host && parent() != host.get()) host->addChild(self());
    sort();
}

void Sort_CP::nextOrder() {
    if (auto host = m_host.lock(); host && parent() != host.get()) host->addChild(self());
    // Wraps round: from 4 (heal) the next is (4 + 1) % 5 = 0, level again.
    m_order = (m_order + 1) % ORDER_COUNT;
    showName();
    sort();
}

void Sort_CP::showName() {
    if (Txt_sort_EB) Txt_sort_EB->setText(m_names[static_cast<std::size_t>(m_order)]);
}

void Sort_CP::sort() {
    // Works on a copy of the order. Tiles equal in both key and kind keep their previous relative
    // places, because the sort is stable.
    auto byOrder = [order = m_order](const std::shared_ptr<BagCell>& a, const std::shared_ptr<BagCell>& b) {
        const long long ka = sortKey(*a, order), kb = sortKey(*b, order);
        if (ka != kb) return ka > kb;
        return kindOf(*a) < kindOf(*b);
    };
    std::stable_sort(m_team.begin(), m_team.end(), byOrder);
    std::stable_sort(m_reserves.begin(), m_reserves.end(), byOrder);
    Cells list;
    list.reserve(m_covered.size() + m_team.size() + m_reserves.size() + m_rest.size() + 1);
    if (m_delete) list.push_back(m_delete);
    list.insert(list.end(), m_covered.begin(), m_covered.end());
    list.insert(list.end(), m_team.begin(), m_team.end());
    list.insert(list.end(), m_reserves.begin(), m_reserves.end());
    list.insert(list.end(), m_rest.begin(), m_rest.end());
    // The list is local to this call, so an owner must copy what it wants to keep.
    if (m_callback) m_callback(list);
}

}  // namespace velmora
