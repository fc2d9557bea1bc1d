/*
 * Builds the short pet grid holder from its library symbol and names the two clips it exposes.
 */
#include "org/module/ui/petList/component/PetListSmall_CP.hpp"

#include "rt/library/Library.hpp"

namespace velmora {

PetListSmall_CP::PetListSmall_CP() {
    setName("PetListSmall_CP");
    // With no current library, or a symbol that is not a container, nothing is bound and both
    // clips stay null.
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("PetListSmall_CP_view")))
            bindView(clip);
}

const ViewFieldTable& PetListSmall_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("list_DB", &PetListSmall_CP::list_DB)
                                            .field("scrollBar_DB", &PetListSmall_CP::scrollBar_DB);
    return table;
}

}  // namespace velmora
