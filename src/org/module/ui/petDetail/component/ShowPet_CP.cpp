/*
 * Fills one reusable card with a pet's values and runs one of three stored actions when a button
 * is tapped. The constructor binds the layout and writes the fixed captions, then show() stores
 * the pet and the actions, fits the name, wires the taps and sets the back key's function. A tap
 * or the back key reaches the card through instance(), runs the action in its slot and ends in
 * hide(). The slots of m_actions are 0 for confirm, 1 for info and 2 for back.
 */
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

namespace {

// A field the layout did not supply stays null and is passed over.
void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// A missing button, or one without a text child called "_txt", is left without a caption.
void caption(const std::shared_ptr<rt::MovieClip>& button, const char* id) {
    if (!button) return;
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(button->getChildByName("_txt")))
        t->setText(LanguageManager::instance().getValueById(id));
}

// The smallest size a long name is written at; below it the name is left to overflow.
constexpr double kSmallestName = 8;

}  // namespace

ShowPet_CP::ShowPet_CP(Key) : m_petHead(std::make_shared<BitmapReuse>()) {
    setName("ShowPet_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("ShowPet_CP_view")))
            bindView(clip);
    m_petHead->setX(37);
    m_petHead->setY(85);
    addChild(m_petHead);
    // Read before show() can write a smaller size, so m_nameFormat keeps the layout's own format
    // for every later showing.
    if (Txt_name_EB) m_nameFormat = Txt_name_EB->defaultTextFormat();
    auto& lang = LanguageManager::instance();
    setText(Txt_static1_EB, lang.getValueById("UI_PET_DATA_09"));
    setText(Txt_static2_EB, lang.getValueById("UI_PET_DATA_10"));
    setText(Txt_static3_EB, lang.getValueById("UI_PET_SORT_04"));
    setText(Txt_static4_EB, lang.getValueById("UI_PET_SORT_03"));
    setText(Txt_static5_EB, lang.getValueById("UI_PET_SORT_05"));
    caption(confirm_DB, "UI_Confirm");
    caption(showInfo_DB, "UI_INFO");
    caption(return_DB, "UI_BACK");
}

const ViewFieldTable& ShowPet_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_name_EB", &ShowPet_CP::Txt_name_EB)
                                            .field("Txt_level_EB", &ShowPet_CP::Txt_level_EB)
                                            .field("Txt_attack_EB", &ShowPet_CP::Txt_attack_EB)
                                            .field("Txt_hp_EB", &ShowPet_CP::Txt_hp_EB)
                                            .field("Txt_skillLevel_EB", &ShowPet_CP::Txt_skillLevel_EB)
                                            .field("Txt_restore_EB", &ShowPet_CP::Txt_restore_EB)
                                            .field("Txt_static1_EB", &ShowPet_CP::Txt_static1_EB)
                                            .field("Txt_static2_EB", &ShowPet_CP::Txt_static2_EB)
                                            .field("Txt_static3_EB", &ShowPet_CP::Txt_static3_EB)
                                            .field("Txt_static4_EB", &ShowPet_CP::Txt_static4_EB)
                                            .field("Txt_static5_EB", &ShowPet_CP::Txt_static5_EB)
                                            .field("confirm_DB", &ShowPet_CP::confirm_DB)
                                            .field("showInfo_DB", &ShowPet_CP::showInfo_DB)
                                            .field("return_DB", &ShowPet_CP::return_DB);
    return table;
}

void ShowPet_CP::show(const std::shared_ptr<PetVO>& pet, std::vector<std::function<void()>> actions, double x,
                      double y) {
    // Without popLayer3 the card is still filled and wired, but it gets neither a cover nor a
    // parent, so shown() does not turn true.
    const bool layers = GlobalManager::exists() && GlobalManager::instance().popLayer3;
    // The cover also dims the screen below while the card is up, as the friend card's does.
    if (layers) GlobalManager::instance().addCover("popLayer3", 0, 0.8);
    setX(x);
    setY(y);
    m_pet = pet;
    m_actions = std::move(actions);
    // Exactly three slots remain: a shorter list is padded with empty functions and a longer one
    // is cut. Given one action, info and back simply close the card.
    m_actions.resize(3);
    if (pet) m_petHead->setBitmapDataClassName(pet->ID_prefix());
    if (m_petHead->parent() != this) addChild(m_petHead);
    if (Txt_name_EB) {
        Txt_name_EB->setDefaultTextFormat(m_nameFormat);
        Txt_name_EB->setTextFormat(m_nameFormat);
        const std::string name = pet ? pet->name : std::string();
        Txt_name_EB->setText(name);
        // 24 stands in when the layout's format carries no size.
        double size = m_nameFormat.size.value_or(24);
        // The width is measured again after each step, and the next size is tested before it is
        // used. From 24 the sizes run 22, 20 and so on down to 8; from 13 they run 11, 9 and stop,
        // since 7 is under the limit.
        while (Txt_name_EB->width() < Txt_name_EB->textWidth() && size - 2 >= kSmallestName) {
            size -= 2;
            rt::TextFormat smaller = m_nameFormat;
            smaller.size = size;
            Txt_name_EB->setDefaultTextFormat(smaller);
            Txt_name_EB->setTextFormat(smaller);
            Txt_name_EB->setText(name);
        }
    }
    if (pet) {
        setText(Txt_level_EB, std::to_string(pet->lvCurrent));
        setText(Txt_attack_EB, std::to_string(pet->atkCurrent));
        setText(Txt_hp_EB, std::to_string(pet->hpCurrent));
        setText(Txt_skillLevel_EB, std::to_string(pet->skillLV));
        setText(Txt_restore_EB, std::to_string(pet->healCurrent));
    }
    if (layers) GlobalManager::instance().popLayer3->addChild(self());
    // A card shown again before it was closed keeps one tap action per button.
    for (auto& [button, id] : m_taps) button->removeEventListener(id);
    m_taps.clear();
    wire(confirm_DB, &ShowPet_CP::confirm);
    wire(showInfo_DB, &ShowPet_CP::info);
    wire(return_DB, &ShowPet_CP::back);
    PlayerController::backFunc() = [] { ShowPet_CP::instance().back(); };
}

// The listener holds the member function, not the card, and looks the card up at tap time. The id
// goes into m_taps because show() and hide() need it to take the listener off again.
void ShowPet_CP::wire(const std::shared_ptr<rt::MovieClip>& button, void (ShowPet_CP::*step)()) {
    if (!button) return;
    // Plain tappable clips: no pressed look and no sound.
    button->setMouseEnabled(true);
    button->setMouseChildren(false);
    auto id = button->addEventListener(rt::MouseEvent::CLICK, [step](rt::Event& e) {
        e.stopPropagation();
        (ShowPet_CP::instance().*step)();
    });
    m_taps.emplace_back(button.get(), id);
}

// The action is copied out of m_actions before it runs, so it stays alive even if it changes that
// list. The card is still up during the action; hide() comes after it.
void ShowPet_CP::confirm() {
    if (auto action = m_actions.empty() ? nullptr : m_actions[0]) action();
    hide();
}

void ShowPet_CP::info() {
    if (auto action = m_actions.size() > 1 ? m_actions[1] : nullptr) action();
    hide();
}

// The back function is cleared before the action runs, so one that the action sets itself is not
// wiped afterwards.
void ShowPet_CP::back() {
    PlayerController::backFunc() = nullptr;
    if (auto action = m_actions.size() > 2 ? m_actions[2] : nullptr) action();
    hide();
}

// Works on a card that has no parent too. Emptying m_actions releases what the actions captured
// and makes a later confirm(), info() or back() find nothing to run, which is why those three
// check the size first.
void ShowPet_CP::hide() {
    for (auto& [button, id] : m_taps) button->removeEventListener(id);
    m_taps.clear();
    m_petHead->destroy();
    if (auto* p = parent()) p->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    m_actions.clear();
}

}  // namespace velmora
