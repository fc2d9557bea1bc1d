/*
 * Builds the tall pet grid holder from its own library symbol, with a table for its two clips.
 */
#include "org/module/ui/petList/component/PetList_CP.hpp"

#include "rt/library/Library.hpp"

namespace velmora {

PetList_CP::PetList_CP() {
    setName("PetList_CP");
    // A missing library or an unsuitable symbol is passed over quietly, so callers can meet null
    // clips.
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("PetList_CP_view")))
            bindView(clip);
}

const ViewFieldTable& PetList_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("list_DB", &PetList_CP::list_DB)
                                            .field("scrollBar_DB", &PetList_CP::scrollBar_DB);
    return table;
}

}  // namespace velmora
