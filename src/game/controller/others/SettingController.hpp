#pragma once
#include <functional>
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"

namespace velmora::rt {
class DisplayObject;
}

namespace velmora {

class BackBar_CP;
class Setting_POP;

// The settings screen's controller. Music, effects and reminders switch at once on the sound and
// notification managers (the screen writes them to the device store when it leaves the stage);
// the language is only chosen here and switched, after a confirmation, on the way back. Of each
// pair the button of the state in force is dimmed and takes no taps, so a tap always changes it.
class SettingController : public Singleton<SettingController> {
public:
    explicit SettingController(Token);
    ~SettingController();

    // At every opening of the screen.
    void inil(const std::shared_ptr<Setting_POP>& screen);

    void clickBgmON();
    void clickBgmOFF();
    void clickSeON();
    void clickSeOFF();
    void clickNotificationON();
    void clickNotificationOFF();
    void clickLanguageEN();
    void clickLanguageJP();
    // Back to the More menu, or, with another language chosen, the question whether to switch.
    void doReturn();
    // Switches to the chosen language: the game is dropped and reloaded from the title screen.
    void updateLanguage();

    // The language chosen on the screen ("EN" or "JP").
    const std::string& language() const { return m_language; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    // Shows `on` as the state in force of its pair: dimmed and deaf; `off` normal and tappable.
    static void showChosen(const std::shared_ptr<rt::DisplayObject>& chosen,
                           const std::shared_ptr<rt::DisplayObject>& other);
    void showStates();
    // Applies a switch to `on` unless it is already there, then shows the states again.
    void change(bool now, bool on, const std::function<void()>& apply);
    void showLanguage(const std::string& code);

    std::weak_ptr<Setting_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    std::string m_language;
};

}  // namespace velmora
