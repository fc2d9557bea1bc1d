/*
 * Binds the title bar to its layout and, on each arrival on the stage, shrinks a title that is too
 * wide for its field.
 */
#include "org/module/ui/common/component/BackBar_CP.hpp"

#include <algorithm>

#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

const ViewFieldTable& BackBar_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("back_DB", &BackBar_CP::back_DB)
                                            .field("Txt_name_EB", &BackBar_CP::Txt_name_EB);
    return table;
}

BackBar_CP::BackBar_CP() {
    bindView(DialogParts::layout("BackBar_CP_view"));
    setName("BackBar_CP");  // scripts and the display tree name it so
    if (!back_DB) back_DB = std::make_shared<rt::MovieClip>();
    // fitTitle dereferences this pointer without a check, so one left empty by the binding is
    // replaced here.
    if (!Txt_name_EB) Txt_name_EB = std::make_shared<rt::TextField>();
}

void BackBar_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    fitTitle();
}

void BackBar_CP::fitTitle() {
    rt::TextField& title = *Txt_name_EB;
    // The size floor keeps a title that can never fit from shrinking without end.
    while (title.width() < title.textWidth()) {
        rt::TextFormat format = title.defaultTextFormat();
        const double size = format.size.value_or(12);
        if (size <= MIN_TITLE_SIZE) break;
        // From size 12 the steps are 10, then 9 instead of 8; the next pass stops at the floor,
        // with the field 4 px lower in all.
        format.size = std::max(MIN_TITLE_SIZE, size - 2);
        title.setDefaultTextFormat(format);
        title.setTextFormat(format);
        title.setText(title.text());
        title.setY(title.y() + 2);
    }
}

}  // namespace velmora
