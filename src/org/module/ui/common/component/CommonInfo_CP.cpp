/*
 * Switches the strip between its panes and fills the one on show. init writes the fixed labels and
 * hides the panes once, until destroy asks for it again. setInfoByType then hides the pane named
 * by m_currentType, shows the new one and fills its numbered slots. Both find a pane by its name
 * through the same look-up, which may give null.
 */
#include "org/module/ui/common/component/CommonInfo_CP.hpp"

#include <array>
#include <utility>

#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {
namespace {
// Pane and its fixed labels, in the order of "_txt1", "_txt2", "_txt3".
const std::array<std::pair<const char*, std::vector<const char*>>, 7>& labelTable() {
    // HINT has no labels but still needs its row, because init hides just the panes listed here.
    static const std::array<std::pair<const char*, std::vector<const char*>>, 7> table{{
        {CommonInfo_CP::SELL, {"UI_0904_15", "UI_0904_16"}},
        {CommonInfo_CP::PETDIC, {"UI_0904_21", "UI_0904_22", "UI_0904_23"}},
        {CommonInfo_CP::BAG, {"UI_0904_16"}},
        {CommonInfo_CP::COMPOUND, {"HEAD_Exp", "UI_PET_EVOLUTION_02", "UI_PET_SELL_01"}},
        {CommonInfo_CP::FRIEND, {"UI_0904_36"}},
        {CommonInfo_CP::EVO, {"UI_PET_EVOLUTION_02", "UI_PET_SELL_01"}},
        {CommonInfo_CP::HINT, {}},
    }};
    return table;
}

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    // Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx): "é" is the bytes
    // C3 A9, and only C3 is counted.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

const ViewFieldTable& CommonInfo_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("sell_DB", &CommonInfo_CP::sell_DB)
                                            .field("petDic_DB", &CommonInfo_CP::petDic_DB)
                                            .field("bag_DB", &CommonInfo_CP::bag_DB)
                                            .field("compound_DB", &CommonInfo_CP::compound_DB)
                                            .field("friend_DB", &CommonInfo_CP::friend_DB)
                                            .field("evo_DB", &CommonInfo_CP::evo_DB)
                                            .field("hint_DB", &CommonInfo_CP::hint_DB);
    return table;
}

std::shared_ptr<rt::MovieClip> CommonInfo_CP::pane(const std::string& type) const {
    if (type == SELL) return sell_DB;
    if (type == PETDIC) return petDic_DB;
    if (type == BAG) return bag_DB;
    if (type == COMPOUND) return compound_DB;
    if (type == FRIEND) return friend_DB;
    if (type == EVO) return evo_DB;
    if (type == HINT) return hint_DB;
    return nullptr;
}

void CommonInfo_CP::init() {
    PopUpBase::init();
    // Later arrivals stop here, so a pane on show is not hidden again when the strip returns to
    // the stage.
    if (m_labelsSet) return;
    m_labelsSet = true;
    const bool language = LanguageManager::exists();
    for (const auto& [name, ids] : labelTable()) {
        auto p = pane(name);
        if (!p) continue;
        p->setVisible(false);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Label names count from 1 while the ids count from 0: the first id goes to "_txt1".
            auto label = DialogParts::textChild(*p, "_txt" + std::to_string(i + 1));
            if (label && language) label->setText(LanguageManager::instance().getValueById(ids[i]));
        }
    }
}

void CommonInfo_CP::setInfoByType(const std::string& type, const std::vector<std::string>& texts,
                                  const std::vector<std::shared_ptr<rt::DisplayObject>>& pictures) {
    auto next = pane(type);
    // Leaves before anything changes, so an unknown name keeps the current pane up.
    if (!next) return;
    // Must come before m_currentType is overwritten, since that is how the old pane is found.
    // Asking for the pane already up hides it and shows it again.
    hideCurrentInfo();
    m_currentType = type;
    next->setVisible(true);
    std::size_t t = 0, p = 0;
    // Texts and pictures advance together under one slot number k. With two texts and one picture,
    // k = 0 fills Txt_Item0 and Img_Item0, k = 1 fills Txt_Item1 alone, and k = 2 ends the loop.
    for (std::size_t k = 0;; ++k) {
        const bool textsLeft = t < texts.size();
        const bool picturesLeft = p < pictures.size();
        if (!textsLeft && !picturesLeft) break;
        bool ok = false;
        if (textsLeft) {
            const std::string& text = texts[t++];
            auto slot = DialogParts::textChild(*next, "Txt_Item" + std::to_string(k));
            ok = !text.empty() && slot;
            if (ok) {
                rt::TextFormat format = slot->defaultTextFormat();
                // A text of 20 characters is drawn at size 20, one of 21 at size 16. The format is
                // set before the text because a default format applies to text set after it.
                format.size = characters(text) > 20 ? 16 : 20;
                slot->setDefaultTextFormat(format);
                slot->setText(text);
            }
        }
        if (picturesLeft) {
            const auto& picture = pictures[p++];
            auto holder = next->getChildByName("Img_Item" + std::to_string(k));
            auto* box = holder ? holder->asContainer() : nullptr;
            // Overwrites the text's result: an empty text beside a picture that fits does not end
            // the filling, while a null picture ends it even after a good text.
            ok = picture && box;
            if (ok) box->addChild(picture);
        }
        if (!ok) break;
    }
}

void CommonInfo_CP::hideCurrentInfo() {
    if (!m_currentType) return;
    if (auto p = pane(*m_currentType)) p->setVisible(false);
    // Forgetting the name makes a second call do nothing.
    m_currentType.reset();
}

}  // namespace velmora
