#pragma once
#include <cstdint>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

// Refreshes what goes stale while the app is in use: after a change of day the ticker lines and
// the summon news, and after more than an hour since the last refresh the dictionaries and the
// five data calls of one batch. It does nothing before the first login, during the tutorial, on
// the title, new-player, battle and result screens, or while a shared dialog is up.
class DataUpdateManager : public Singleton<DataUpdateManager>, public IManager {
public:
    static constexpr std::int64_t kCycleSeconds = 3600;

    explicit DataUpdateManager(Token) {}
    // After each login and new-player creation: the stamp becomes the current server time.
    void initialize() override;
    void update();

    bool initialized() const { return m_initialized; }
    std::int64_t stamp() const { return m_stamp; }

private:
    bool m_initialized = false;
    std::int64_t m_stamp = 0;  // seconds of server time; moves only with a "synsTime" reply
    std::vector<ServerInterfaceManager::Request> m_queue;
};

}  // namespace velmora
