/*
 * Runs the settings screen's switches for music, effects, notifications and language. The first
 * three go through change, which writes to the manager and then redraws the pairs from what the
 * managers report, so the controller keeps no copy of those states. The language differs: a tap
 * changes only m_language, and doReturn compares it with the global language to decide between
 * leaving and asking. A confirmed switch ends this controller and the running game before the
 * title screen is shown.
 */
#include "game/controller/others/SettingController.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/others/pop/Setting_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"

namespace velmora {

namespace {
// A handler of the controller for a button: the controller is looked up at the tap, since a
// language switch drops it while the screen stays.
template <void (SettingController::*Action)()>
void wire(const std::shared_ptr<rt::MovieClip>& button) {
    // The action is a template argument, so the lambda captures nothing and holds no pointer to a
    // controller that may be gone by the time of the tap.
    ButtonUtil::createButton(button, [] {
        if (SettingController::exists()) (SettingController::instance().*Action)();
    });
}
}  // namespace

SettingController::SettingController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_MISC_02"));
}

SettingController::~SettingController() {
    if (auto* p = m_backBar->parent()) p->removeChild(m_backBar.get());
}

void SettingController::inil(const std::shared_ptr<Setting_POP>& screen) {
    if (!screen) return;
    // Runs once per controller. The texts need no refresh later, because a language switch
    // destroys the controller and the next one sets them again.
    if (m_work == 0) {
        m_screen = screen;
        screen->addChild(m_backBar);
        auto& lang = LanguageManager::instance();
        // Pairs a member pointer to a text field with the id of its text; a field the layout does
        // not provide is skipped in the loop below.
        const std::pair<std::shared_ptr<rt::TextField> Setting_POP::*, const char*> labels[] = {
            {&Setting_POP::Txt_static1_EB, "MENU_MISC_02"}, {&Setting_POP::Txt_static2_EB, "MISC_OPTION_01"},
            {&Setting_POP::Txt_static3_EB, "MISC_OPTION_02"}, {&Setting_POP::Txt_static4_EB, "MISC_OPTION_05"},
            {&Setting_POP::Txt_static5_EB, "MISC_OPTION_06"}};
        for (const auto& [field, id] : labels)
            if (const auto& f = (*screen).*field) f->setText(lang.getValueById(id));
        DialogParts::setCaption(screen->return_DB.get(), lang.getValueById("UI_BACK"));
        m_work = 1;
    }
    // From here on everything is repeated at every opening: the buttons are wired again and the
    // pairs redrawn from the current states.
    auto s = m_screen.lock();
    if (!s) return;
    wire<&SettingController::clickBgmON>(s->bgm_ON_DB);
    wire<&SettingController::clickBgmOFF>(s->bgm_OFF_DB);
    wire<&SettingController::clickSeON>(s->se_ON_DB);
    wire<&SettingController::clickSeOFF>(s->se_OFF_DB);
    wire<&SettingController::clickNotificationON>(s->notification_ON_DB);
    wire<&SettingController::clickNotificationOFF>(s->notification_OFF_DB);
    wire<&SettingController::clickLanguageEN>(s->language_EN_DB);
    wire<&SettingController::clickLanguageJP>(s->language_JP_DB);
    wire<&SettingController::doReturn>(s->return_DB);
    // The skill and pre pairs take taps and do nothing with them.
    for (const auto* b : {&s->skill_ON_DB, &s->skill_OFF_DB, &s->pre_ON_DB, &s->pre_OFF_DB})
        if (*b) ButtonUtil::createButton(*b, std::function<void()>([] {}));
    showStates();
    DialogParts::setCaption(s->language_EN_DB.get(), Constants::Language_EN);
    DialogParts::setCaption(s->language_JP_DB.get(), Constants::Language_JP);
    // The choice starts from the language in force, so one left unconfirmed at an earlier opening
    // is forgotten. Anything other than JP is taken as EN.
    m_language = GlobalManagerState::language == Constants::Language_JP ? Constants::Language_JP : Constants::Language_EN;
    showLanguage(m_language);
    wire<&SettingController::doReturn>(m_backBar->back_DB);
}

// Both halves are set on every call, because the button that is now free may still be gray and
// deaf from the state before. With music on, ON is gray; after a tap on OFF, OFF turns gray and ON
// gets its colour and its taps back. A missing button is skipped.
void SettingController::showChosen(const std::shared_ptr<rt::DisplayObject>& chosen,
                                   const std::shared_ptr<rt::DisplayObject>& other) {
    if (chosen) {
        EffectUtil::setGray(*chosen);
        chosen->setMouseEnabled(false);
    }
    if (other) {
        EffectUtil::reset(*other);
        other->setMouseEnabled(true);
    }
}

// Redraws all three pairs even when one switch changed; repeating this for an unchanged pair gives
// the same picture.
void SettingController::showStates() {
    auto s = m_screen.lock();
    if (!s) return;
    const auto& sound = SoundManager::instance();
    const bool bgm = sound.bgmEnabled(), sfx = sound.sfxEnabled();
    const bool note = NotificationManager::instance().notificationEnabled();
    showChosen(bgm ? s->bgm_ON_DB : s->bgm_OFF_DB, bgm ? s->bgm_OFF_DB : s->bgm_ON_DB);
    showChosen(sfx ? s->se_ON_DB : s->se_OFF_DB, sfx ? s->se_OFF_DB : s->se_ON_DB);
    showChosen(note ? s->notification_ON_DB : s->notification_OFF_DB,
               note ? s->notification_OFF_DB : s->notification_ON_DB);
}

// Takes the code as a parameter, since the marked language is the one chosen on the screen, which
// can differ from the one in force until the switch is confirmed.
void SettingController::showLanguage(const std::string& code) {
    auto s = m_screen.lock();
    if (!s) return;
    const bool jp = code == Constants::Language_JP;
    showChosen(jp ? s->language_JP_DB : s->language_EN_DB, jp ? s->language_EN_DB : s->language_JP_DB);
}

// apply has to write to the manager before it returns, because showStates reads the managers
// straight afterwards. A change put off until later would leave the old button dimmed.
void SettingController::change(bool now, bool on, const std::function<void()>& apply) {
    if (now == on) return;  // a tap on the state in force cannot happen; nothing to do
    apply();
    showStates();
}

// Besides setting the switch, turning music on starts the bgmNoBattle track, after the switch is
// set; the other switches only store their state.
void SettingController::clickBgmON() {
    change(SoundManager::instance().bgmEnabled(), true, [] {
        SoundManager::instance().setBgmEnabled(true);
        SoundManager::instance().playBGM(SoundType::bgmNoBattle);
    });
}

void SettingController::clickBgmOFF() {
    change(SoundManager::instance().bgmEnabled(), false, [] { SoundManager::instance().setBgmEnabled(false); });
}

void SettingController::clickSeON() {
    change(SoundManager::instance().sfxEnabled(), true, [] { SoundManager::instance().setSfxEnabled(true); });
}

void SettingController::clickSeOFF() {
    change(SoundManager::instance().sfxEnabled(), false, [] { SoundManager::instance().setSfxEnabled(false); });
}

void SettingController::clickNotificationON() {
    change(NotificationManager::instance().notificationEnabled(), true,
           [] { NotificationManager::instance().setNotificationEnabled(true); });
}

void SettingController::clickNotificationOFF() {
    change(NotificationManager::instance().notificationEnabled(), false,
           [] { NotificationManager::instance().setNotificationEnabled(false); });
}

// The global language stays as it is here. Going from EN to JP and back to EN therefore leaves
// doReturn with no difference, and the screen closes without a question.
void SettingController::clickLanguageEN() {
    m_language = Constants::Language_EN;
    showLanguage(m_language);
}

void SettingController::clickLanguageJP() {
    m_language = Constants::Language_JP;
    showLanguage(m_language);
}

// Called by both the return button and the back bar, so neither way out skips the language check.
void SettingController::doReturn() {
    if (m_language == GlobalManagerState::language) {
        PopUpManager::settingToOthers();
        return;
    }
    updateLanguage();
}

// Nothing is switched until the player confirms; up to then the choice lives only in m_language.
void SettingController::updateLanguage() {
    Confirm_CP::instance().show(Message::instance().BACK_TITLE, [] {
        if (!SettingController::exists()) return;
        // The choice must be copied out before destroy(), which ends the object that holds
        // m_language. The global language is also set before initialize(), so the reload runs with
        // the new one.
        GlobalManagerState::language = SettingController::instance().m_language;
        SettingController::destroy();
        // The old game is dropped before it is initialized again, and the title screen is opened
        // last. The lambda captures nothing of the controller, so it can go on after destroying
        // it.
        PlayerController::destroyGame();
        InitManager::instance().initialize();
        PopUpManager::othersToTitle();
    });
}

}  // namespace velmora
