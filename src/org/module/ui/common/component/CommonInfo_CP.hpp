#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The hub bar's info strip: seven panes, one shown at a time, which screens fill with a hint or
// with a few figures. Each pane has fixed labels "_txt1".. "_txt3" (read from the language table
// the first time the strip reaches the stage after creation or destroy), value slots
// "Txt_Item<k>" and picture holders "Img_Item<k>".
class CommonInfo_CP : public PopUpBase {
public:
    static constexpr const char* SELL = "sell_DB";
    static constexpr const char* PETDIC = "petDic_DB";
    static constexpr const char* BAG = "bag_DB";
    static constexpr const char* COMPOUND = "compound_DB";
    static constexpr const char* FRIEND = "friend_DB";
    static constexpr const char* EVO = "evo_DB";
    static constexpr const char* HINT = "hint_DB";

    CommonInfo_CP() = default;

    // Shows the named pane (hiding the current one) and fills slot k with the k-th text and the
    // k-th picture while the step's last part succeeds; slots beyond keep their text. A name the
    // strip has no pane for does nothing.
    void setInfoByType(const std::string& type, const std::vector<std::string>& texts = {},
                       const std::vector<std::shared_ptr<rt::DisplayObject>>& pictures = {});
    void hideCurrentInfo();
    const std::optional<std::string>& currentType() const { return m_currentType; }
    // The labels are read again at the next arrival on the stage.
    void destroy() { m_labelsSet = false; }
    bool labelsSet() const { return m_labelsSet; }
    // The pane of that name (null when the layout has none).
    std::shared_ptr<rt::MovieClip> pane(const std::string& type) const;

    std::shared_ptr<rt::MovieClip> sell_DB, petDic_DB, bag_DB, compound_DB, friend_DB, evo_DB, hint_DB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void init() override;

private:
    std::optional<std::string> m_currentType;
    bool m_labelsSet = false;
};

}  // namespace velmora
