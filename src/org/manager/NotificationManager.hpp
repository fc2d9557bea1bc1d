#pragma once
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"

namespace velmora {

// The weekly local reminders. Start-up runs initialize() once everything is loaded; the reminders
// themselves arrive with the notification work, and until then initialize() only counts its runs.
class NotificationManager : public Singleton<NotificationManager>, public IManager {
public:
    explicit NotificationManager(Token) {}
    void initialize() override { ++m_initialized; }
    int initializedCount() const { return m_initialized; }

private:
    int m_initialized = 0;
};

}  // namespace velmora
