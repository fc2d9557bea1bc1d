#pragma once
#include <memory>
#include <optional>
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

class Game_Start_POP;
class StrokeText_CP;

// The title screen's controller: prepares the title at each showing (a return after a login
// resets the session), reads the stored account record and picks the login road for Start.
class GameStartController final : public Singleton<GameStartController> {
public:
    explicit GameStartController(Token) {}

    // Set when the first-pet screen goes back to the title.
    static bool& isNameInputBack() {
        static bool value = false;
        [[maybe_unused]] static const bool registered =
            rt::WorldRegistry::keepValue("title name-input return", value, false);
        return value;
    }

    void init(const std::shared_ptr<Game_Start_POP>& screen);
    // Forgets the screen, the record and the stored name, and drops the singleton.
    static void destory();
    // Empties the version line, releases its outline and forgets the stored login name.
    void clearTxtID();

    // Start: the open Facebook session's profile, else a stored Facebook account, else the quick login.
    void startClick();
    void changeClick();
    void logoutClick();

    const std::optional<std::string>& storedLoginName() const { return m_loginName; }

private:
    void readAccountRecord();
    std::weak_ptr<Game_Start_POP> m_screen;
    std::optional<std::string> m_loginName;
    std::shared_ptr<StrokeText_CP> m_version;
};

}  // namespace velmora
