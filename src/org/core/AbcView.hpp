#pragma once
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "org/core/ViewFieldTable.hpp"
#include "org/interfaces/IView.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// Base of every view bound to an editor-made layout (named after the class with "_view" added).
//
// Declaring the bound fields: a view class keeps each bound piece in a public std::shared_ptr
// member named exactly like the layout's child, and lists those members in one table per class,
// returned by an override of fieldTable() that starts from its base class's table:
//
//   class Rename_POP : public PopUpBase {
//   public:
//       std::shared_ptr<rt::TextField> Txt_Name_EB;                    // the layout's "Txt_Name_EB"
//       std::shared_ptr<rt::MovieClip> confirm_DB;                     // the layout's "confirm_DB"
//       std::shared_ptr<ButtonMovieClip> btn_ok_DB;                    // wrapped round "btn_ok_DB"
//       std::shared_ptr<Stage_PN> stage_PN = std::make_shared<Stage_PN>();  // a nested view
//       const ViewFieldTable& fieldTable() const override {
//           static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
//               .field("Txt_Name_EB", &Rename_POP::Txt_Name_EB)
//               .field("confirm_DB", &Rename_POP::confirm_DB)
//               .field("btn_ok_DB", &Rename_POP::btn_ok_DB)
//               .field("stage_PN", &Rename_POP::stage_PN);
//           return table;
//       }
//   };
//
// Suffix rules: "_EB" and "_DB" fields take the layout's child of the same name (a name that also
// contains "btn_" gets a ButtonMovieClip wrapped round it); "_POP", "_PN" and "_CP" fields hold a
// nested view (made with its owner, or default-constructed at binding when still empty) that is
// bound in turn to the child of that name and put on top of the owner at that child's position.
// A field whose child is missing, or of another type than the member, stays empty.
//
// Stage hooks: every arrival on the stage runs addStageEvent (the base runs init()), every removal
// runs removeStageEvent. Overrides call the base first.
class AbcView : public rt::MovieClip, public IView {
public:
    AbcView();
    ~AbcView() override;

    // The bound fields of this view's class (empty for the base).
    virtual const ViewFieldTable& fieldTable() const;

    void updata(const std::shared_ptr<IVO>& payload) override;
    // Drops the view's own children, takes the layout's children (bound ones into their fields),
    // copies the layout's transform, then binds the nested views. The layout ends up empty.
    void bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all = false) override;
    void replaceByInstance(rt::DisplayObjectContainer& source) override;
    void replaceView(const std::shared_ptr<rt::DisplayObject>& oldObj,
                     const std::shared_ptr<rt::DisplayObject>& newObj) override;
    void active() override;
    void resting() override;
    double getWidth() const override;
    double getHeight() const override;

    // The names of the target's bound fields, those matching the pattern when one is given.
    static std::vector<std::string> getPropertyName(const AbcView& target,
                                                    const std::optional<std::regex>& pattern = std::nullopt);

protected:
    // Runs at every arrival on the stage.
    virtual void init() {}
    // Nested step of binding: each "_POP"/"_PN"/"_CP" field bound to the child of its name.
    void replaceClassAsAbcView(rt::DisplayObjectContainer& clip);
    // Arrival and removal work; the event is null when called directly.
    virtual void addStageEvent(rt::Event* event);
    virtual void removeStageEvent(rt::Event* event);

private:
    rt::ListenerId m_addedId = 0;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
